// Sowing, the last-ball rule and the passing of the turn, through the animated move.
#include "Fakes.h"

namespace {

// One start position and what a single move must leave behind. The gains of a row add up to Balls,
// as no ball may vanish or appear: player 1's four balls from pit 10 go to pits 11, 0, 1 and 2.
struct SowingCase {
    const char* Name;
    int Player;
    int Pit;
    int Balls;
    std::array<int, 12> PitGain;  // balls each pit has gained (the emptied pit: what it holds after)
    std::array<int, 2> StoreGain;
    // The mover again exactly where StoreGain holds a 1, the other player otherwise.
    int NextPlayer;
};

// A store takes a ball only as the last one; earlier balls pass it by, so a full round is twelve
// fields. Twelve balls from pit 3 therefore end in pit 3 itself. Of fourteen from pit 4, the
// thirteenth is pit 5's second and the fourteenth drops into store 0.
const SowingCase SowingCases[] = {
    {"one ball from pit 5 into store 0", 0, 5, 1, {}, {1, 0}, 0},
    {"last of two from pit 4 into store 0", 0, 4, 2, {0, 0, 0, 0, 0, 1}, {1, 0}, 0},
    {"two balls from pit 5 pass the store", 0, 5, 2, {0, 0, 0, 0, 0, 0, 1, 1}, {0, 0}, 1},
    {"three balls from pit 5 drop into pit 6 on the way", 0, 5, 3, {0, 0, 0, 0, 0, 0, 1, 1, 1}, {0, 0}, 1},
    {"six balls from pit 0 end in store 0", 0, 0, 6, {0, 1, 1, 1, 1, 1}, {1, 0}, 0},
    {"one ball from pit 11 into store 1", 1, 11, 1, {}, {0, 1}, 1},
    {"six balls from pit 6 end in store 1", 1, 6, 6, {0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1}, {0, 1}, 1},
    {"player 1 sows round into player 0s pits", 1, 10, 4, {1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1}, {0, 0}, 0},
    {"twelve balls come back to pit 3", 0, 3, 12, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {0, 0}, 1},
    {"fourteen balls from pit 4, the last into store 0", 0, 4, 14, {1, 1, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1}, {1, 0}, 0},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SowingCase; without it a failing case would be printed as raw bytes.
void PrintTo(const SowingCase& c, std::ostream* os)
{
    *os << c.Name;
}

class MoveTest : public TableTest, public ::testing::WithParamInterface<SowingCase> {};

TEST_P(MoveTest, SowsEveryBallAndPassesTheTurnByTheLastBallRule)
{
    const SowingCase& c = GetParam();
    TMirvelTable board;
    FlowRecorder host(&board);
    std::array<int, 12> before{};
    // The other pits start with two balls, so a sown ball has to be added to what lies there: a
    // pit that gains one must show 3.
    for (int i = 0; i < 12; ++i)
        before[i] = i == c.Pit ? c.Balls : 2;
    SetPits(board, before);
    board.Stores[0].Fill(3);
    board.PlayerToMove = c.Player;
    // The computer plays player 1, as by default: its moves are told as the computer's.
    const bool byComputer = c.Player == 1;

    host.Run(board.Move(c.Pit, byComputer));

    std::array<int, 12> expected = before;
    // The emptied pit counts from 0, not from its old balls. With twelve balls from pit 3 it ends
    // with 0 + 1, each other pit with 2 + 1.
    for (int i = 0; i < 12; ++i)
        expected[i] = (i == c.Pit ? 0 : before[i]) + c.PitGain[i];
    EXPECT_EQ(PitCounts(board), expected);
    EXPECT_EQ(board.Stores[0].Count(), 3 + c.StoreGain[0]);
    EXPECT_EQ(board.Stores[1].Count(), c.StoreGain[1]);
    EXPECT_EQ(board.PlayerToMove, c.NextPlayer);

    // The move waits once per ball, each time telling where the ball landed: into a store only
    // for a last ball into a store.
    ASSERT_EQ(static_cast<int>(host.Drops.size()), c.Balls);
    const bool intoStore = c.StoreGain[0] + c.StoreGain[1] > 0;
    for (int i = 0; i < c.Balls; ++i) {
        const bool bright = intoStore && i == c.Balls - 1;
        EXPECT_EQ(host.Drops[i].Kind, bright ? TDropKind::IntoStore : TDropKind::IntoPit) << i;
    }
    // The turn has passed already when the last ball is shown.
    EXPECT_EQ(host.Drops.back().PlayerToMove, c.NextPlayer);
    for (int i = 0; i + 1 < c.Balls; ++i)
        EXPECT_EQ(host.Drops[i].PlayerToMove, c.Player);

    // The move is told as it begins, and as its last ball drops, before that ball is shown:
    // where the ball went, and whether the mover plays again.
    const TMoveRecord begun{c.Player, c.Pit, c.Balls, byComputer};
    // The fields left out keep their defaults, since at the start neither the last field nor an
    // extra turn is told yet.
    ASSERT_EQ(host.Begun, std::vector<TMoveRecord>{begun});
    TMoveRecord sown = begun;
    sown.Again = intoStore;
    int lastPit = c.Pit;
    // Walks the ring of pits, which has no stores in it. For a last ball into a store the walk
    // ends one pit too far (one ball from pit 5 gives pit 6), so the next step takes the store's
    // field instead.
    for (int i = 0; i < c.Balls; ++i)
        lastPit = PitAfter(lastPit);
    sown.LastField = intoStore ? StoreField(c.Player) : lastPit;
    ASSERT_EQ(host.Sown, std::vector<TMoveRecord>{sown});
    // The count of drops already recorded when the move was told as sown: 3 for four balls, 0 for
    // a single one.
    EXPECT_EQ(host.DropsBeforeSown, std::vector<int>{c.Balls - 1});
    EXPECT_EQ(host.Last.AnotherTurn, c.NextPlayer == c.Player);
}

TEST_F(TableTest, AnEmptyPitIsNoMoveAndNothingIsTold)
{
    TMirvelTable board;
    FlowRecorder host(&board);
    SetPits(board, {0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2});
    host.Run(board.Move(0, false));
    EXPECT_TRUE(host.Begun.empty());
    EXPECT_TRUE(host.Sown.empty());
}

// Each row of the table becomes a test of its own, named by the function below.
INSTANTIATE_TEST_SUITE_P(Sowing, MoveTest, ::testing::ValuesIn(SowingCases),
                         [](const auto& info) {
                             std::string name = info.param.Name;
                             // GoogleTest takes only letters, digits and underscores in these
                             // names, and no two alike, so rows must still differ once their other
                             // characters become underscores. The cast is needed because isalnum
                             // is undefined for negative char values.
                             for (char& ch : name)
                                 if (!isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

TEST_F(TableTest, BallsLeaveFromTheLastOneAndKeepTheirColours)
{
    TMirvelTable board;
    board.Pits[0].Clear();
    for (int colour : {0, 1, 2, 3}) {
        // The image index serves as the ball's mark, equal to its place in the pit.
        TBall ball;
        ball.ImageIndex = colour;
        board.Pits[0].Balls.push_back(ball);
    }
    RunToEnd(board.Move(0, false));
    // Balls 3, 2, 1, 0 reach pits 1, 2, 3, 4.
    for (int pit = 1; pit <= 4; ++pit) {
        ASSERT_EQ(board.Pits[pit].Count(), 1);
        EXPECT_EQ(board.Pits[pit].Ball(0).ImageIndex, 4 - pit);
    }
}

TEST_F(TableTest, MoveFromAnEmptyPitOnlyClearsIt)
{
    FakeWindow window;
    TMirvelTable board;
    FlowRecorder host(&board);
    board.BindControls(window.Controls());
    SetPits(board, {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    // Read after SetPits, so that only redraws made by the move itself count.
    const int redraws = window.Pits[0].Redraws;

    // This 1 is no count of playable pits: player 0 still has five of them, pits 1 to 5.
    EXPECT_EQ(host.Run(board.Move(0, false)), 1);
    EXPECT_EQ(board.PlayerToMove, 0);
    EXPECT_TRUE(host.Drops.empty());
    EXPECT_EQ(PitCounts(board), (std::array<int, 12>{0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_GT(window.Pits[0].Redraws, redraws);
}

TEST_F(TableTest, MoveShowsTheNewPlayerAndHisPitsWhileTheLastBallRolls)
{
    FakeWindow window;
    TMirvelTable board;
    board.BindControls(window.Controls());
    SetPits(board, {1, 0, 0, 0, 0, 2, 0, 0, 3, 0, 0, 0});
    // Called at each wait of the move, it notes which pits are playable and which name is bold at
    // that moment. It is passed by std::ref below, so the lists filled are the ones checked
    // afterwards, not those of a copy.
    struct Watcher {
        TMirvelTable* Board;
        FakeWindow* Window;
        std::vector<std::array<bool, 12>> Playable;
        std::vector<std::array<bool, 2>> Bold;
        void operator()(const TWait&)
        {
            std::array<bool, 12> playable{};
            for (int i = 0; i < 12; ++i)
                playable[i] = Board->IsPlayable(i);
            Playable.push_back(playable);
            Bold.push_back({Window->Labels[0].Bold, Window->Labels[1].Bold});
        }
    } watcher{&board, &window, {}, {}};

    // Pit 5's two balls go to pits 6 and 7; the turn passes with the second.
    EXPECT_EQ(RunToEnd(board.Move(5, false), std::ref(watcher)), 3);  // pits 6, 7 and 8 of player 1 hold balls
    ASSERT_EQ(watcher.Playable.size(), 2u);
    EXPECT_EQ(watcher.Bold[0], (std::array<bool, 2>{true, false}));
    EXPECT_EQ(watcher.Bold[1], (std::array<bool, 2>{false, true}));
    EXPECT_EQ(watcher.Playable[0], (std::array<bool, 12>{true}));  // pit 0 only
    EXPECT_EQ(watcher.Playable[1], (std::array<bool, 12>{false, false, false, false, false, false, true, true, true}));
}

// The rules work from the counts alone: a board with nothing bound knows its playable pits as
// a bound one does.
TEST_F(TableTest, PlayablePitsAreTheMoversNonEmptyPits)
{
    FakeWindow window;
    TMirvelTable bound, unbound;
    bound.BindControls(window.Controls());
    for (TMirvelTable* board : {&bound, &unbound}) {
        SetPits(*board, {0, 3, 0, 1, 0, 0, 2, 2, 0, 0, 0, 5});
        // Store 0 holds balls, so it can't be unplayable merely for being empty.
        board->Stores[0].Fill(4);
        EXPECT_EQ(board->PlayablePits(), 2);
        for (int field = 0; field < FieldCount; ++field)
            EXPECT_EQ(board->IsPlayable(field), field == 1 || field == 3) << field;  // never a store
        board->PlayerToMove = 1;
        EXPECT_EQ(board->PlayablePits(), 3);
        // Starts at -1 and runs to FieldCount itself: numbers just outside the board must be
        // answered with false.
        for (int field = -1; field <= FieldCount; ++field)
            EXPECT_EQ(board->IsPlayable(field), field == 6 || field == 7 || field == 11) << field;
    }
}

TEST_F(TableTest, GameIsOverWhenThePlayerToMoveHasNoBall)
{
    TMirvelTable board;
    // Only the mover's row counts: player 1's five balls don't keep the game going while player 0
    // is to move.
    SetPits(board, {0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 4});
    EXPECT_TRUE(board.IsGameOver());
    board.PlayerToMove = 1;
    EXPECT_FALSE(board.IsGameOver());
    // Player 1 is still to move here, and now it is his row that is empty.
    SetPits(board, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_TRUE(board.IsGameOver());
}

TEST_F(TableTest, ResultTextPutsTheWinnersScoreFirst)
{
    struct Case {
        std::string Name0, Name1;
        int Store0, Store1;
        std::string Text;
    };
    // The stores alone decide: equal ones are a draw even at 0 : 0, and an empty name leaves its
    // space at the front.
    const Case cases[] = {
        {"Anna", "Béla", 20, 15, "Anna nyert, 20 : 15"},
        {"Anna", "Béla", 7, 30, "Béla nyert, 30 : 7"},
        {"Anna", "Béla", 0, 1, "Béla nyert, 1 : 0"},
        {"Anna", "Béla", 12, 12, "Döntetlen"},
        {"Anna", "Anna", 0, 0, "Döntetlen"},
        {"", "Béla", 3, 2, " nyert, 3 : 2"},
    };
    for (const Case& c : cases) {
        TMirvelTable board;
        board.Stores[0].Fill(c.Store0);
        board.Stores[1].Fill(c.Store1);
        EXPECT_EQ(board.ResultText({c.Name0, c.Name1}), c.Text);
    }
}

} // namespace
