// The history of a game: undo goes back to the position before the last move a human chose,
// redo lays the positions taken back on the board again, ball for ball, without searching or
// drawing a random number.
#include "Fakes.h"

#include "Play.h"

namespace {

// The board as it lies, taken independently of the history: every ball of every field with
// its colour, place and motion, the fields' simulation switches, and who is to move.
struct TLaid {
    std::array<std::vector<std::array<float, 5>>, 14> Fields;
    std::array<bool, 14> Simulating{};
    int PlayerToMove = 0;
    bool operator==(const TLaid&) const = default;
};

TLaid LaidOf(const TMirvelTable& board)
{
    TLaid laid;
    for (int f = 0; f < TMirvelTable::FieldCount; ++f) {
        const TField& field = board.Field(f);
        for (const TBall& ball : field.Balls)
            laid.Fields[f].push_back({static_cast<float>(ball.ImageIndex), ball.X, ball.Y, ball.Speed, ball.Direction});
        laid.Simulating[f] = field.SimulationEnabled;
    }
    laid.PlayerToMove = board.PlayerToMove;
    return laid;
}

class HistoryTest : public TableTest {
protected:
    FakeWindow Window;
    TMirvelTable Board;
    FlowRecorder Recorder{&Board};

    void SetUp() override
    {
        TableTest::SetUp();
        Board.BindControls(Window.Controls());
        Board.NewGame();
    }

    // A pit of the player to move chosen by a fixed rule from the move's number: a scripted
    // human, the same in every run.
    int ScriptedPit(int move) const
    {
        const int first = FirstPit(Board.PlayerToMove);
        for (int k = 0; k < 6; ++k) {
            const int pit = first + (move * 5 + k) % 6;
            if (Board.Pits[pit].Count() > 0)
                return pit;
        }
        return -1;
    }

    // The human's move with the computer's answer, played at once as the window's Esc would:
    // every tick simulated.
    void HumanMove(int pit)
    {
        TPlay play(Board);
        play.Start(PlayHumanMove(Board, pit));
        play.Finish();
    }

