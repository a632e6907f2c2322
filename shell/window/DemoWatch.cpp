#include "DemoWatch.h"

#include "Game.h"

#include <QCoreApplication>
#include <QKeyEvent>

TDemoWatch::TDemoWatch(TGame& game, QObject* parent) : QObject(parent), Game(game) {}

void TDemoWatch::Follow(bool running)
{
    Running = running;
    Listen();
}

void TDemoWatch::Listen()
{
    const bool wanted = Running || StoppingKey != 0 || StoppingButton;
    if (wanted == Installed)
        return;
    if (wanted)
        QCoreApplication::instance()->installEventFilter(this);
    else
        QCoreApplication::instance()->removeEventFilter(this);
    Installed = wanted;
}

// A key comes first as a shortcut's override, then as its press: either stops the demo, taken
// as the override (so that no shortcut acts on it) and held back as the press. The event goes
// to the window first, then to the widget within it: it is taken at the first.
bool TDemoWatch::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress: {
        if (!Running && StoppingKey == 0)
            return false;
        if (Running) {
            StoppingKey = static_cast<QKeyEvent*>(event)->key();
            if (StoppingKey == 0)
                StoppingKey = -1;  // a key Qt does not know is still the one that stopped it
            Game.StopDemo();
        }
        event->accept();
        return true;
    }
    case QEvent::KeyRelease: {
        if (StoppingKey == 0)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!key->isAutoRepeat() && (key->key() == StoppingKey || StoppingKey == -1)) {
            StoppingKey = 0;
            Listen();
        }
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (!Running)
            return StoppingButton;
        StoppingButton = true;
        Game.StopDemo();
        return true;
    case QEvent::MouseButtonRelease:
        if (!StoppingButton)
            return false;
        StoppingButton = false;
        Listen();
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}
