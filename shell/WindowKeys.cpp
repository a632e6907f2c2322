#include "WindowKeys.h"

#include "Main.h"
#include "Mnemonics.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QShortcut>

void AddWindowKeys(TMainForm& window)
{
    ShowMnemonicsWithAlt();

    window.Form.NewGameMenuItem->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_N), QKeySequence(Qt::Key_F2)});

    // From any of the game's windows that is not behind a dialog.
    auto* quit = new QAction(QStringLiteral("Kilépés"), &window);
    quit->setObjectName(QStringLiteral("QuitAction"));
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    quit->setShortcutContext(Qt::ApplicationShortcut);
    QObject::connect(quit, &QAction::triggered, &window, &QWidget::close);
    window.addAction(quit);

    auto* menuBar = new QShortcut(QKeySequence(Qt::Key_F10), &window);
    QObject::connect(menuBar, &QShortcut::activated, &window, [&window] { ToggleMenuBarKeyboard(&window); });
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
