// The history of the play, a tree of positions: undo goes back to the position before the last
// thing a human did (a move he chose, a new or opened game), redo lays the positions of the line
// last played on the board again, ball for ball, without searching or drawing a random number;
// a move from an earlier position begins a variation and keeps the line that was there; across
// games and runs, within a bound over the whole tree, with the moves of every step.
#include "Fakes.h"

#include "Play.h"
#include "SavedGame.h"
#include "Sowing.h"

#include <set>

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
    TGameHistory History;
    // What the game is played by: the defaults, and what the openings bring.
    TGivenSettings Settings;
    FlowRecorder Recorder{&Board};

    void SetUp() override
    {
        TableTest::SetUp();
        Board.BindControls(Window.Controls());
        Board.NewGame(Settings.Values.InitialNumOfPieces);
    }

    // The history's steps as the controller takes them: the settings that an opening brings
    // back or brings again are applied to the game's.
    TStepKind Undo() { return Applied(History.Undo(Board)); }
    TStepKind Redo() { return Applied(History.Redo(Board)); }
    // Whether an opening was crossed.
    bool GoTo(std::size_t position)
    {
        const std::optional<TGameSettings> settings = History.GoTo(Board, position);
        if (settings)
            settings->ApplyTo(Settings.Values);
        return settings.has_value();
    }
    void Open(const TSavedGame& game)
    {
        History.Open(Board, game, InForce());
        game.Settings.ApplyTo(Settings.Values);
    }
    void NewGame() { History.NewGame(Board, Settings.Values.InitialNumOfPieces); }
    void ComputerTurns() { RunToEnd(PlayComputerTurns(Board, History, Settings)); }
    // The game's part of the settings.
    TGameSettings InForce() const { return TGameSettings::Of(Settings.Values); }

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
        play.Start(PlayHumanMove(Board, History, Settings, pit));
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

private:
    TStepKind Applied(const TGameHistory::TStepTaken& taken)
    {
        if (taken.Settings)
            taken.Settings->ApplyTo(Settings.Values);
        return taken.Kind;
    }
};

// Against the computer (player 1): every undo goes back to where the human chose his last
// move, taking the computer's answer back with it; every redo comes forward to where the
// computer's answer left the board, ball for ball. Neither searches nor draws a number.
TEST_F(HistoryTest, UndoAndRedoOverAGameAgainstTheComputer)
{
    Settings.Values.ComputerPlayerDegree = 1;
    const std::vector<TLaid> seen = PlayScript(8);
    ASSERT_EQ(seen.size(), 9u);
    const auto thought = std::count(Recorder.Events.begin(), Recorder.Events.end(), "hourglass");
    ASSERT_GE(thought, 4);  // the computer answered most of the moves

    SeedRandom(99);
    const std::uint32_t next = RandomNumber();
    SeedRandom(99);
    Recorder.Events.clear();
    for (int step = 7; step >= 0; --step) {
        ASSERT_TRUE(History.CanUndo());
        Undo();
        EXPECT_TRUE(LaidOf(Board) == seen[step]) << "undo to before move " << step;
        EXPECT_EQ(Board.PlayerToMove, 0);  // the human is to move
    }
    EXPECT_FALSE(History.CanUndo());
    for (int step = 1; step <= 8; ++step) {
        ASSERT_TRUE(History.CanRedo());
        Redo();
        EXPECT_TRUE(LaidOf(Board) == seen[step]) << "redo to after move " << step;
    }
    EXPECT_FALSE(History.CanRedo());
    EXPECT_TRUE(History.CanUndo());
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
        Undo();
    for (int i = 0; i < 4; ++i)
        Redo();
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
    Settings.Values.ComputerPlayerIndex = -1;
    const TLaid start = LaidOf(Board);
    HumanMove(0);  // six balls from pit 0: the last goes into store 0, player 0 again
    ASSERT_EQ(Board.PlayerToMove, 0);
    const TLaid again = LaidOf(Board);
    HumanMove(2);  // seven balls from pit 2: the last lands in pit 9, player 1 to move
    ASSERT_EQ(Board.PlayerToMove, 1);
    const TLaid passed = LaidOf(Board);
    HumanMove(7);

    Undo();
    EXPECT_TRUE(LaidOf(Board) == passed);
    Undo();
    EXPECT_TRUE(LaidOf(Board) == again);
    Undo();
    EXPECT_TRUE(LaidOf(Board) == start);
    EXPECT_FALSE(History.CanUndo());
}

