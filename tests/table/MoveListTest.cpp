// The list of moves, read from the tree of the history: its lines against the moves the board
// told as it played them, through the computer's chains of extra turns, undo and redo,
// variations, new games and openings, each line laying the position after its move.
#include "Fakes.h"

#include "MoveList.h"
#include "Play.h"
#include "SavedGame.h"
#include "Sowing.h"

#include <optional>

namespace {

class MoveListTest : public TableTest {
protected:
    FakeWindow Window;
    TMirvelTable Board;
    TGameHistory History;
    TGivenSettings Settings;
    FlowRecorder Recorder{&Board};

    void SetUp() override
    {
        TableTest::SetUp();
        Settings.Values.PlayerNames = {"Anna", "Béla"};
        Settings.Values.ComputerPlayerDegree = 1;
        Board.BindControls(Window.Controls());
        Board.NewGame(6);
    }

    // The list of the board's history, with the settings the game is played by now.
    TMoveList List() const { return TMoveList::Of(History, Board, TGameSettings::Of(Settings.Values)); }
    // The history's steps as the controller takes them, the settings of an opening applied.
    void Undo()
    {
        if (const std::optional<TGameSettings> settings = History.Undo(Board).Settings)
            settings->ApplyTo(Settings.Values);
    }
    void Open(const TSavedGame& game)
    {
        History.Open(Board, game, TGameSettings::Of(Settings.Values));
        game.Settings.ApplyTo(Settings.Values);
    }
    TSavedGame Saved() const { return History.Saved(Board, TGameSettings::Of(Settings.Values)); }

    // The human plays the first pit of his row that holds balls, counted from a place that
    // turns with the move's number; the computer answers; all of it at once.
    void HumanMove(int move)
    {
        const int first = FirstPit(Board.PlayerToMove);
        int pit = first + move % 6;
        while (Board.Pits[pit].Count() == 0)
            pit = pit == first + 5 ? first : pit + 1;
        TPlay play(Board);
        play.Start(PlayHumanMove(Board, History, Settings, pit));
        play.Finish();
    }

    void ComputerTurns() { RunToEnd(PlayComputerTurns(Board, History, Settings)); }

    // The lines of the moves, in order.
    static std::vector<TMoveLine> MovesOf(const TMoveList& list)
    {
        std::vector<TMoveLine> moves;
        for (const TMoveLine& line : list.Lines)
            if (line.Kind == TMoveLineKind::Move)
                moves.push_back(line);
        return moves;
    }

    // Each line of a move says what the board told of it as it was sown.
    static void ExpectTold(const std::vector<TMoveLine>& lines, const std::vector<TMoveRecord>& told)
    {
        ASSERT_EQ(lines.size(), told.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const TMoveRecord seen{lines[i].Player, lines[i].Pit, lines[i].Balls, lines[i].Computer, lines[i].LastField,
                                   lines[i].Again};
            EXPECT_TRUE(seen == told[i]) << "move " << i;
        }
    }
};

// The counts of a kept position, or of the board where it is the board's own.
TCountPosition CountsAt(const TGameHistory& history, const TMirvelTable& board, std::size_t position)
{
    const TKeptPosition& kept = history.Positions[position];
    return kept.Board ? TCountPosition::Of(*kept.Board) : TCountPosition::Of(TBoardState::Of(board));
}

// A whole game against the computer: the game's first line, then one line a move, numbered
// from 1, each as the board told it (the mover, the computer or not, the pit, the balls sown,
// where the last ball went, an extra turn), the computer's chains of extra turns among them.
// Each line stands for the position after its move; the last, which ends the game, is the
// board's and tells the result.
TEST_F(MoveListTest, TheLinesAreTheMovesPlayed)
{
    for (int move = 0; !Board.IsGameOver(); ++move)
        HumanMove(move);
    const TMoveList list = List();
    const std::vector<TMoveLine> moves = MovesOf(list);
    ExpectTold(moves, Recorder.Sown);
    ASSERT_EQ(list.Lines.size(), moves.size() + 1);
    EXPECT_EQ(list.Lines.front().Kind, TMoveLineKind::NewGame);
    EXPECT_EQ(list.Lines.front().Position, 0u);

    int chained = 0;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        EXPECT_EQ(moves[i].Number, static_cast<int>(i) + 1);
        EXPECT_EQ(moves[i].Position, i + 1);
        EXPECT_EQ(moves[i].Depth, 0);
        EXPECT_FALSE(moves[i].ToRedo);
        if (i > 0 && moves[i].Computer && moves[i - 1].Computer && moves[i - 1].Again)
            ++chained;
        EXPECT_EQ(moves[i].GameOver, i + 1 == moves.size()) << "move " << i;
    }
    EXPECT_GT(chained, 0) << "the computer never played again after an extra turn";
    EXPECT_EQ(moves.back().Stores[0], Board.Stores[0].Count());
    EXPECT_EQ(moves.back().Stores[1], Board.Stores[1].Count());
    EXPECT_EQ(list.Current, list.Lines.size() - 1);
    EXPECT_TRUE(list.IsCurrent(list.Lines.back()));
}