    // Plays human moves (with the computer's answers) by the script until the game is over or
    // the given number of moves is made; returns the position before each human move and the
    // position after the last one.
    std::vector<TLaid> PlayScript(int moves, int firstMove = 0)
    {
        std::vector<TLaid> before;
        for (int move = firstMove; move < firstMove + moves && !Board.IsGameOver(); ++move) {
            before.push_back(LaidOf(Board));
            HumanMove(ScriptedPit(move));
        }
        before.push_back(LaidOf(Board));
        return before;
    }
};

// Against the computer (player 1): every undo goes back to where the human chose his last
// move, taking the computer's answer back with it; every redo comes forward to where the
// computer's answer left the board, ball for ball. Neither searches nor draws a number.
TEST_F(HistoryTest, UndoAndRedoOverAGameAgainstTheComputer)
{
    ComputerPlayerDegree = 1;
    const std::vector<TLaid> seen = PlayScript(8);
    ASSERT_EQ(seen.size(), 9u);
    ASSERT_EQ(Board.History.Positions.size(), 8u);
    const auto thought = std::count(Recorder.Events.begin(), Recorder.Events.end(), "hourglass");
    ASSERT_GE(thought, 4);  // the computer answered most of the moves

    SeedRandom(99);
    const std::uint32_t next = RandomNumber();
    SeedRandom(99);
    Recorder.Events.clear();
    for (int step = 7; step >= 0; --step) {
        ASSERT_TRUE(Board.History.CanUndo());
        Board.History.Undo(Board);
        EXPECT_TRUE(LaidOf(Board) == seen[step]) << "undo to before move " << step;
        EXPECT_EQ(Board.PlayerToMove, 0);  // the human is to move
    }
    EXPECT_FALSE(Board.History.CanUndo());
    for (int step = 1; step <= 8; ++step) {
        ASSERT_TRUE(Board.History.CanRedo());
        Board.History.Redo(Board);
        EXPECT_TRUE(LaidOf(Board) == seen[step]) << "redo to after move " << step;
    }
    EXPECT_FALSE(Board.History.CanRedo());
    EXPECT_TRUE(Board.History.CanUndo());
    EXPECT_EQ(RandomNumber(), next);       // no number was drawn
    EXPECT_TRUE(Recorder.Events.empty());  // and the computer did not think
}

// A game undone and redone goes on exactly as the game that was never undone: every ball, the
// simulation switches and the turn were restored, nothing less.
TEST_F(HistoryTest, AGameGoesOnAfterUndoAndRedoAsWithout)
{
    PlayScript(6);
    TMirvelTable straight = Board;
    for (int i = 0; i < 4; ++i)
        Board.History.Undo(Board);
    for (int i = 0; i < 4; ++i)
        Board.History.Redo(Board);
    ASSERT_TRUE(LaidOf(Board) == LaidOf(straight));

    SeedRandom(7);
    PlayScript(5, 6);
    const TLaid redone = LaidOf(Board);
    std::swap(Board, straight);
    SeedRandom(7);
    PlayScript(5, 6);
    EXPECT_TRUE(LaidOf(Board) == redone);
}

// With two humans an undo takes back one move; a move that ends in the mover's store and
// gives him another turn is a move of its own.
TEST_F(HistoryTest, WithTwoHumansEachUndoTakesBackOneMove)
{
    ComputerPlayerIndex = -1;
    const TLaid start = LaidOf(Board);
    HumanMove(0);  // six balls from pit 0: the last goes into store 0, player 0 again
    ASSERT_EQ(Board.PlayerToMove, 0);
    const TLaid again = LaidOf(Board);
    HumanMove(2);  // seven balls from pit 2: the last lands in pit 9, player 1 to move
    ASSERT_EQ(Board.PlayerToMove, 1);
    const TLaid passed = LaidOf(Board);
    HumanMove(7);

    Board.History.Undo(Board);
    EXPECT_TRUE(LaidOf(Board) == passed);
    Board.History.Undo(Board);
    EXPECT_TRUE(LaidOf(Board) == again);
    Board.History.Undo(Board);
    EXPECT_TRUE(LaidOf(Board) == start);
    EXPECT_FALSE(Board.History.CanUndo());
}

// A new move after an undo drops what could have been redone, and its own undo goes back to
// where it was chosen; a new game starts with nothing to undo.
TEST_F(HistoryTest, ANewMoveAfterAnUndoDropsTheRedo)
{
    PlayScript(3);
    Board.History.Undo(Board);
    Board.History.Undo(Board);
    ASSERT_TRUE(Board.History.CanRedo());
    const TLaid chosen = LaidOf(Board);
    HumanMove(ScriptedPit(11));
    const TLaid played = LaidOf(Board);
    EXPECT_FALSE(Board.History.CanRedo());
    EXPECT_EQ(Board.History.Positions.size(), 2u);
    Board.History.Undo(Board);
    EXPECT_TRUE(LaidOf(Board) == chosen);
    Board.History.Redo(Board);
    EXPECT_TRUE(LaidOf(Board) == played);

    Board.NewGame();
    EXPECT_FALSE(Board.History.CanUndo());
    EXPECT_FALSE(Board.History.CanRedo());
}

// After an undo the computer moves only when it is its turn; when the options make it so, its
// moves drop the redo as a human's would, and the next undo takes them back with the human
// move before them.
TEST_F(HistoryTest, TheComputerPlayingAfterAnUndoDropsTheRedo)
{
    ComputerPlayerIndex = -1;
    HumanMove(2);  // player 1 to move
    const TLaid beforeOne = LaidOf(Board);
    HumanMove(7);  // player 0 to move
    Board.History.Undo(Board);
    ASSERT_EQ(Board.PlayerToMove, 1);

    RunToEnd(PlayComputerTurns(Board));  // nobody's computer: nothing happens
    EXPECT_TRUE(Board.History.CanRedo());
    EXPECT_TRUE(LaidOf(Board) == beforeOne);

    ComputerPlayerIndex = 1;
    RunToEnd(PlayComputerTurns(Board));
    EXPECT_NE(Board.PlayerToMove, 1);
    EXPECT_FALSE(Board.History.CanRedo());
    ASSERT_TRUE(Board.History.CanUndo());
    Board.History.Undo(Board);
    EXPECT_EQ(Board.PlayerToMove, 0);
    EXPECT_EQ(Board.Pits[2].Count(), 6);  // back to the start, before player 0's move
    EXPECT_FALSE(Board.History.CanUndo());
}

// A whole game against the computer keeps one position per human move, about 1.5 kB each,
// and every one of them can be gone back to.
TEST_F(HistoryTest, AWholeGameFitsInTheHistory)
{
    ComputerPlayerDegree = 0;
    std::vector<TLaid> seen;
    int moves = 0;
    for (; !Board.IsGameOver() && moves < 1000; ++moves) {
        seen.push_back(LaidOf(Board));
        HumanMove(ScriptedPit(moves));
    }
    ASSERT_TRUE(Board.IsGameOver());
    ASSERT_GT(moves, 20);
    EXPECT_EQ(Board.History.Positions.size(), static_cast<std::size_t>(moves));
    // The size of a position is known when the program is built: checked then.
    constexpr std::size_t perPosition = sizeof(TBoardState) + 72 * sizeof(TLaidBall);
    static_assert(perPosition <= 1600, "a position of 72 balls takes more than about 1.5 kB");
    EXPECT_LE(Board.History.Bytes(), 2 * moves * perPosition);

    for (int move = moves - 1; move >= 0; --move) {
        Board.History.Undo(Board);
        ASSERT_TRUE(LaidOf(Board) == seen[move]) << "move " << move;
    }
}

} // namespace