// The boards the history holds, each once.
std::set<const TBoardState*> BoardsOf(const TGameHistory& history)
{
    std::set<const TBoardState*> boards;
    for (const TKeptPosition& kept : history.Positions)
        if (kept.Board)
            boards.insert(kept.Board.get());
    return boards;
}

// A move after an undo begins a variation: every position of the line that was there stays, a
// child of the position the move left, and can be laid again. Undo of the new move goes back to
// where it was chosen, and redo there gives the new move again, not the old line.
TEST_F(HistoryTest, AMoveAfterAnUndoBeginsAVariationAndKeepsTheLine)
{
    PlayScript(3);
    const TLaid end = LaidOf(Board);
    Undo();
    Undo();
    const std::size_t chosen = History.Now;
    const TLaid chosenLaid = LaidOf(Board);
    const std::set<const TBoardState*> before = BoardsOf(History);
    const std::size_t oldLine = History.Positions[chosen].Redo;
    HumanMove(ScriptedPit(11));
    const TLaid played = LaidOf(Board);
    EXPECT_FALSE(History.CanRedo());

    const std::set<const TBoardState*> after = BoardsOf(History);
    EXPECT_TRUE(std::includes(after.begin(), after.end(), before.begin(), before.end()));
    EXPECT_EQ(History.Positions[oldLine].Parent, chosen);
    EXPECT_NE(History.Positions[chosen].Redo, oldLine);  // the line played is the new one
    Undo();
    EXPECT_TRUE(LaidOf(Board) == chosenLaid);
    Redo();
    EXPECT_TRUE(LaidOf(Board) == played);

    // The old line's end, laid again: undo walks that line back to where the two part.
    std::size_t oldEnd = oldLine;
    while (History.Positions[oldEnd].Redo != NoPosition)
        oldEnd = History.Positions[oldEnd].Redo;
    EXPECT_FALSE(GoTo(oldEnd));
    EXPECT_TRUE(LaidOf(Board) == end);
    Undo();
    Undo();
    EXPECT_TRUE(LaidOf(Board) == chosenLaid);
}

// Undo and redo walk the line last played; laying a position of another line changes nothing
// of that, and a move played there makes its line the one played.
TEST_F(HistoryTest, UndoAndRedoWalkTheLineLastPlayed)
{
    Settings.Values.ComputerPlayerIndex = -1;
    PlayScript(1);
    const std::size_t fork = History.Now;
    PlayScript(2, 1);
    const std::size_t firstEnd = History.Now;
    const TLaid firstLaid = LaidOf(Board);
    Undo();
    Undo();
    PlayScript(2, 7);
    const TLaid secondLaid = LaidOf(Board);
    Undo();
    Undo();
    ASSERT_EQ(History.Now, fork);
    Redo();
    Redo();
    EXPECT_TRUE(LaidOf(Board) == secondLaid);

    GoTo(firstEnd);
    EXPECT_TRUE(LaidOf(Board) == firstLaid);
    EXPECT_FALSE(History.CanRedo());
    Undo();
    Undo();
    EXPECT_EQ(History.Now, fork);
    Redo();
    Redo();
    EXPECT_TRUE(LaidOf(Board) == secondLaid) << "redo follows the line played, not the one laid";

    GoTo(firstEnd);
    HumanMove(ScriptedPit(3));
    const TLaid thirdLaid = LaidOf(Board);
    GoTo(fork);
    for (int step = 0; step < 3; ++step)
        Redo();
    EXPECT_TRUE(LaidOf(Board) == thirdLaid);
    EXPECT_FALSE(History.CanRedo());
}

