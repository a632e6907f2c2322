#include "WindowKeys.h"

#include "Mnemonics.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QShortcut>

namespace {

// Qt's menu bar can keep the keyboard with no entry chosen: after the letter of another menu
// pressed while it had the keyboard, it takes itself for the widget to give the keyboard back
// to when it is left. A key it is left with so gives the keyboard back to the board.
class TMenuBarKeyboard : public QObject {
public:
    TMenuBarKeyboard(QMenuBar* bar, QWidget* board) : QObject(bar), Bar(bar), Board(board)
    {
        bar->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyRelease && Bar->hasFocus() && !Bar->activeAction() &&
            !QApplication::activePopupWidget())
            Board->setFocus(Qt::MenuBarFocusReason);
        return false;
    }

private:
    QMenuBar* Bar;
    QWidget* Board;
};

} // namespace

void AddWindowKeys(QWidget* window, QMenuBar* bar, QAction* newGame, QWidget* board)
{
    ShowMnemonicsWithAlt();

    newGame->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_N), QKeySequence(Qt::Key_F2)});

    auto* menuBar = new QShortcut(QKeySequence(Qt::Key_F10), window);
    QObject::connect(menuBar, &QShortcut::activated, window, [window] { ToggleMenuBarKeyboard(window); });
    new TMenuBarKeyboard(bar, board);
}

// The menu bar watches its window for Alt: the key going down comes as a shortcut override,
// its release as a key release. (For the Alt key itself a key event reports the modifiers as
// they are after it: Alt on the press, none on the release.)
void ToggleMenuBarKeyboard(QWidget* window)
{
    QKeyEvent press(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
    QCoreApplication::sendEvent(window, &release);
}