// Each line lays the position after its move: the counts its move leads to, the computer's
// answer and its opening of a new game too; the game's first line that game's first position.
// Laying them changes nothing of the history.
TEST_F(MoveListTest, EachLineLaysThePositionAfterItsMove)
{
    HumanMove(0);
    HumanMove(1);
    Settings.Values.ComputerPlayerIndex = 0;
    History.NewGame(Board, 6);
    ComputerTurns();  // the computer opens the new game
    Settings.Values.ComputerPlayerIndex = 1;
    HumanMove(2);
    const std::vector<TKeptPosition> tree = History.Positions;
    const TMoveList list = List();
    int computers = 0;
    for (const TMoveLine& line : list.Lines) {
        History.GoTo(Board, line.Position);
        TCountPosition expected;
        if (line.Kind == TMoveLineKind::Move) {
            expected = History.Positions[line.Position].Step.From;
            PlayOn(expected, line.Pit);
            computers += line.Computer;
        } else {
            ASSERT_EQ(line.Kind, TMoveLineKind::NewGame);
            expected.Counts.fill(6);
            expected.Counts[StoreField(0)] = expected.Counts[StoreField(1)] = 0;
        }
        EXPECT_TRUE(TCountPosition::Of(TBoardState::Of(Board)) == expected) << "the line of position " << line.Position;
    }
    EXPECT_GE(computers, 3);
    EXPECT_EQ(History.Positions.size(), tree.size());
    for (std::size_t i = 0; i < tree.size(); ++i) {
        EXPECT_EQ(History.Positions[i].Parent, tree[i].Parent);
        EXPECT_EQ(History.Positions[i].Redo, tree[i].Redo);
        EXPECT_TRUE(History.Positions[i].Step == tree[i].Step);
    }
}

// Undo and redo move the board's line and drop nothing: the lines after it on its line are the
// ones redo would bring.
TEST_F(MoveListTest, TheLinesAfterTheBoardsAreToBeRedone)
{
    for (int move = 0; move < 6; ++move)
        HumanMove(move);
    const std::size_t lines = List().Lines.size();
    Undo();
    Undo();
    const TMoveList undone = List();
    ExpectTold(MovesOf(undone), Recorder.Sown);
    ASSERT_EQ(undone.Lines.size(), lines);
    const TMoveLine& current = undone.Lines[undone.Current];
    EXPECT_EQ(current.Position, History.Now);
    EXPECT_TRUE(TCountPosition::Of(TBoardState::Of(Board)) == CountsAt(History, Board, current.Position));
    for (std::size_t i = 0; i < undone.Lines.size(); ++i)
        EXPECT_EQ(undone.Lines[i].ToRedo, i > undone.Current) << "line " << i;
    History.Redo(Board);
    const TMoveList redone = List();
    EXPECT_GT(redone.Current, undone.Current);
    EXPECT_FALSE(redone.Lines[redone.Current].ToRedo);
    EXPECT_TRUE(redone.Lines[redone.Current + 1].ToRedo);
}