// After an undo the computer moves only when it is its turn; when the options make it so, its
// moves begin a variation as a human's would, and the next undo takes them back with the human
// move before them.
TEST_F(HistoryTest, TheComputerPlayingAfterAnUndoBeginsAVariation)
{
    Settings.Values.ComputerPlayerIndex = -1;
    HumanMove(2);  // player 1 to move
    const TLaid beforeOne = LaidOf(Board);
    HumanMove(7);  // player 0 to move
    const std::size_t human = History.Now;
    Undo();
    ASSERT_EQ(Board.PlayerToMove, 1);
    const std::size_t from = History.Now;

    ComputerTurns();  // nobody's computer: nothing happens
    EXPECT_TRUE(History.CanRedo());
    EXPECT_TRUE(LaidOf(Board) == beforeOne);

    Settings.Values.ComputerPlayerIndex = 1;
    ComputerTurns();
    EXPECT_NE(Board.PlayerToMove, 1);
    EXPECT_FALSE(History.CanRedo());
    EXPECT_EQ(History.Positions[human].Parent, from);  // the human's move stays, beside the computer's
    EXPECT_EQ(History.Positions[from].Redo, human + 1);
    ASSERT_TRUE(History.CanUndo());
    Undo();
    EXPECT_EQ(Board.PlayerToMove, 0);
    EXPECT_EQ(Board.Pits[2].Count(), 6);  // back to the start, before player 0's move
    EXPECT_FALSE(History.CanUndo());
}

// A whole game against the computer keeps a position after every move, about 1.5 kB each, and
// every one where the human chose can be gone back to.
TEST_F(HistoryTest, AWholeGameFitsInTheHistory)
{
    Settings.Values.ComputerPlayerDegree = 0;
    std::vector<TLaid> seen;
    int moves = 0;
    for (; !Board.IsGameOver() && moves < 1000; ++moves) {
        seen.push_back(LaidOf(Board));
        HumanMove(ScriptedPit(moves));
    }
    ASSERT_TRUE(Board.IsGameOver());
    ASSERT_GT(moves, 20);
    EXPECT_EQ(History.Positions.size(), 1 + Recorder.Sown.size());
    // The size of a position is known when the program is built: checked then.
    constexpr std::size_t perPosition = sizeof(TBoardState) + 72 * sizeof(TLaidBall);
    static_assert(perPosition <= 1600, "a position of 72 balls takes more than about 1.5 kB");
    EXPECT_LE(History.Bytes(), 2 * History.Positions.size() * perPosition);

    for (int move = moves - 1; move >= 0; --move) {
        Undo();
        ASSERT_TRUE(LaidOf(Board) == seen[move]) << "move " << move;
    }
}

// "Új játék" is a step of the history: its undo lays the game that was on the board again, ball
// for ball, with its own undo steps behind it, and changes no setting; redo lays the new game
// again; a move after the undo goes on with the old game, the new one left as a variation.
TEST_F(HistoryTest, ANewGameIsTakenBackAndBroughtAgain)
{
    Settings.Values.ComputerPlayerIndex = -1;
    const std::vector<TLaid> seen = PlayScript(3);
    const TGameSettings settings = InForce();
    NewGame();
    const TLaid fresh = LaidOf(Board);
    EXPECT_EQ(PitCounts(Board), (std::array<int, 12>{6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6}));

    ASSERT_TRUE(History.CanUndo());
    EXPECT_EQ(History.UndoKind(), TStepKind::NewGame);
    EXPECT_EQ(Undo(), TStepKind::NewGame);
    EXPECT_TRUE(LaidOf(Board) == seen[3]);
    EXPECT_TRUE(InForce() == settings);
    EXPECT_EQ(History.RedoKind(), TStepKind::NewGame);
    EXPECT_EQ(Redo(), TStepKind::NewGame);
    EXPECT_TRUE(LaidOf(Board) == fresh);
    EXPECT_FALSE(History.CanRedo());

    // Behind the played game its own moves, one by one, and forward again to the new game.
    Undo();
    for (int step = 2; step >= 0; --step) {
        EXPECT_EQ(Undo(), TStepKind::Move);
        EXPECT_TRUE(LaidOf(Board) == seen[step]) << "before move " << step;
    }
    EXPECT_FALSE(History.CanUndo());
    for (int step = 1; step <= 3; ++step)
        Redo();
    EXPECT_TRUE(LaidOf(Board) == seen[3]);
    EXPECT_EQ(History.RedoKind(), TStepKind::NewGame);

    HumanMove(ScriptedPit(3));
    EXPECT_FALSE(History.CanRedo());
    Undo();
    EXPECT_TRUE(LaidOf(Board) == seen[3]);
    EXPECT_EQ(History.RedoKind(), TStepKind::Move);
    const auto newGame = std::find_if(History.Positions.begin(), History.Positions.end(), [](const TKeptPosition& kept) {
        return kept.Step.Kind == TStepKind::NewGame && kept.Parent != NoPosition;
    });
    ASSERT_NE(newGame, History.Positions.end());
    EXPECT_EQ(newGame->Parent, History.Now);
}

