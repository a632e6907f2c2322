#include "BoardKeys.h"

#include "BoardAccessibility.h"
#include "BoardMarks.h"
#include "Game.h"
#include "PaintBox.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <algorithm>

TBoardKeys::TBoardKeys(TGame& game, const TBoardBoxes& boxes, QWidget* board, TBoardMarks& marks)
    : Game(game), Boxes(boxes), Board(board), BoardMarks(marks)
{
    Board->setFocusPolicy(Qt::StrongFocus);
    Board->installEventFilter(this);
    MakeAccessibleBoard(Board);
    // A field whose count has changed tells screen readers so. A press of a mouse button on a
    // field is watched for, as on the board.
    connect(&Game, &TGame::FieldChanged, this, [this](int field) {
        DescribeField(Game.Board, Game.Settings().PlayerNames, field, Boxes.Field(field));
    });
    for (TPaintBoxWidget* box : Boxes.Fields)
        box->installEventFilter(this);
    Board->setFocus(Qt::OtherFocusReason);
    Settle();
}

bool TBoardKeys::Marks(const TPaintBoxWidget* box) const
{
    return KeyboardUsed && Current() >= 0 && box == Boxes.Pit(CurrentPit) && GivesKeys(QApplication::focusWidget());
}

bool TBoardKeys::GivesKeys(const QWidget* widget) const
{
    if (!widget || widget == Board)
        return widget != nullptr;
    if (!Window || !Window->isAncestorOf(widget))
        return false;
    return !qobject_cast<const QAbstractButton*>(widget) && !qobject_cast<const QLineEdit*>(widget) &&
           !qobject_cast<const QAbstractSpinBox*>(widget) && !qobject_cast<const QComboBox*>(widget) &&
           !qobject_cast<const QTextEdit*>(widget) && !qobject_cast<const QPlainTextEdit*>(widget) &&
           !qobject_cast<const QMenuBar*>(widget) && !qobject_cast<const QMenu*>(widget);
}

// A widget of the window that comes to have the focus is watched for the board's keys; the
// mark is drawn, or not, as the focus comes or goes.
void TBoardKeys::TakeKeysWithin(QWidget* window)
{
    Window = window;
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && now != Board && GivesKeys(now))
            now->installEventFilter(this);
        ShowMark();
    });
}

TPaintBoxWidget* TBoardKeys::PlayableBox(int pit) const
{
    TPaintBoxWidget* box = Boxes.Pit(pit);
    if (!box || !box->isEnabled() || OwnerOf(pit) != Game.Board.PlayerToMove)
        return nullptr;
    return box;
}

std::vector<int> TBoardKeys::PlayablePitsOnScreen() const
{
    std::vector<int> pits;
    const int player = Game.Board.PlayerToMove;
    for (int pit = FirstPit(player); pit <= LastPit(player); ++pit)
        if (PlayableBox(pit))
            pits.push_back(pit);
    std::sort(pits.begin(), pits.end(), [this](int a, int b) {
        return Boxes.Pit(a)->geometry().center().x() < Boxes.Pit(b)->geometry().center().x();
    });
    return pits;
}

void TBoardKeys::Settle()
{
    DescribeBoard(Game.Board, Game.Settings().PlayerNames, Boxes);
    const int player = Game.Board.PlayerToMove;
    if (!Game.HumanMayPlay()) {
        SetCurrent(CurrentPit, false);
        return;
    }
    if (PlayableBox(CurrentPit)) {
        SetCurrent(CurrentPit, true);
        return;
    }
    // On in sowing order from the pit played, in the same row; from the row's first pit when
    // the row is another player's. When no pit can be played there is no mark.
    const int first = FirstPit(player);
    const int from = CurrentPit >= 0 && OwnerOf(CurrentPit) == player ? CurrentPit - first + 1 : 0;
    for (int step = 0; step < PitsPerRow; ++step) {
        const int pit = first + (from + step) % PitsPerRow;
        if (PlayableBox(pit)) {
            SetCurrent(pit, true);
            return;
        }
    }
    SetCurrent(CurrentPit, false);
}

void TBoardKeys::Hint(int pit)
{
    for (int each = 0; each < PitCount; ++each)
        if (TPaintBoxWidget* box = Boxes.Pit(each)) {
            box->Hinted = each == pit;
            box->HintReason = each == pit ? Game.HintReason : THintReason{};
        }
    DescribeBoard(Game.Board, Game.Settings().PlayerNames, Boxes);
    if (PlayableBox(pit) && Game.HumanMayPlay()) {
        SetCurrent(pit, true);
        AnnounceCurrentItem(Board);
    }
}

