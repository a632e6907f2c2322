// The board played from the keyboard.
//
//   1 .. 6         the pit of that number in the row of the player to move, counted in sowing
//                  order (1 is the first pit of his row); a digit for an empty pit does nothing
//   Left, Right    move the focus mark over his pits that can be played, as the screen shows
//                  them: Left is to the left on the screen, in either row
//   Enter, Space   play the marked pit
//
// The keys play as clicks do, through the game's commands: while a flow runs, or while the
// computer is to move, they are ignored and not kept for later. A key held down plays once:
// what the keyboard repeats of it is ignored, but for Left and Right, which go on along the row. The board takes the keyboard focus. The mark is on a pit
// the player to move can play, and is the board's current item for screen readers
// (BoardAccessibility.h). It is drawn while the board has the focus and the player uses the
// keyboard: from his first key on the board (or Tab to it) until he presses a mouse button
// on it, so that the board looks as ever to one who plays with the mouse. The board's marks
// draw it (BoardMarks.h), round the pit's hollow.
//
// After a move the mark stays on its pit when that pit can still be played; otherwise it goes
// on, in sowing order, to the next pit of the same player that can, or to the first such pit of
// the other player when the turn has passed.
//
// The board's keys reach it wherever the focus is in its window (TakeKeysWithin): in the list
// of moves, say, they play as on the board, and the mark shows there too; only a widget that
// takes such keys for its own keeps them (a button, a text field, the menu bar and its
// menus).
#pragma once

#include "BoardBoxes.h"

#include <QObject>

#include <vector>

class QKeyEvent;
class QWidget;
class TBoardMarks;
class TGame;
class TPaintBoxWidget;

class TBoardKeys : public QObject {
    Q_OBJECT

public:
    // Takes the keys of the board widget, which holds the boxes, and makes it focusable and
    // accessible; the keys play on the game, and the mark is drawn by the board's marks.
    TBoardKeys(TGame& game, const TBoardBoxes& boxes, QWidget* board, TBoardMarks& marks);

    // The marked pit; -1 while there is none (a flow runs, the computer is to move, or the
    // player to move can play nothing).
    int Current() const { return Shown ? CurrentPit : -1; }
    // The box shows the mark now: it is the marked pit's, the board has the keyboard focus,
    // and the keyboard is in use.
    bool Marks(const TPaintBoxWidget* box) const;
    // The pits the player to move can play, from left to right on the screen.
    std::vector<int> PlayablePitsOnScreen() const;

    // A flow has started or ended, or the board has changed otherwise: puts the mark where it
    // belongs now, and the fields' texts for screen readers.
    void Settle();
    // The hint names the pit (-1: the hint is gone): the reader hears it in the pit's name, and
    // the mark goes to it, so that Enter plays it.
    void Hint(int pit);
    // The board's keys are taken from whatever widget of the window has the focus, but for
    // those that take them for their own.
    void TakeKeysWithin(QWidget* window);

signals:
    // A digit named the pit, which was not played (it is empty, or nothing may be played now).
    void Refused(int pit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether the key is one of the board's; plays it if the board takes keys now.
    bool KeyPressed(const QKeyEvent& key);
    // Whether the press is the keyboard's repeat of a key held down.
    bool IsRepeat(const QKeyEvent& press) const;
    // The pit's box when the pit can be played now, otherwise null.
    TPaintBoxWidget* PlayableBox(int pit) const;
    void Play(int pit);
    void MoveMark(int step);
    void SetCurrent(int pit, bool shown);
    // The keyboard is in use, or the mouse is again: the mark is drawn, or not.
    void UseKeyboard(bool used);
    // Has the board's marks draw the mark where it shows now, or nowhere.
    void ShowMark();
    // The widget has the focus and gives the board its keys: the board itself, or another of
    // its window's that does not take them for its own.
    bool GivesKeys(const QWidget* widget) const;

    TGame& Game;
    const TBoardBoxes& Boxes;
    QWidget* Board;
    TBoardMarks& BoardMarks;
    // The window whose widgets give the board its keys; null for the board alone.
    QWidget* Window = nullptr;
    // The pit of the mark; kept while it is not shown, so that it goes on from there.
    int CurrentPit = -1;
    bool Shown = false;
    bool KeyboardUsed = false;
    // The last key let go, and when: a key held down comes again as a release and a press of
    // one time stamp (see IsRepeat).
    int ReleasedKey = 0;
    quint64 ReleasedAt = 0;
};