class OpeningTest : public HistoryTest {
protected:
    FakeWindow OtherWindow;

    // A game saved elsewhere, by other players: three moves of two humans, the last taken
    // back, so that it has undo steps and a redo of its own.
    TSavedGame SavedElsewhere()
    {
        TMirvelTable other;
        TGameHistory history;
        TGivenSettings settings;
        settings.Values.PlayerNames = {"Éva", "Ádám"};
        settings.Values.ComputerPlayerIndex = -1;
        settings.Values.ComputerPlayerDegree = 4;
        settings.Values.ComputerPlayerMaster = true;
        other.BindControls(OtherWindow.Controls());
        other.NewGame(6);
        for (int move = 0; move < 3; ++move) {
            TPlay play(other);
            int pit = FirstPit(other.PlayerToMove);
            while (other.Pits[pit].Count() == 0)
                ++pit;
            play.Start(PlayHumanMove(other, history, settings, pit));
            play.Finish();
        }
        history.Undo(other);
        return history.Saved(other, TGameSettings::Of(settings.Values));
    }
};

// An opened game is a step too. Right after it undo lays the game it replaced, with the
// settings that were in force before; redo the opened game with its own. Once a human plays on,
// undo takes back the opened game's own moves one by one, and from its first position the
// opening.
TEST_F(OpeningTest, AnOpenedGameIsTakenBackWithTheSettingsBeforeIt)
{
    const TSavedGame saved = SavedElsewhere();
    ASSERT_EQ(saved.Current, 2u);
    ASSERT_EQ(saved.Positions.size(), 4u);
    PlayScript(2);
    const TLaid replaced = LaidOf(Board);
    const TGameSettings before = InForce();

    Open(saved);
    const TLaid opened = LaidOf(Board);
    EXPECT_TRUE(TBoardState::Of(Board) == *saved.Positions[2].Board);
    EXPECT_TRUE(InForce() == saved.Settings);
    EXPECT_EQ(Settings.Values.PlayerNames[0], "Éva");
    EXPECT_TRUE(Settings.Values.ComputerPlayerMaster);  // the opened game's, and before it the switch was off
    EXPECT_FALSE(before.ComputerMaster);
    ASSERT_TRUE(History.CanRedo());  // the opened game's own redo
    EXPECT_EQ(History.RedoKind(), TStepKind::Move);

    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(History.UndoKind(), TStepKind::Open);
        EXPECT_EQ(Undo(), TStepKind::Open);
        EXPECT_TRUE(LaidOf(Board) == replaced);
        EXPECT_TRUE(InForce() == before);
        EXPECT_EQ(History.RedoKind(), TStepKind::Open);
        EXPECT_EQ(Redo(), TStepKind::Open);
        EXPECT_TRUE(LaidOf(Board) == opened);
        EXPECT_TRUE(InForce() == saved.Settings);
    }

    // Played on: the opened game's own steps, then the opening.
    HumanMove(ScriptedPit(0));
    Undo();
    EXPECT_TRUE(LaidOf(Board) == opened);
    for (int step = 1; step >= 0; --step) {
        EXPECT_EQ(Undo(), TStepKind::Move);
        EXPECT_TRUE(TBoardState::Of(Board) == *saved.Positions[step].Board);
        EXPECT_TRUE(InForce() == saved.Settings);
    }
    EXPECT_EQ(Undo(), TStepKind::Open);
    EXPECT_TRUE(LaidOf(Board) == replaced);
    EXPECT_TRUE(InForce() == before);
    EXPECT_EQ(Redo(), TStepKind::Open);
    EXPECT_TRUE(TBoardState::Of(Board) == *saved.Positions[0].Board);
    EXPECT_TRUE(InForce() == saved.Settings);
}

