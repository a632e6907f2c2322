// The computer player: its search over compact positions, its choice and the replay of the
// chosen line on the board the user sees.
#include "Fakes.h"

#include "Position.h"
#include "SettingsFile.h"

#include <algorithm>
#include <climits>

namespace {

// A settings store that counts how often it is opened.
struct CountingStore : MemoryStore {
    int Opens = 0;
    std::unique_ptr<TSettingsKey> OpenProgramKey() override
    {
        ++Opens;
        return MemoryStore::OpenProgramKey();
    }
};

// Settings read from the store again as each turn of the computer begins, as the controller
// reads them.
struct StoredSettings : TSettingsSource {
    TSettings Values;
    TSettingsFile File;

    explicit StoredSettings(TSettingsStore& store) { File.Store = &store; }
    const TSettings& Current() const override { return Values; }
    const TSettings& Refreshed() override
    {
        File.Load(Values);
        return Values;
    }
};

class ComputerTest : public TableTest {
protected:
    TMirvelTable Board;
    TGameHistory History;
    // The computer plays player 1 at the default degree.
    TGivenSettings Settings;
    FlowRecorder Recorder{&Board};

    // One turn of the computer, by the fixture's settings or the source's.
    bool Turn() { return Recorder.Run(ComputerTurn(Board, History, Settings)); }
    bool Turn(TSettingsSource& source) { return Recorder.Run(ComputerTurn(Board, History, source)); }

    // Every draw of the generator gives the same number: the computer's choice is then a
    // pure function of the position.
    static void ConstantRandom(std::uint32_t value = 16384)
    {
        ReplaceRandom([value] { return value; });
    }

