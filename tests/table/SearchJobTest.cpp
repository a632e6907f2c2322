// The search a computer's turn waits for: run by its host, stopped by Esc or cancelled, and the
// master's moves played by the turn.
#include "Fakes.h"

#include "Play.h"
#include "SearchJob.h"

namespace {

class SearchJobTest : public TableTest {
protected:
    // The opening position of six balls a pit, player 1 (the computer) to move.
    static TSearchJob Job(bool master, int degree = 3)
    {
        TSearchJob job;
        job.Start.Pits.fill(6);
        job.Start.PlayerToMove = 1;
        job.Master = master;
        job.Degree = degree;
        return job;
    }
    static TMasterLimits Budget()
    {
        TMasterLimits limits;
        limits.Time = {};
        limits.Nodes = 20000;
        return limits;
    }
};

// Esc lets a degree's search run to its end: the very moves, from the same numbers, as without.
// A cancel, raised before or in the middle (here at the tenth draw), leaves no move to play.
TEST_F(SearchJobTest, EscKeepsADegreesMovesAndACancelLeavesNone)
{
    TSearcher searcher;
    SeedRandom(5);
    TSearchJob plain = Job(false);
    searcher.Run(plain);
    ASSERT_FALSE(plain.Moves.empty());

    SeedRandom(5);
    TSearchJob stopped = Job(false);
    TSearchFlags esc;
    esc.Stop = true;
    searcher.Run(stopped, &esc);
    EXPECT_EQ(stopped.Moves, plain.Moves);

    for (const bool master : {false, true}) {
        TSearchJob cancelled = Job(master);
        TSearchFlags flags;
        flags.Cancel = true;
        searcher.Run(cancelled, &flags);
        EXPECT_TRUE(cancelled.Moves.empty()) << "master " << master;
    }

    TSearchFlags midway;
    int draws = 0;
    ReplaceRandom([&] {
        if (++draws == 10)
            midway.Cancel = true;
        return 0u;
    });
    TSearchJob cancelled = Job(false);
    searcher.Run(cancelled, &midway);
    EXPECT_TRUE(cancelled.Moves.empty());
    EXPECT_LT(draws, 200);  // the search ended soon after (it draws thousands in full)
}

// With the master's switch on the turn plays the master's line (its moves up to the first that
// passes the turn), each after its pause; the search draws not a single number.
TEST_F(SearchJobTest, TheMastersTurnPlaysItsLineAndDrawsNothing)
{
    TGivenSettings master = ComputerPlays(1);
    master.Values.ComputerPlayerMaster = true;
    FakeWindow window;
    TMirvelTable board;
    TGameHistory history;
    board.BindControls(window.Controls());
    board.NewGame(6);
    board.PlayerToMove = 1;
    const TMasterResult expected = TMaster().Search(TPosition::Of(board), Budget());
    ASSERT_FALSE(expected.Line.empty());

    TPlay play(board);
    play.SearchesHere = false;
    play.Searcher.MasterLimits = Budget();
    play.Start(PlayComputerTurns(board, history, master));
    ASSERT_TRUE(play.Running());
    ASSERT_EQ(play.Waiting().Kind, TWait::TKind::Search);
    int draws = 0;
    ReplaceRandom([&] { return static_cast<std::uint32_t>(++draws); });
    play.Searcher.Run(*play.Waiting().Job);
    EXPECT_EQ(draws, 0);
    play.EndSearch();
    std::vector<int> paused;
    while (play.Running()) {
        if (play.Waiting().Kind == TWait::TKind::Pause) {
            paused.push_back(play.Waiting().Pit);
            play.EndPause();
        } else {
            ASSERT_EQ(play.Waiting().Kind, TWait::TKind::Ball);  // the turn has passed: no other search
            while (play.Tick() == TPlay::TTick::Rolling) {
            }
        }
    }
    EXPECT_EQ(paused, expected.Line);
}

} // namespace