// An opened game that gives the computer the turn goes on at once; undo still takes the
// opening back, and redo lays the board as the computer left it.
TEST_F(OpeningTest, TheComputersMovesAfterAnOpeningAreTakenBackWithIt)
{
    TSavedGame saved = SavedElsewhere();
    saved.Settings.ComputerPlayer = saved.Positions[saved.Current].Board->PlayerToMove;
    const TLaid replaced = LaidOf(Board);
    Open(saved);
    ComputerTurns();
    ASSERT_NE(Board.PlayerToMove, saved.Settings.ComputerPlayer);
    const TLaid answered = LaidOf(Board);

    EXPECT_EQ(Undo(), TStepKind::Open);
    EXPECT_TRUE(LaidOf(Board) == replaced);
    EXPECT_EQ(Settings.Values.ComputerPlayerIndex, 1);
    EXPECT_EQ(Redo(), TStepKind::Open);
    EXPECT_TRUE(LaidOf(Board) == answered);
    EXPECT_EQ(Settings.Values.ComputerPlayerIndex, saved.Settings.ComputerPlayer);
}

// Going to a kept position lays it as it was, with the settings of the last opening on the way
// from the board's position to it; nothing of the tree changes. A position of the opened game
// that the jump passes over ends the jump: undo and redo go one step at a time from there.
TEST_F(OpeningTest, GoingToAPositionLaysItWithTheSettingsOfTheWay)
{
    const TSavedGame saved = SavedElsewhere();
    PlayScript(2);
    const std::size_t replaced = History.Now;
    const TLaid replacedLaid = LaidOf(Board);
    const TGameSettings before = InForce();
    Open(saved);
    const std::size_t opened = History.Now;
    const TLaid openedLaid = LaidOf(Board);
    const std::size_t first = History.Positions.size() - saved.Positions.size();
    const std::vector<TKeptPosition> tree = History.Positions;

    EXPECT_TRUE(GoTo(replaced));
    EXPECT_TRUE(LaidOf(Board) == replacedLaid);
    EXPECT_TRUE(InForce() == before);
    EXPECT_TRUE(GoTo(opened));
    EXPECT_TRUE(LaidOf(Board) == openedLaid);
    EXPECT_TRUE(InForce() == saved.Settings);
    EXPECT_EQ(Undo(), TStepKind::Open);  // the jump still stands
    EXPECT_TRUE(LaidOf(Board) == replacedLaid);
    EXPECT_TRUE(GoTo(first + 1));
    EXPECT_TRUE(TBoardState::Of(Board) == *saved.Positions[1].Board);
    EXPECT_TRUE(InForce() == saved.Settings);
    EXPECT_FALSE(GoTo(opened));
    EXPECT_EQ(Undo(), TStepKind::Move);  // the jump has gone
    EXPECT_TRUE(TBoardState::Of(Board) == *saved.Positions[1].Board);
    EXPECT_TRUE(GoTo(0));
    EXPECT_TRUE(InForce() == before);
    EXPECT_TRUE(History.Positions == tree);
}

// The game kept from the last run goes in one undo behind the first game of this one, as it
// was left, with its own undo steps behind it; its redo steps stay, a variation beside this
// run's game. Moves played in this run before it came in stay in front of it.
TEST_F(OpeningTest, TheKeptGameIsOneUndoBehindTheFirstGame)
{
    TSavedGame kept = SavedElsewhere();
    const TBoardState left = *kept.Positions[kept.Current].Board;
    const TLaid start = LaidOf(Board);
    HumanMove(ScriptedPit(0));
    const TLaid played = LaidOf(Board);

    History.Resume(kept, Board);
    EXPECT_TRUE(LaidOf(Board) == played);
    ASSERT_FALSE(History.CanRedo());
    EXPECT_EQ(Undo(), TStepKind::Move);
    EXPECT_TRUE(LaidOf(Board) == start);
    EXPECT_EQ(History.UndoKind(), TStepKind::NewGame);
    EXPECT_EQ(Undo(), TStepKind::NewGame);
    EXPECT_TRUE(TBoardState::Of(Board) == left);
    for (int step = 1; step >= 0; --step) {
        EXPECT_EQ(Undo(), TStepKind::Move);
        EXPECT_TRUE(TBoardState::Of(Board) == *kept.Positions[step].Board);
    }
    EXPECT_FALSE(History.CanUndo());
    EXPECT_EQ(History.Positions.size(), 6u);  // the kept four, this run's start, the board
    EXPECT_TRUE(*History.Positions[kept.Current + 1].Board == *kept.Positions[kept.Current + 1].Board);
    EXPECT_EQ(History.Positions[kept.Current + 1].Parent, kept.Current);  // the kept game's redo, beside
    EXPECT_EQ(Settings.Values.PlayerNames[0], DefaultPlayerName(0));  // the kept game brings no settings
}

