// The list of moves, read from the history: its lines against the moves the board told as it
// played them, through the computer's chains of extra turns, undo and redo, new games and
// openings.
#include "Fakes.h"

#include "MoveList.h"
#include "Play.h"
#include "SavedGame.h"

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

// A whole game against the computer: one line a move, numbered from 1, each as the board told
// it (the mover, the computer or not, the pit, the balls sown, where the last ball went, an
// extra turn), the computer's chains of extra turns among them. Every line of a step shows the
// position where the human chose it; the last line, the board now, is the current one.
TEST_F(MoveListTest, TheLinesAreTheMovesPlayed)
{
    for (int move = 0; !Board.IsGameOver(); ++move)
        HumanMove(move);
    const TMoveList list = List();
    const std::vector<TMoveLine> moves = MovesOf(list);
    ExpectTold(moves, Recorder.Sown);

    int chained = 0;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        EXPECT_EQ(moves[i].Number, static_cast<int>(i) + 1);
        if (i > 0 && moves[i].Computer && moves[i - 1].Computer && moves[i - 1].Again)
            ++chained;
        // A human's move begins a step of its own; the computer's answer belongs to it.
        if (i > 0) {
            EXPECT_EQ(moves[i].Position, moves[i - 1].Position + (moves[i].Computer ? 0 : 1)) << "move " << i;
        }
    }
    EXPECT_GT(chained, 0) << "the computer never played again after an extra turn";
    EXPECT_EQ(moves.front().Position, 0u);

    const TMoveLine& end = list.Lines.back();
    EXPECT_EQ(end.Kind, TMoveLineKind::End);
    EXPECT_EQ(end.Position, History.Positions.size());
    EXPECT_TRUE(end.GameOver);
    EXPECT_EQ(end.Stores[0], Board.Stores[0].Count());
    EXPECT_EQ(end.Stores[1], Board.Stores[1].Count());
    EXPECT_EQ(list.Current, list.Lines.size() - 1);
}

// Undo and redo move the current line and drop nothing; going to a line's position lays the
// board where that move was chosen, and a move played there drops the later lines, as a move
// after an undo does.
TEST_F(MoveListTest, TheListFollowsUndoRedoAndTheMoveAfterThem)
{
    for (int move = 0; move < 6; ++move)
        HumanMove(move);
    const TMoveList played = List();
    Undo();
    Undo();
    const TMoveList undone = List();
    ExpectTold(MovesOf(undone), Recorder.Sown);
    EXPECT_EQ(undone.Now, 4u);
    EXPECT_EQ(undone.Lines[undone.Current].Position, 4u);
    EXPECT_FALSE(undone.Lines[undone.Current].Computer);  // the human's move of that step
    EXPECT_EQ(undone.Lines.back().Position, 6u);          // the board as it was, for redo
    History.Redo(Board);
    EXPECT_EQ(List().Lines[List().Current].Position, 5u);

    // A computer's line shows the position before the human move it answers.
    const std::vector<TMoveLine> moves = MovesOf(played);
    const auto answer = std::find_if(moves.begin(), moves.end(), [](const TMoveLine& line) { return line.Computer; });
    ASSERT_NE(answer, moves.end());
    History.GoTo(Board, answer->Position);
    EXPECT_TRUE(TBoardState::Of(Board) == *History.Positions[answer->Position].Board);
    EXPECT_EQ(Board.PlayerToMove, 0);
    EXPECT_EQ(MovesOf(List()).size(), moves.size());  // nothing dropped yet

    const std::size_t before = static_cast<std::size_t>(
        std::count_if(moves.begin(), moves.end(), [&](const TMoveLine& line) { return line.Position < answer->Position; }));
    Recorder.Sown.resize(before);
    HumanMove(3);
    ExpectTold(MovesOf(List()), Recorder.Sown);
}

