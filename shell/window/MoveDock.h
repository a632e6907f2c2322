// "Lépések": the list of moves in a panel beside the board, one line a position (MoveList.h):
// the line played, each variation under the line of the position it leaves from, indented and
// its first line marked ("↳"), the lines that redo would bring greyed, the board's line in
// bold. Choosing a line (a click, or Up, Down, Home, End, Page Up and Page Down in the list)
// lays the position after its move on the board; the history stays as it is. The game ignores
// that while a move runs, and the list then shows the board's line again. The list follows the
// history: after every move, undo, redo, new or opened game. The screen reader reads each line,
// a variation's lines and the lines to be redone said so, and is told which is on the board.
//
// A QListView, not a tree view: every line is one Up or Down from the next, a variation is
// never folded away, and the keys stay the six above (a tree view takes Left and Right to fold
// and unfold, and those are the board's). The list takes no other key: a digit, Enter, Space,
// Left and Right go to the board (TBoardKeys), and typing searches nothing.
//
// With "Elemzés" the game's analysis (Analysis.h) rates the moves of the game on the board
// (AnalysedGame.h) as the list follows it: each line of a move rated is marked with its grade
// (GradeMark.h), its tooltip and what the screen reader hears say what it lost and the better
// move (AnalysisWords.h), and the picture of the game (AnalysisChart.h) lies under the list, a
// click on a point choosing its line.
#pragma once

#include "AnalysedGame.h"
#include "MoveList.h"

#include <QDockWidget>

class QListView;
class QSplitter;
class TAnalysisChart;
class TGame;
class TMoveListModel;

class TMoveDock : public QDockWidget {
    Q_OBJECT

public:
    // The panel's width beside the board, in window pixels: room for a line of about 45
    // characters; longer lines wrap.
    static constexpr int Width = 340;
    // A variation's lines stand this many window pixels further in than the line they leave,
    // up to MaxIndentDepth levels; deeper ones stand as far in as those.
    static constexpr int Indent = 16;
    static constexpr int MaxIndentDepth = 8;

    TMoveDock(TGame& game, QWidget* parent);

    QListView* View;
    // The picture of the game under the list; hidden unless "Elemzés" is on.
    TAnalysisChart* Chart;

    // Reads the list again from the game's history, while the panel is shown.
    void Follow();
    const TMoveList& List() const;
    // "Elemzés": the moves rated and marked, the picture shown; or neither, and nothing rated.
    void ShowAnalysis(bool shown);
    bool AnalysisShown() const { return Analysing; }
    // The game the picture shows.
    const TAnalysedGame& PicturedGame() const { return Pictured; }

signals:
    // The panel's own button asks to close it; the window turns the switch off.
    void CloseAsked();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The line of the row is chosen.
    void Choose(int row);
    // The panel's title and the list's name in the interface's language.
    void NameDock();
    // The row that stands for the board now: the one chosen, while its position is the
    // board's, or else the first line of the board's step.
    void ShowCurrentRow(int chosen);

    // The ratings that have come: the lines' marks and the picture follow them.
    void ShowRatings();

    TGame& Game;
    TMoveListModel* Model;
    QSplitter* Room;  // the list over the picture
    bool Following = false;  // the rows change from here, not by the player's choice
    bool Analysing = false;
    TAnalysedGame Pictured;
};
