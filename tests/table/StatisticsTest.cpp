// The statistics: whose game counts against which opponent and how, the rows summed from the
// games, a game finished again counting once (known by its first position in the history,
// across undo, new games and runs), the bound of the games kept one by one, and the file's
// text read back, or found damaged at its line.
#include "Fakes.h"

#include "GameIdentity.h"
#include "Play.h"
#include "SavedGame.h"
#include "StatisticsText.h"

#include <string>

namespace {

TSettings Against(int computer, int degree = 2, bool master = false)
{
    TSettings settings;
    settings.ComputerPlayerIndex = computer;
    settings.ComputerPlayerDegree = degree;
    settings.ComputerPlayerMaster = master;
    return settings;
}

// Against the computer the human's side counts, with two humans the first player's; the
// opponent is the computer's degree as it plays (a hand-edited degree within 0 .. 6), or the
// master.
TEST(StatisticsTest, AGameCountsFromTheHumansSideAgainstTheOpponentAtItsEnd)
{
    struct Case {
        const char* Name;
        TSettings Settings;
        TGameResult Result;
        TOpponent Opponent;
        TOutcome Outcome;
        int Store;
    };
    const Case cases[] = {
        {"the human, player 0, wins", Against(1), {0, 40, 30, 2}, TOpponent::Degree2, TOutcome::Win, 40},
        {"the human, player 0, loses", Against(1, 4), {1, 40, 30, 2}, TOpponent::Degree4, TOutcome::Loss, 30},
        {"the human, player 1, wins", Against(0, 0), {1, 50, 20}, TOpponent::Degree0, TOutcome::Win, 50},
        {"the human, player 1, loses", Against(0, 3), {0, 50, 20}, TOpponent::Degree3, TOutcome::Loss, 20},
        {"a draw", Against(0, 1), {-1, 36, 36}, TOpponent::Degree1, TOutcome::Draw, 36},
        {"the master", Against(1, 3, true), {0, 40, 32}, TOpponent::Master, TOutcome::Win, 40},
        {"degree 6 from the file", Against(1, 6), {1, 40, 32}, TOpponent::Degree6, TOutcome::Loss, 32},
        {"a degree beyond 6", Against(1, 9), {0, 40, 32}, TOpponent::Degree6, TOutcome::Win, 40},
        {"a degree below 0", Against(0, -3), {0, 40, 32}, TOpponent::Degree0, TOutcome::Loss, 32},
        {"two humans, the first wins", Against(-1), {0, 40, 32}, TOpponent::Human, TOutcome::Win, 40},
        {"two humans, the second wins", Against(-1, 2, true), {1, 40, 32}, TOpponent::Human, TOutcome::Loss, 32},
        {"no computer by another number", Against(7), {-1, 0, 0}, TOpponent::Human, TOutcome::Draw, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const TCountedGame game = CountedGame(42, c.Result, c.Settings);
        EXPECT_EQ(game, (TCountedGame{42, c.Opponent, c.Outcome, c.Store}));
    }
}

// A row of games: the counts, the best and the mean store, the longest run of wins and the run
// up to the last game.
TEST(StatisticsTest, TheRowsSumTheirGames)
{
    TStatistics statistics;
    const std::pair<TOutcome, int> played[] = {{TOutcome::Win, 40}, {TOutcome::Win, 38}, {TOutcome::Loss, 20},
                                               {TOutcome::Win, 44}, {TOutcome::Win, 37}, {TOutcome::Win, 39},
                                               {TOutcome::Draw, 36}, {TOutcome::Win, 41}};
    std::uint64_t id = 1;
    for (const auto& [outcome, store] : played)
        statistics.Count({id++, TOpponent::Degree2, outcome, store});
    statistics.Count({id++, TOpponent::Master, TOutcome::Loss, 12});
    const TStatisticsRows rows = statistics.Rows();
    const TOpponentRecord& degree2 = rows[static_cast<int>(TOpponent::Degree2)];
    EXPECT_EQ(degree2.Wins, 6);
    EXPECT_EQ(degree2.Draws, 1);
    EXPECT_EQ(degree2.Losses, 1);
    EXPECT_EQ(degree2.BestStore, 44);
    EXPECT_DOUBLE_EQ(degree2.MeanStore(), (40 + 38 + 20 + 44 + 37 + 39 + 36 + 41) / 8.0);
    EXPECT_EQ(degree2.LongestStreak, 3);
    EXPECT_EQ(degree2.Streak, 1);
    EXPECT_EQ(rows[static_cast<int>(TOpponent::Master)], (TOpponentRecord{0, 0, 1, 12, 12, 0, 0}));
    for (const TOpponent empty : {TOpponent::Human, TOpponent::Degree0, TOpponent::Network})
        EXPECT_EQ(rows[static_cast<int>(empty)], TOpponentRecord{});
    EXPECT_DOUBLE_EQ(TOpponentRecord{}.MeanStore(), 0.0);
}

// A game counted again, by its identity, replaces its count at its place, however the
// opponent or the result has changed: the run of wins goes by the games' order.
TEST(StatisticsTest, AGameCountedAgainCountsOnceWithItsLastResult)
{
    TStatistics statistics;
    statistics.Count({1, TOpponent::Degree2, TOutcome::Loss, 30});
    statistics.Count({2, TOpponent::Degree2, TOutcome::Win, 40});
    statistics.Count({3, TOpponent::Degree2, TOutcome::Win, 41});
    statistics.Count({1, TOpponent::Degree2, TOutcome::Win, 45});  // taken back and finished again
    ASSERT_EQ(statistics.Games.size(), 3u);
    EXPECT_EQ(statistics.Games[0], (TCountedGame{1, TOpponent::Degree2, TOutcome::Win, 45}));
    TOpponentRecord degree2 = statistics.Rows()[static_cast<int>(TOpponent::Degree2)];
    EXPECT_EQ(degree2, (TOpponentRecord{3, 0, 0, 45, 126, 3, 3}));

    statistics.Count({3, TOpponent::Master, TOutcome::Draw, 36});  // and against another opponent
    degree2 = statistics.Rows()[static_cast<int>(TOpponent::Degree2)];
    EXPECT_EQ(degree2, (TOpponentRecord{2, 0, 0, 45, 85, 2, 2}));
    EXPECT_EQ(statistics.Rows()[static_cast<int>(TOpponent::Master)].Draws, 1);
}

// Beyond the bound the oldest games are summed by opponent: the rows stay what every game
// summed in order gives, the run of wins going on across the sum, and a game summed so is
// counted anew when it comes again.
TEST(StatisticsTest, TheOldestGamesBeyondTheBoundAreSummed)
{
    TStatistics statistics;
    TOpponentRecord all;
    const std::size_t count = MaxCountedGames + 7;
    for (std::size_t i = 0; i < count; ++i) {
        const TOutcome outcome = i % 5 == 4 ? TOutcome::Loss : i % 7 == 3 ? TOutcome::Draw : TOutcome::Win;
        const int store = 20 + static_cast<int>(i % 23);
        statistics.Count({i + 1, TOpponent::Degree4, outcome, store});
        all.Add(outcome, store);
    }
    EXPECT_EQ(statistics.Games.size(), MaxCountedGames);
    EXPECT_EQ(statistics.Games.front().Id, 8u);
    EXPECT_EQ(statistics.Earlier[static_cast<int>(TOpponent::Degree4)].Games(), 7);
    EXPECT_EQ(statistics.Rows()[static_cast<int>(TOpponent::Degree4)], all);

    statistics.Count({1, TOpponent::Degree4, TOutcome::Win, 30});
    EXPECT_EQ(statistics.Rows()[static_cast<int>(TOpponent::Degree4)].Games(), static_cast<int>(count) + 1);
    EXPECT_EQ(statistics.Games.size(), MaxCountedGames);
}

// The text holds every game and sum as they were, and reads back the same.
TEST(StatisticsTest, TheTextReadsBackTheSame)
{
    TStatistics statistics;
    statistics.Earlier[static_cast<int>(TOpponent::Human)] = {3, 1, 2, 40, 200, 2, 1};
    statistics.Earlier[static_cast<int>(TOpponent::Degree6)] = {MaxTally, 0, 0, MaxStore,
                                                               static_cast<long long>(MaxTally) * MaxStore, MaxTally, 7};
    statistics.Count({0x9f3a0c1e5b7d2a44, TOpponent::Degree2, TOutcome::Win, 40});
    statistics.Count({1, TOpponent::Master, TOutcome::Loss, 0});
    statistics.Count({~std::uint64_t{0}, TOpponent::Network, TOutcome::Draw, MaxStore});
    const std::string text = StatisticsText(statistics);
    EXPECT_EQ(text.substr(0, text.find('\n', text.find('\n') + 1) + 1),
              "mirvel-statistics 1\nearlier human 3 1 2 40 200 2 1\n");
    EXPECT_NE(text.find("\ngame 9f3a0c1e5b7d2a44 degree2 win 40\n"), std::string::npos);
    const TStatisticsRead read = ReadStatistics(text);
    ASSERT_TRUE(read.Statistics);
    EXPECT_EQ(*read.Statistics, statistics);
    EXPECT_EQ(ReadStatistics(StatisticsText({})).Statistics, TStatistics{});
}

// A text that is not whole, or holds what no program writes, is damaged at its first such
// line; one of another version is neither.
TEST(StatisticsTest, ADamagedTextIsFoundAtItsLine)
{
    const std::string head = "mirvel-statistics 1\n";
    const std::string game = "game 00000000000000aa degree2 win 40\n";
    struct Case {
        std::string Text;
        TStatisticsFault Fault;
        int Line;
    };
    const Case cases[] = {
        {"", TStatisticsFault::NotStatistics, 1},
        {"mirvel-statistics\n", TStatisticsFault::NotStatistics, 1},
        {"Mirvel-statistics 1\n", TStatisticsFault::NotStatistics, 1},
        {"mirvel-statistics 2\n", TStatisticsFault::OtherVersion, 1},
        {"mirvel-statistics 1", TStatisticsFault::BadLine, 1},
        {head + "game 00000000000000aa degree2 win 40", TStatisticsFault::BadLine, 2},
        {head + game + "\n", TStatisticsFault::BadLine, 3},
        {head + "game 00000000000000aa degree7 win 40\n", TStatisticsFault::BadLine, 2},
        {head + "game 00000000000000aa degree2 won 40\n", TStatisticsFault::BadLine, 2},
        {head + "game 00000000000000aa degree2 win 40 \n", TStatisticsFault::BadLine, 2},
        {head + "game 00000000000000aa  degree2 win 40\n", TStatisticsFault::BadLine, 2},
        {head + "game 00000000000000aa degree2 win 40\r\n", TStatisticsFault::Impossible, 2},
        {head + "game 00000000000000AA degree2 win 40\n", TStatisticsFault::Impossible, 2},
        {head + "game 0000000000000aa degree2 win 40\n", TStatisticsFault::Impossible, 2},
        {head + "game 0000000000000000 degree2 win 40\n", TStatisticsFault::Impossible, 2},
        {head + "game 00000000000000aa degree2 win 1201\n", TStatisticsFault::Impossible, 2},
        {head + "game 00000000000000aa degree2 win -1\n", TStatisticsFault::Impossible, 2},
        {head + game + game, TStatisticsFault::Twice, 3},
        {head + "earlier master 1 0 0 40 41 1 1\n", TStatisticsFault::Impossible, 2},
        {head + "earlier master 1 0 0 40 40 2 1\n", TStatisticsFault::Impossible, 2},
        {head + "earlier master 2 0 0 40 80 1 2\n", TStatisticsFault::Impossible, 2},
        {head + "earlier master 0 0 0 40 0 0 0\n", TStatisticsFault::Impossible, 2},
        {head + "earlier master 1000000001 0 0 40 40 1 1\n", TStatisticsFault::Impossible, 2},
        {head + "earlier master 600000000 600000000 0 40 40 1 1\n", TStatisticsFault::Impossible, 2},
        {head + "earlier master 1 0 0 40 40 1\n", TStatisticsFault::BadLine, 2},
        {head + "earlier master 1 0 0 40 40 1 1\nearlier master 1 0 0 40 40 1 1\n", TStatisticsFault::Twice, 3},
        {head + "# a comment\n", TStatisticsFault::BadLine, 2},
        {head + std::string(MaxStatisticsBytes, ' '), TStatisticsFault::TooLong, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text.substr(0, 80));
        const TStatisticsRead read = ReadStatistics(c.Text);
        EXPECT_FALSE(read.Statistics);
        EXPECT_EQ(read.Fault, c.Fault);
        EXPECT_EQ(read.FaultLine, c.Line);
    }

    std::string most = head;
    for (std::size_t i = 1; i <= MaxCountedGames + 1; ++i) {
        char line[64];
        std::snprintf(line, sizeof line, "game %016zx human draw 36\n", i);
        most += line;
    }
    const TStatisticsRead read = ReadStatistics(most);
    EXPECT_EQ(read.Fault, TStatisticsFault::TooManyGames);
    EXPECT_EQ(read.FaultLine, static_cast<int>(MaxCountedGames) + 2);
    most.resize(most.rfind("game "));
    ASSERT_TRUE(ReadStatistics(most).Statistics);
    EXPECT_EQ(ReadStatistics(most).Statistics->Games.size(), MaxCountedGames);
}

// A game is known by its first position the history keeps: the same through its moves, an
// undo and a finish by other moves, a new game and its undo, and a run that resumes it from its
// kept file; another game is another.
class GameIdentityTest : public TableTest {
protected:
    FakeWindow Window;
    TMirvelTable Board;
    TGameHistory History;
    TGivenSettings Settings = TwoHumans();

    void SetUp() override
    {
        TableTest::SetUp();
        Board.BindControls(Window.Controls());
        Board.NewGame(1);
    }

    // The first pit of the player to move that holds balls, or the last.
    void Play(bool last)
    {
        const int first = FirstPit(Board.PlayerToMove);
        for (int k = 0; k < PitsPerRow; ++k) {
            const int pit = last ? LastPit(Board.PlayerToMove) - k : first + k;
            if (Board.Pits[pit].Count() > 0) {
                TPlay play(Board);
                play.Start(PlayHumanMove(Board, History, Settings, pit));
                play.Finish();
                return;
            }
        }
    }
};

TEST_F(GameIdentityTest, AGameIsKnownByItsFirstKeptPosition)
{
    EXPECT_EQ(GameIdentity(History), 0u);  // nothing kept of it yet
    const std::uint64_t start = PositionHash(TBoardState::Of(Board));
    Play(false);
    const std::uint64_t game = GameIdentity(History);
    EXPECT_EQ(game, start);
    while (!Board.IsGameOver()) {
        Play(false);
        EXPECT_EQ(GameIdentity(History), game);
    }
    const TBoardState first = TBoardState::Of(Board);
    while (History.CanUndo())
        History.Undo(Board);
    EXPECT_EQ(GameIdentity(History), game);
    History.Redo(Board);
    EXPECT_EQ(GameIdentity(History), game);
    while (!Board.IsGameOver())
        Play(true);
    EXPECT_EQ(GameIdentity(History), game);
    EXPECT_FALSE(TBoardState::Of(Board) == first);  // finished by other moves

    History.NewGame(Board, 1);
    EXPECT_EQ(GameIdentity(History), 0u);
    Play(false);
    const std::uint64_t next = GameIdentity(History);
    EXPECT_NE(next, game);
    History.Undo(Board);  // the new game's first move
    History.Undo(Board);  // the new game itself: the first game's end
    EXPECT_EQ(GameIdentity(History), game);
    History.Redo(Board);
    History.Redo(Board);
    EXPECT_EQ(GameIdentity(History), next);

    // The next run resumes this one's game from its kept file.
    const TSavedGame kept = History.Saved(Board, TGameSettings::Of(Settings.Values));
    TMirvelTable board;
    TGameHistory history;
    board.NewGame(1);
    history.Resume(kept, board);
    history.Undo(board);
    EXPECT_EQ(GameIdentity(history), next);
}

} // namespace