// In the middle of a move the board holds balls apart: the line of the board tells the position
// the move leads to. Here the mover's row lies empty after the first of his two balls, though
// the game goes on.
TEST_F(MoveListTest, TheBoardsLineInTheMiddleOfAMoveIsWhereItLeads)
{
    Settings.Values.ComputerPlayerIndex = -1;
    for (int pit = 0; pit < PitCount; ++pit)
        Board.Pits[pit].Fill(pit == 5 ? 2 : pit >= 6 ? 3 : 0);
    HumanMove(5);
    ASSERT_EQ(Board.PlayerToMove, 1);
    Undo();
    TMoveLine during;
    RunToEnd(PlayHumanMove(Board, History, Settings, 5), [&](const TWait&) {
        if (during.Kind != TMoveLineKind::End)
            during = List().Lines.back();
    });
    const TMoveLine after = List().Lines.back();
    ASSERT_EQ(during.Kind, TMoveLineKind::End);
    EXPECT_FALSE(during.GameOver);
    EXPECT_EQ(during.Player, 1);
    EXPECT_EQ(during.Player, after.Player);
    EXPECT_EQ(during.Stores, after.Stores);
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

// "Új játék" is a line of its own, at the position it was chosen from; the new game's moves
// are numbered from 1 again, the computer's opening moves showing that position too. The kept
// game from the last run comes before, its new start a line too.
TEST_F(MoveListTest, ANewGameIsALineAndNumbersItsMovesAgain)
{
    HumanMove(0);
    HumanMove(1);
    const std::size_t firstGame = Recorder.Sown.size();
    Settings.Values.ComputerPlayerIndex = 0;
    History.NewGame(Board, 6);
    ComputerTurns();  // the computer opens the new game
    const std::size_t opening = Recorder.Sown.size() - firstGame;
    ASSERT_GT(opening, 0u);
    HumanMove(2);

    const TMoveList list = List();
    ExpectTold(MovesOf(list), Recorder.Sown);
    const auto newGame = std::find_if(list.Lines.begin(), list.Lines.end(),
                                      [](const TMoveLine& line) { return line.Kind == TMoveLineKind::NewGame; });
    ASSERT_NE(newGame, list.Lines.end());
    EXPECT_EQ(newGame - list.Lines.begin(), static_cast<std::ptrdiff_t>(firstGame));
    EXPECT_EQ(newGame->Position, 2u);
    for (std::size_t i = 1; i <= opening; ++i) {
        EXPECT_EQ(newGame[i].Number, static_cast<int>(i));
        EXPECT_TRUE(newGame[i].Computer);
        EXPECT_EQ(newGame[i].Position, 2u);
    }
    EXPECT_EQ(newGame[opening + 1].Number, static_cast<int>(opening) + 1);
    EXPECT_FALSE(newGame[opening + 1].Computer);
    EXPECT_EQ(newGame[opening + 1].Position, 3u);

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
    EXPECT_EQ(resumed.Lines[resumed.Lines.size() - 2].Kind, TMoveLineKind::NewGame);
}

// An opened game's lines name its own players while the game before it is on the board, and
// the game before it names the ones it had. A game file of version 1 keeps no moves: the
// opened game has no lines, and the moves played after it have no number.
TEST_F(MoveListTest, AnOpenedGameKeepsItsNamesAndAVersionOneGameHasNoLines)
{
    HumanMove(0);
    TSavedGame saved = Saved();
    saved.Settings.Names[0] = "Éva";
    saved.Settings.Names[1] = "Ádám";
    HumanMove(1);
    Open(saved);
    TMoveList list = List();
    ASSERT_EQ(list.Lines[Recorder.Sown.size()].Kind, TMoveLineKind::Open);
    for (int undone = 0; undone < 2; ++undone) {
        EXPECT_EQ(list.Settings[list.Lines.front().Settings].Names[0], "Anna") << "undone " << undone;
        EXPECT_EQ(list.Settings[list.Lines.back().Settings].Names[0], "Éva") << "undone " << undone;
        Undo();
        list = List();
        EXPECT_EQ(Settings.Values.PlayerNames[0], "Anna");
    }

    TSavedGame old = saved;
    for (TKeptPosition& kept : old.Positions) {
        kept.Next.Moves.clear();
        kept.Next.MovesKnown = false;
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
    ASSERT_EQ(list.Lines.size(), 2u);
    EXPECT_EQ(list.Lines[0].Kind, TMoveLineKind::Open);
    EXPECT_EQ(list.Lines[1].Kind, TMoveLineKind::End);
    EXPECT_EQ(list.Current, 1u);

    TPlay play(fresh);
    play.Start(PlayHumanMove(fresh, freshHistory, freshSettings, FirstPit(fresh.PlayerToMove) + 2));
    play.Finish();
    EXPECT_EQ(MovesOf(TMoveList::Of(freshHistory, fresh, TGameSettings::Of(freshSettings.Values))).front().Number, 0);
}

} // namespace