    void Setup(const std::array<int, 12>& pits, int player, std::array<int, 2> stores = {0, 0})
    {
        SetPits(Board, pits);
        Board.Stores[0].Fill(stores[0]);
        Board.Stores[1].Fill(stores[1]);
        Board.PlayerToMove = player;
    }
};

TEST_F(ComputerTest, DoesNothingWhenItIsNotTheComputersTurn)
{
    struct Case {
        int Computer;
        int PlayerToMove;
    };
    for (const Case c : {Case{1, 0}, Case{0, 1}, Case{-1, 0}, Case{-1, 1}}) {
        CountingStore store;
        StoredSettings settings(store);
        settings.Values.ComputerPlayerIndex = c.Computer;
        Setup({4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}, c.PlayerToMove);
        Recorder.Events.clear();

        EXPECT_FALSE(Turn(settings));

        EXPECT_TRUE(Recorder.Events.empty()) << "computer " << c.Computer;
        EXPECT_EQ(store.Opens, 0);
        EXPECT_EQ(PitCounts(Board), (std::array<int, 12>{4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}));
        EXPECT_EQ(Board.PlayerToMove, c.PlayerToMove);
    }
}

TEST_F(ComputerTest, WithAnEmptyRowPlaysNothingAndSetsTheCursorBack)
{
    Setup({3, 0, 2, 0, 0, 1, 0, 0, 0, 0, 0, 0}, 1);
    EXPECT_FALSE(Turn());
    EXPECT_EQ(Recorder.Events, (std::vector<std::string>{"hourglass", "default"}));
    EXPECT_EQ(PitCounts(Board), (std::array<int, 12>{3, 0, 2, 0, 0, 1, 0, 0, 0, 0, 0, 0}));
}

TEST_F(ComputerTest, PlaysItsOnlyNonEmptyPitAndStopsBeforeTheOpponentsReply)
{
    // Pit 10 sows one ball into pit 11 and the turn passes. At degree 1 the line goes on with
    // the opponent's reply from pit 0, which is searched but not played.
    Settings.Values.ComputerPlayerDegree = 1;
    Setup({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}, 1);
    const std::optional<TPosition> line = [&] {
        TSearch search = TSearch::For(1, 1);
        return ChooseLine(TPosition::Of(Board), search);
    }();
    ASSERT_TRUE(line);
    ASSERT_EQ(line->MoveCount, 2);
    EXPECT_EQ(line->Moves[0], 10);
    EXPECT_EQ(line->Moves[1], 0);

    EXPECT_FALSE(Turn());

    EXPECT_EQ(Recorder.Events, (std::vector<std::string>{"hourglass", "pause 500", "default", "pop"}));
    EXPECT_EQ(PitCounts(Board), (std::array<int, 12>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(Board.PlayerToMove, 0);
}

TEST_F(ComputerTest, ReplaysItsExtraTurnsUpToTheOpponentsFirstMove)
{
    // Pit 11 ends in the store (+1) and keeps the turn; pit 9 then passes it. Playing pit 9
    // first gains nothing. The chosen line is 11, 9 and the opponent's 0; the replay plays
    // 11 and 9 and leaves the opponent to move.
    Settings.Values.ComputerPlayerDegree = 1;
    Setup({1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1}, 1);

    EXPECT_FALSE(Turn());

    EXPECT_EQ(Recorder.Events, (std::vector<std::string>{"hourglass", "pause 500", "default", "cling",
                                                         "pause 500", "default", "pop"}));
    EXPECT_EQ(PitCounts(Board), (std::array<int, 12>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}));
    EXPECT_EQ(Board.Stores[1].Count(), 1);
    EXPECT_EQ(Board.PlayerToMove, 0);
    // Both moves are the computer's, marked as one chain; the turn has passed.
    EXPECT_EQ(Recorder.Last.Pits(), (std::vector<int>{11, 9}));
    EXPECT_TRUE(Recorder.Last.Moves[0].ByComputer && Recorder.Last.Moves[0].Again);
    EXPECT_EQ(Recorder.Last.Moves[1].LastField, 10);
    EXPECT_FALSE(Recorder.Last.AnotherTurn);
}

TEST_F(ComputerTest, AmongEqualRatingsPlaysTheLowestPit)
{
    // No line within reach touches a store, so every rating is 0 whatever the random factors:
    // pit 7 must win over pit 8.
    Settings.Values.ComputerPlayerDegree = 1;
    Setup({1, 1, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0}, 1);

    EXPECT_FALSE(Turn());

    EXPECT_EQ(PitCounts(Board), (std::array<int, 12>{1, 1, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0}));
}

TEST_F(ComputerTest, AtDegreeZeroReplaysTwoOwnMovesAndIsCalledAgain)
{
    // Player 0: pit 5 (1 ball) and pit 4 (2 balls) both end in store 0. Playing 5 first lets 4
    // follow into the store too (+2); playing 4 first leaves 2 balls in pit 5 that pass the
    // turn (+1). The line 5, 4 leaves one ball in pit 5 and the computer to move: the window
    // calls again, pit 5 goes to the store, and the third call finds the row empty.
    ConstantRandom();
    Settings = ComputerPlays(0, 0);
    Setup({0, 0, 0, 0, 2, 1, 3, 3, 3, 3, 3, 3}, 0);

    EXPECT_TRUE(Turn());
    EXPECT_EQ(Recorder.Events, (std::vector<std::string>{"hourglass", "pause 500", "default", "cling",
                                                         "pause 500", "default", "pop", "cling"}));
    EXPECT_EQ(PitCounts(Board), (std::array<int, 12>{0, 0, 0, 0, 0, 1, 3, 3, 3, 3, 3, 3}));
    EXPECT_EQ(Board.Stores[0].Count(), 2);

    Recorder.Events.clear();
    EXPECT_TRUE(Turn());
    EXPECT_EQ(Recorder.Events, (std::vector<std::string>{"hourglass", "pause 500", "default", "cling"}));
    EXPECT_EQ(Board.Stores[0].Count(), 3);

    Recorder.Events.clear();
    EXPECT_FALSE(Turn());
    EXPECT_EQ(Recorder.Events, (std::vector<std::string>{"hourglass", "default"}));
}

TEST_F(ComputerTest, PlaysTheLastBallOfPit11IntoItsStoreAndThenFindsNoMove)
{
    // Player 1 at degree 0 with one ball in pit 11: it reaches pit 0, player 1's last-ball pit,
    // so it goes into store 1, and the empty row ends the line there.
    Settings.Values.ComputerPlayerDegree = 0;
    Setup({2, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 1}, 1);

    EXPECT_TRUE(Turn());
    EXPECT_EQ(Recorder.Events, (std::vector<std::string>{"hourglass", "pause 500", "default", "cling"}));
    EXPECT_EQ(Board.Stores[1].Count(), 1);
    EXPECT_EQ(Board.PlayerToMove, 1);

    Recorder.Events.clear();
    EXPECT_FALSE(Turn());
    EXPECT_EQ(Recorder.Events, (std::vector<std::string>{"hourglass", "default"}));
}

// Pits 6 .. 11 of player 1 at distances 6 .. 1 from store 1 hold 0, 5, 3, 1, 1, 1: a pit at
// distance k with k balls sows its last ball into the store, and from here eleven such moves
// follow one another. Every one gains a ball, so the computer's best line is a chain of
// extra turns as long as the line cap lets it be.
TEST_F(ComputerTest, TheLongestLineOfEachDegreeIsAChainOfExtraTurns)
{
    struct Case {
        int Degree;
        int Longest;
    };
    const Case cases[] = {
        {0, 2}, {1, 3}, {2, 4}, {3, 6}, {4, 7}, {5, 8}, {6, 10},
        // Degrees from a hand-edited store: below 0 as 0, above the highest as the highest.
        {-1, 2}, {INT_MIN, 2}, {7, 10}, {INT_MAX, 10},
    };
    ConstantRandom();
    for (const Case c : cases) {
        Settings.Values.ComputerPlayerDegree = c.Degree;
        Setup({2, 2, 2, 2, 2, 2, 0, 5, 3, 1, 1, 1}, 1);
        Recorder.Events.clear();

        EXPECT_TRUE(Turn()) << "degree " << c.Degree;

        EXPECT_EQ(Recorder.Pauses(), c.Longest) << "degree " << c.Degree;
        EXPECT_EQ(Board.Stores[1].Count(), c.Longest) << "degree " << c.Degree;
    }
}

TEST_F(ComputerTest, ReadsTheSettingsOnceAtTheStartOfItsTurn)
{
    // The store says degree 0, so the chain above stops after two moves.
    CountingStore store;
    store.Values["ProgramOptions/ComputerPlayerDegree"] = "0";
    StoredSettings settings(store);
    settings.Values.ComputerPlayerDegree = 4;
    ConstantRandom();
    Setup({2, 2, 2, 2, 2, 2, 0, 5, 3, 1, 1, 1}, 1);

    EXPECT_TRUE(Turn(settings));

    EXPECT_EQ(store.Opens, 1);
    EXPECT_EQ(settings.Values.ComputerPlayerDegree, 0);
    EXPECT_EQ(Recorder.Pauses(), 2);
}

TEST_F(ComputerTest, WhenTheStoreTakesTheTurnAwayPlaysNothingAndSetsTheCursorBack)
{
    MemoryStore store;
    store.Values["ProgramOptions/ComputerPlayerIndex"] = "-1";
    StoredSettings settings(store);
    Setup({4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}, 1);

    EXPECT_FALSE(Turn(settings));

    EXPECT_EQ(Recorder.Events, (std::vector<std::string>{"hourglass", "default"}));
    EXPECT_EQ(settings.Values.ComputerPlayerIndex, -1);
    EXPECT_EQ(PitCounts(Board), (std::array<int, 12>{4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}));
}

// ---------------------------------------------------------------------------------------------
// The search on its own.

TEST_F(ComputerTest, RatesTheChangeOfTheComputersLeadTimesTheRandomFactor)
{
    struct Case {
        int Computer;
        int Degree;
        std::uint32_t Draw;
        double Expected;
    };
    // From stores 3 : 5 to 6 : 6 player 0 gains 3 and player 1 gains 1.
    //   f = 1 + (r / 32767 - 0.5) / (D + 1)
    const Case cases[] = {
        {0, 0, 0, 2 * 0.5},
        {0, 0, 32767, 2 * 1.5},
        {0, 4, 32767, 2 * 1.1},
        {1, 4, 0, -2 * 0.9},
        {1, 1, 16384, -2 * (1 + (16384 / 32767.0 - 0.5) / 2)},
        {1, 3, 32767 + 32768 * 5, -2 * 1.125},  // only the low 15 bits of a draw count
    };
    TPosition reference;
    reference.Stores = {3, 5};
    TPosition searched = reference;
    searched.Stores = {6, 6};
    for (const Case c : cases) {
        int draws = 0;
        ReplaceRandom([&] {
            ++draws;
            return c.Draw;
        });
        const TSearch search = TSearch::For(c.Computer, c.Degree);
        EXPECT_DOUBLE_EQ(searched.Rate(reference, search), c.Expected) << c.Computer << " " << c.Degree;
        EXPECT_EQ(draws, 1);
    }
}

TEST_F(ComputerTest, SilentMoveSowsAsMoveDoes)
{
    // Random games on the real board: before each move the position of the search makes the
    // same move silently, and both must end with the same counts and the same player.
    FakeWindow window;
    Board.BindControls(window.Controls());
    for (int game = 0; game < 40; ++game) {
        SeedRandom(500 + game);
        Board.NewGame(4 + game % 3);
        for (int move = 0; move < 300 && !Board.IsGameOver(); ++move) {
            const int first = FirstPit(Board.PlayerToMove);
            int pit = first + RandomBelow(6);
            while (Board.Pits[pit].Count() == 0)
                pit = pit == first + 5 ? first : pit + 1;
            TPosition position = TPosition::Of(Board);
            const int player = Board.PlayerToMove;

            const bool passed = position.SilentMove(pit);
            RunToEnd(Board.Move(pit, false));

            const TPosition after = TPosition::Of(Board);
            ASSERT_EQ(position.Pits, after.Pits);
            ASSERT_EQ(position.Stores, after.Stores);
            ASSERT_EQ(position.PlayerToMove, after.PlayerToMove);
            ASSERT_EQ(passed, Board.PlayerToMove != player);
            ASSERT_EQ(position.MoveCount, 1);
            ASSERT_EQ(position.Moves[0], pit);
        }
    }
}

TEST_F(ComputerTest, DrawsOnceForEveryPositionSearched)
{
    int draws = 0;
    ReplaceRandom([&] {
        ++draws;
        return 0u;
    });
    TPosition start;
    start.Pits.fill(4);
    for (int degree = 0; degree <= 4; ++degree) {
        draws = 0;
        TSearch search = TSearch::For(0, degree);
        ASSERT_TRUE(ChooseLine(start, search));
        EXPECT_EQ(draws, search.Positions) << "degree " << degree;
        EXPECT_GT(search.Positions, 6);
    }
}

TEST_F(ComputerTest, RatesTheFirstMovesLastInPitOrder)
{
    // Player 0, degree 0: pit 4 leads to a gain of 1 (line 4, 5), pit 5 to a gain of 2 (line
    // 5, 4). Each first move has one reply, rated within its search; the two first moves are
    // rated after both searches, with the third and the fourth draw. A factor of 1.5 on pit 4
    // against 0.5 on pit 5 lets pit 4 win; the other way round pit 5 wins.
    struct Case {
        std::vector<std::uint32_t> Draws;
        int Chosen;
    };
    const Case cases[] = {
        {{0, 0, 32767, 0}, 4},
        {{0, 0, 0, 32767}, 5},
    };
    TPosition start;
    start.Pits = {0, 0, 0, 0, 2, 1, 3, 3, 3, 3, 3, 3};
    for (const Case& c : cases) {
        size_t next = 0;
        ReplaceRandom([&] { return next < c.Draws.size() ? c.Draws[next++] : 0u; });
        TSearch search = TSearch::For(0, 0);
        const std::optional<TPosition> line = ChooseLine(start, search);
        ASSERT_TRUE(line);
        EXPECT_EQ(line->Moves[0], c.Chosen);
        EXPECT_EQ(next, 4u);
    }
}

TEST_F(ComputerTest, TheOpponentChoosesItsBestReply)
{
    // Player 1 at degree 1. Pit 6 (2 balls) passes the turn and leaves player 0 the reply from
    // pit 5 into store 0 (-1 for the computer). Pit 11 (6 balls) sows into pits 0 .. 5 and
    // leaves player 0 no move into his store (0). The opponent takes his best reply, so pit 11
    // wins; a computer that let the opponent take its worst reply would rate both 0 and play
    // the lower pit 6.
    ConstantRandom();
    TPosition start;
    start.Pits = {1, 0, 0, 0, 0, 1, 2, 0, 0, 0, 0, 6};
    start.PlayerToMove = 1;
    TSearch search = TSearch::For(1, 1);
    const std::optional<TPosition> line = ChooseLine(start, search);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->Moves[0], 11);
}

} // namespace