// Every step keeps its move, with its pit, its player and whether the computer chose it:
// replayed by the sowing rule on the counts of the position before it, it leads to the
// position. So across human moves with the computer's answers, the computer's moves after an
// undo, a new game that the computer opens, and an opening.
TEST_F(OpeningTest, TheMoveOfEveryStepLeadsToItsPosition)
{
    Settings.Values.ComputerPlayerDegree = 1;
    PlayScript(4);
    Undo();
    Settings.Values.ComputerPlayerIndex = 0;  // the computer takes over the human's side after the undo
    ComputerTurns();
    Settings.Values.ComputerPlayerIndex = 1;
    PlayScript(2, 4);
    Settings.Values.ComputerPlayerIndex = 0;
    NewGame();
    ComputerTurns();  // the computer opens the new game
    Settings.Values.ComputerPlayerIndex = 1;
    PlayScript(2, 6);
    Open(SavedElsewhere());
    Settings.Values.ComputerPlayerIndex = 0;
    PlayScript(1, 8);

    const TSavedGame game = History.Saved(Board, InForce());
    int human = 0, computer = 0;
    for (std::size_t i = 1; i < game.Positions.size(); ++i) {
        const TKeptPosition& kept = game.Positions[i];
        ASSERT_TRUE(kept.Step.MovesKnown);
        ASSERT_LT(kept.Parent, i);
        TCountPosition replayed = kept.Step.From;
        if (kept.Step.Kind != TStepKind::Move) {
            EXPECT_TRUE(kept.Step.Moves.empty()) << "position " << i;
        } else {
            ASSERT_EQ(kept.Step.Moves.size(), 1u) << "position " << i;
            EXPECT_TRUE(replayed == TCountPosition::Of(*game.Positions[kept.Parent].Board)) << "position " << i;
            const TMove& move = kept.Step.Moves.front();
            EXPECT_EQ(move.Player, replayed.PlayerToMove) << "position " << i;
            EXPECT_GT(replayed.Counts[move.Pit], 0) << "position " << i;
            (move.Computer ? computer : human)++;
            PlayOn(replayed, move.Pit);
        }
        EXPECT_TRUE(replayed == TCountPosition::Of(*kept.Board)) << "the step of position " << i << " leads elsewhere";
    }
    EXPECT_GE(human, 9);
    EXPECT_GE(computer, 6);
}

// The bound keeps the memory flat across games: beyond MaxKeptPositions (the board's own among
// them) the oldest positions go first and the newest undo steps stay, the same in a thousand
// more games; at 100 balls a pit the balls' limit comes first.
TEST_F(HistoryTest, TheHistoryKeepsItsNewestStepsWithinItsBound)
{
    std::vector<TLaid> last;
    for (std::size_t game = 0; game < MaxKeptPositions + 100; ++game) {
        if (game >= MaxKeptPositions + 97)
            last.push_back(LaidOf(Board));
        NewGame();
    }
    EXPECT_EQ(History.Positions.size(), MaxKeptPositions);
    EXPECT_EQ(History.Dropped, 101u);
    for (int game = 2; game >= 0; --game) {
        Undo();
        EXPECT_TRUE(LaidOf(Board) == last[game]) << "the game before the last " << 2 - game;
    }
    for (int game = 0; game < 3; ++game)
        Redo();
    const std::size_t full = History.Bytes();
    EXPECT_LE(full, MaxKeptPositions * 2000);
    for (int game = 0; game < 1000; ++game)
        NewGame();
    EXPECT_EQ(History.Positions.size(), MaxKeptPositions);
    EXPECT_LE(History.Bytes(), full + full / 100);

    Settings.Values.InitialNumOfPieces = MaxPiecesPerPit;
    for (int game = 0; game < 700; ++game)
        NewGame();
    std::size_t balls = 0;
    for (const TKeptPosition& kept : History.Positions)
        balls += kept.Board ? kept.Board->Balls.size() : 12 * MaxPiecesPerPit;
    EXPECT_LE(balls, MaxKeptBalls);
    EXPECT_EQ(History.Positions.size(), MaxKeptBalls / (12 * MaxPiecesPerPit));
    // The balls, and at most the room of MaxKeptPositions positions beside them.
    EXPECT_LE(History.Bytes(),
              MaxKeptBalls * sizeof(TLaidBall) + MaxKeptPositions * (sizeof(TKeptPosition) + sizeof(TBoardState) + 64));
}

