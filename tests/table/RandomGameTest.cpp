// Whole games between two players choosing at random: whatever is played, no ball is lost or
// made, stores never give a ball back, and every ball is shown once.
#include "Fakes.h"

namespace {

// Counts the balls actually lying in the stores and pits, so a ball lost or doubled by a move
// shows up as a changed sum.
int Total(const TMirvelTable& board)
{
    int total = board.Stores[0].Count() + board.Stores[1].Count();
    for (const TField& pit : board.Pits)
        total += pit.Count();
    return total;
}

TEST_F(TableTest, RandomGamesKeepEveryBall)
{
    FlowRecorder host;
    int finished = 0;
    for (int game = 0; game < 300; ++game) {
        // Each game has its own fixed seed, so a failing game can be played again alone.
        SeedRandom(1000 + game);
        const int perPit = 4 + game % 3;
        TMirvelTable board;
        board.NewGame(perPit);
        const int balls = 12 * perPit;
        ASSERT_EQ(Total(board), balls);
        // The cap ends a game that random play keeps going; such a game is simply not counted as
        // finished.
        for (int move = 0; move < 2000 && !board.IsGameOver(); ++move) {
            const int first = FirstPit(board.PlayerToMove);
            std::vector<int> playable;
            for (int pit = first; pit < first + 6; ++pit) {
                if (board.Pits[pit].Count() > 0) {
                    playable.push_back(pit);
                    ASSERT_TRUE(board.IsPlayable(pit));
                }
            }
            const int pit = playable[RandomBelow(static_cast<int>(playable.size()))];
            // Move changes these counts, so they are taken first. The recorder serves all the
            // games and its Drops keep growing, hence the difference below.
            const int sown = board.Pits[pit].Count();
            const int store0 = board.Stores[0].Count();
            const int store1 = board.Stores[1].Count();
            const std::size_t drops = host.Drops.size();

            const int playableAfter = host.Run(board.Move(pit, false));

            ASSERT_EQ(Total(board), balls);
            ASSERT_EQ(static_cast<int>(host.Drops.size() - drops), sown);
            ASSERT_GE(board.Stores[0].Count(), store0);
            ASSERT_GE(board.Stores[1].Count(), store1);
            // Neither store may shrink, so the sum of both gains is 0 or 1: a move brings at most
            // one ball home.
            ASSERT_LE(board.Stores[0].Count() + board.Stores[1].Count() - store0 - store1, 1);
            // PlayerToMove is read again because the move may have passed the turn; the flow's
            // result must match the non-empty pits of whoever moves next.
            const int next = FirstPit(board.PlayerToMove);
            int nonEmpty = 0;
            for (int i = next; i < next + 6; ++i)
                nonEmpty += board.Pits[i].Count() > 0;
            ASSERT_EQ(playableAfter, nonEmpty);
        }
        finished += board.IsGameOver();
    }
    EXPECT_GT(finished, 250);
}

} // namespace