// A move after an undo begins a variation: the list shows the line played, and the line that
// was there right under the line of the position it leaves from, one level deeper, its first
// line marked; each of its lines still lays its position. The variation's lines are those it
// had, the moves as they were told.
TEST_F(MoveListTest, AVariationIsShownUnderTheMoveItLeavesFrom)
{
    for (int move = 0; move < 4; ++move)
        HumanMove(move);
    Undo();
    Undo();
    const std::size_t fork = History.Now;
    const std::vector<TMoveRecord> told = Recorder.Sown;
    const TMoveList before = List();
    HumanMove(5);

    const TMoveList list = List();
    const auto forkLine = std::find_if(list.Lines.begin(), list.Lines.end(),
                                       [&](const TMoveLine& line) { return line.Position == fork && line.Last; });
    ASSERT_NE(forkLine, list.Lines.end());
    const std::size_t first = static_cast<std::size_t>(forkLine - list.Lines.begin()) + 1;
    // The old line's lines, under the fork, as they were.
    std::size_t end = first;
    while (end < list.Lines.size() && list.Lines[end].Depth == 1)
        ++end;
    const std::size_t left = before.Lines.size() - (before.Current + 1);
    ASSERT_EQ(end - first, left);
    EXPECT_TRUE(list.Lines[first].Variation);
    for (std::size_t i = first; i < end; ++i) {
        const TMoveLine& was = before.Lines[before.Current + 1 + (i - first)];
        EXPECT_EQ(list.Lines[i].Position, was.Position);
        EXPECT_EQ(list.Lines[i].Pit, was.Pit);
        EXPECT_EQ(list.Lines[i].Variation, i == first);
        EXPECT_FALSE(list.Lines[i].ToRedo);
    }
    // Then the line played goes on, at the top level, to the board's line.
    ASSERT_LT(end, list.Lines.size());
    for (std::size_t i = end; i < list.Lines.size(); ++i)
        EXPECT_EQ(list.Lines[i].Depth, 0);
    EXPECT_EQ(list.Current, list.Lines.size() - 1);
    ExpectTold(std::vector<TMoveLine>(list.Lines.begin() + 1, list.Lines.begin() + static_cast<std::ptrdiff_t>(end)),
               std::vector<TMoveRecord>(told.begin(), told.begin() + static_cast<std::ptrdiff_t>(end - 1)));

    // Laid from the list, a variation's line is the board's.
    History.GoTo(Board, list.Lines[end - 1].Position);
    const TMoveList laid = List();
    EXPECT_EQ(laid.Current, end - 1);
    EXPECT_EQ(laid.Lines.size(), list.Lines.size());
}

// In the middle of a move the board holds balls apart: the board's line tells where the move
// leads. Here the mover's row lies empty after the first of his two balls, though the game goes
// on.
TEST_F(MoveListTest, TheBoardsLineInTheMiddleOfAMoveIsWhereItLeads)
{
    Settings.Values.ComputerPlayerIndex = -1;
    for (int pit = 0; pit < PitCount; ++pit)
        Board.Pits[pit].Fill(pit == 5 ? 2 : pit >= 6 ? 3 : 0);
    HumanMove(5);
    ASSERT_EQ(Board.PlayerToMove, 1);
    Undo();
    std::optional<TMoveLine> during;
    RunToEnd(PlayHumanMove(Board, History, Settings, 5), [&](const TWait&) {
        if (!during) {
            const TMoveList list = List();
            during = list.Lines[list.Current];
        }
    });
    const TMoveList list = List();
    const TMoveLine after = list.Lines[list.Current];
    ASSERT_TRUE(during);
    EXPECT_EQ(during->Kind, TMoveLineKind::Move);
    EXPECT_FALSE(during->GameOver);
    EXPECT_EQ(during->Position, after.Position);
    EXPECT_EQ(during->Stores, after.Stores);
}

// A new game that player 1 begins: the computer playing him opens it, and the lines read its
// moves, and the human's after them, from that start.
TEST_F(MoveListTest, ANewGameBegunByPlayer1IsReadFromItsStart)
{
    HumanMove(0);
    const std::size_t before = Recorder.Sown.size();
    History.NewGame(Board, 6, 1);
    EXPECT_EQ(Board.PlayerToMove, 1);
    Settings.Values.ComputerPlayerIndex = 1;
    ComputerTurns();
    ASSERT_GT(Recorder.Sown.size(), before);
    EXPECT_EQ(Recorder.Sown[before].Player, 1);
    HumanMove(1);

    const std::vector<TMoveLine> moves = MovesOf(List());
    ExpectTold(moves, Recorder.Sown);
    EXPECT_EQ(moves[before].Player, 1);
    EXPECT_TRUE(moves[before].Computer);
}