void TBoardKeys::SetCurrent(int pit, bool shown)
{
    const int before = Current();
    CurrentPit = pit;
    Shown = shown && pit >= 0;
    const int now = Current();
    if (now == before)
        return;
    ShowMark();
    SetCurrentItem(Board, Boxes.Pit(now));
}

void TBoardKeys::UseKeyboard(bool used)
{
    if (used == KeyboardUsed)
        return;
    KeyboardUsed = used;
    ShowMark();
}

// Qt has made the board the focus widget, or another one, before it tells the board so: the
// focus seen here is the one being told.
void TBoardKeys::ShowMark()
{
    BoardMarks.MarkFocus(KeyboardUsed && GivesKeys(QApplication::focusWidget()) ? Current() : -1);
}

bool TBoardKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyRelease) {
        const auto* release = static_cast<QKeyEvent*>(event);
        ReleasedKey = release->key();
        ReleasedAt = release->timestamp();
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        UseKeyboard(false);
        return false;
    }
    if (watched != Board) {
        // Another widget of the window with the focus: the board's keys are the board's.
        if (event->type() == QEvent::KeyPress && watched == QApplication::focusWidget() && GivesKeys(QApplication::focusWidget()))
            return KeyPressed(*static_cast<QKeyEvent*>(event));
        return false;
    }
    switch (event->type()) {
    case QEvent::KeyPress:
        return KeyPressed(*static_cast<QKeyEvent*>(event));
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        // The mark shows only while the board, or a widget that gives it its keys, has the
        // focus; Tab to the board is the keyboard.
        ShowMark();
        if (event->type() == QEvent::FocusIn) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
                UseKeyboard(true);
            // After Qt has told that the board has the focus: then that its item has it.
            QMetaObject::invokeMethod(this, [this] { AnnounceCurrentItem(Board); }, Qt::QueuedConnection);
        }
        return false;
    default:
        return false;
    }
}

bool TBoardKeys::KeyPressed(const QKeyEvent& key)
{
    // The digits of the keypad too; with Ctrl, Alt or Shift a key is another command.
    if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    const int digit = key.key() >= Qt::Key_1 && key.key() <= Qt::Key_6 ? key.key() - Qt::Key_0 : 0;
    const bool mark = key.key() == Qt::Key_Left || key.key() == Qt::Key_Right;
    const bool play = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter || key.key() == Qt::Key_Space;
    if (!digit && !mark && !play)
        return false;
    UseKeyboard(true);
    Settle();
    if (!mark && IsRepeat(key))
        return true;  // a key held down plays once
    if (Current() < 0) {
        // A flow runs or the computer is to move: the key is dropped.
        if (digit)
            emit Refused(PitOfDigit(Game.Board.PlayerToMove, digit));
        return true;
    }
    if (digit)
        Play(PitOfDigit(Game.Board.PlayerToMove, digit));
    else if (mark)
        MoveMark(key.key() == Qt::Key_Left ? -1 : 1);
    else
        Play(Current());
    return true;
}

// The X server repeats a key held down as a release and a press, both with the time stamp of
// the repeat. Qt marks the pair as a repeat only when it finds the press already read while it
// handles the release; on a busy machine the press may come a read later, and then both look
// like a key let go and pressed again. A press of the key just let go, at the same millisecond,
// is no hand's (Qt's own test is the same): it is a repeat too. Events made up without a time
// stamp (0) are never taken for one.
bool TBoardKeys::IsRepeat(const QKeyEvent& press) const
{
    return press.isAutoRepeat() || (press.timestamp() != 0 && press.key() == ReleasedKey && press.timestamp() == ReleasedAt);
}

void TBoardKeys::Play(int pit)
{
    if (!PlayableBox(pit)) {
        emit Refused(pit);  // an empty pit
        return;
    }
    SetCurrent(pit, true);
    Game.PlayPit(pit);
}

void TBoardKeys::MoveMark(int step)
{
    const std::vector<int> pits = PlayablePitsOnScreen();
    const auto at = std::find(pits.begin(), pits.end(), Current());
    if (at == pits.end())
        return;
    // It stops at either end of the row.
    const auto index = std::clamp<std::ptrdiff_t>((at - pits.begin()) + step, 0, std::ssize(pits) - 1);
    SetCurrent(pits[index], true);
}