// The bound counts every position of the tree, the variations' too, and takes the oldest first
// while the tree stays one: a variation that leaves from the oldest positions goes from its end
// as its turn comes, and one left just now stays while older play goes.
TEST_F(HistoryTest, TheBoundTakesTheOldestOfTheWholeTree)
{
    Settings.Values.ComputerPlayerIndex = -1;
    PlayScript(3);  // root, a1, a2, a3
    const std::shared_ptr<const TBoardState> a1 = History.Positions[1].Board;
    const std::shared_ptr<const TBoardState> a2 = History.Positions[2].Board;
    Undo();
    Undo();
    HumanMove(ScriptedPit(7));  // b2 from a1: a2 and a3 a variation
    const auto has = [this](const std::shared_ptr<const TBoardState>& board) {
        return std::any_of(History.Positions.begin(), History.Positions.end(),
                           [&board](const TKeptPosition& kept) { return kept.Board == board; });
    };
    while (History.Positions.size() < MaxKeptPositions)
        NewGame();
    ASSERT_EQ(History.Dropped, 0u);

    NewGame();
    NewGame();  // the root goes, then a3: a1 has two lines still
    EXPECT_EQ(History.Dropped, 2u);
    EXPECT_TRUE(has(a1) && has(a2));
    EXPECT_EQ(History.Positions[0].Board, a1);
    EXPECT_EQ(History.Positions[0].Parent, NoPosition);
    NewGame();  // a2
    EXPECT_FALSE(has(a2));
    EXPECT_TRUE(has(a1));
    NewGame();  // a1, the root now with one line
    EXPECT_FALSE(has(a1));
    EXPECT_EQ(History.Positions.size(), MaxKeptPositions);

    // Full: a move after undo leaves a line, which stays while the oldest go.
    for (int move = 0; move < 4; ++move)
        HumanMove(ScriptedPit(move));
    Undo();
    Undo();
    const std::shared_ptr<const TBoardState> leftLine = History.Positions[History.Positions[History.Now].Redo].Board;
    HumanMove(ScriptedPit(9));
    for (int game = 0; game < 50; ++game)
        NewGame();
    EXPECT_TRUE(has(leftLine));
    EXPECT_EQ(History.Positions.size(), MaxKeptPositions);
}

// An opened game that alone fills the bound: what is kept stays within it, the oldest going
// first and then the last redo steps, and the board is the opened game's; a game saved from it
// is within the bound too.
TEST_F(OpeningTest, AnOpenedGameOfTheWholeBoundStaysWithinIt)
{
    TMirvelTable other;
    TGameHistory otherHistory;
    other.BindControls(OtherWindow.Controls());
    other.NewGame(6);
    while (otherHistory.Positions.size() < MaxKeptPositions)
        otherHistory.NewGame(other, 6);
    TSavedGame full = otherHistory.Saved(other, InForce());
    ASSERT_EQ(full.Positions.size(), MaxKeptPositions);
    for (const std::size_t current : {full.Positions.size() - 1, std::size_t(0)}) {
        full.Current = current;
        PlayScript(2);
        Open(full);
        EXPECT_TRUE(TBoardState::Of(Board) == *full.Positions[current].Board) << "current " << current;
        EXPECT_EQ(History.Positions.size(), MaxKeptPositions) << "current " << current;
        EXPECT_LE(History.Saved(Board, InForce()).Positions.size(), MaxKeptPositions);
        EXPECT_TRUE(History.CanUndo());
    }
}

} // namespace