// "Új játék" is the first line of its game, the new game's first position; the new game's
// moves are numbered from 1 again, the computer's opening moves among them. The kept game from
// the last run comes before, its new start a line too.
TEST_F(MoveListTest, ANewGameIsALineAndNumbersItsMovesAgain)
{
    HumanMove(0);
    HumanMove(1);
    const std::size_t firstGame = Recorder.Sown.size();
    Settings.Values.ComputerPlayerIndex = 0;
    History.NewGame(Board, 6);
    const std::size_t start = History.Now;
    ComputerTurns();  // the computer opens the new game
    const std::size_t opening = Recorder.Sown.size() - firstGame;
    ASSERT_GT(opening, 0u);
    HumanMove(2);

    const TMoveList list = List();
    ExpectTold(MovesOf(list), Recorder.Sown);
    const auto newGame = std::find_if(list.Lines.begin() + 1, list.Lines.end(),
                                      [](const TMoveLine& line) { return line.Kind == TMoveLineKind::NewGame; });
    ASSERT_NE(newGame, list.Lines.end());
    EXPECT_EQ(newGame - list.Lines.begin(), static_cast<std::ptrdiff_t>(firstGame) + 1);
    EXPECT_EQ(newGame->Position, start);
    for (std::size_t i = 1; i <= opening; ++i) {
        EXPECT_EQ(newGame[i].Number, static_cast<int>(i));
        EXPECT_TRUE(newGame[i].Computer);
        EXPECT_EQ(newGame[i].Position, start + i);
    }
    EXPECT_EQ(newGame[opening + 1].Number, static_cast<int>(opening) + 1);
    EXPECT_FALSE(newGame[opening + 1].Computer);

    // The last run's game goes in before it all.
    TSavedGame kept = Saved();
    TMirvelTable next;
    TGameHistory nextHistory;
    FakeWindow nextWindow;
    next.BindControls(nextWindow.Controls());
    next.NewGame(6);
    nextHistory.Resume(kept, next);
    const TMoveList resumed = TMoveList::Of(nextHistory, next, TGameSettings::Of(Settings.Values));
    EXPECT_EQ(MovesOf(resumed).size(), Recorder.Sown.size());
    EXPECT_EQ(resumed.Lines.back().Kind, TMoveLineKind::NewGame);
    EXPECT_TRUE(resumed.IsCurrent(resumed.Lines.back()));
}

// An opened game's lines name its own players while the game before it is on the board, and
// the game before it names the ones it had. A game file of version 1 keeps no moves: each of
// the opened game's positions has one line that says so, and the moves played after it have
// no number.
TEST_F(MoveListTest, AnOpenedGameKeepsItsNamesAndAVersionOneGameSaysItsMovesAreUnknown)
{
    HumanMove(0);
    TSavedGame saved = Saved();
    saved.Settings.Names[0] = "Éva";
    saved.Settings.Names[1] = "Ádám";
    HumanMove(1);
    Open(saved);
    TMoveList list = List();
    ASSERT_EQ(list.Lines[Recorder.Sown.size() + 1].Kind, TMoveLineKind::Open);
    for (int undone = 0; undone < 2; ++undone) {
        EXPECT_EQ(list.Settings[list.Lines.front().Settings].Names[0], "Anna") << "undone " << undone;
        EXPECT_EQ(list.Settings[list.Lines.back().Settings].Names[0], "Éva") << "undone " << undone;
        Undo();
        list = List();
        EXPECT_EQ(Settings.Values.PlayerNames[0], "Anna");
    }

    TSavedGame old = saved;
    for (TKeptPosition& kept : old.Positions) {
        kept.Step.Moves.clear();
        kept.Step.MovesKnown = false;
    }
    TMirvelTable fresh;
    TGameHistory freshHistory;
    TGivenSettings freshSettings;
    FakeWindow freshWindow;
    fresh.BindControls(freshWindow.Controls());
    fresh.NewGame(6);
    freshHistory.Open(fresh, old, TGameSettings::Of(freshSettings.Values));
    old.Settings.ApplyTo(freshSettings.Values);
    list = TMoveList::Of(freshHistory, fresh, TGameSettings::Of(freshSettings.Values));
    ASSERT_EQ(list.Lines.size(), 1 + old.Positions.size());
    EXPECT_EQ(list.Lines[1].Kind, TMoveLineKind::Open);
    for (std::size_t i = 2; i < list.Lines.size(); ++i)
        EXPECT_EQ(list.Lines[i].Kind, TMoveLineKind::Unknown);
    EXPECT_TRUE(list.IsCurrent(list.Lines[list.Current]));
    EXPECT_EQ(list.Lines[list.Current].Position, freshHistory.Now);

    TPlay play(fresh);
    play.Start(PlayHumanMove(fresh, freshHistory, freshSettings, FirstPit(fresh.PlayerToMove) + 2));
    play.Finish();
    EXPECT_EQ(MovesOf(TMoveList::Of(freshHistory, fresh, TGameSettings::Of(freshSettings.Values))).front().Number, 0);
}

} // namespace
