// While the demo plays, the player's first key, click or command stops it, and does nothing
// else: the key is not played on the board nor taken for a shortcut, and the click opens no
// menu and plays no pit. The watch takes every such event of the program (an event filter
// on the application) from the demo's start until it ends, and after a stop the rest of the
// input that stopped it: the key's release (and its repeats), or the button's.
#pragma once

#include <QObject>

class TGame;

class TDemoWatch : public QObject {
    Q_OBJECT

public:
    explicit TDemoWatch(TGame& game, QObject* parent = nullptr);

    // The demo has begun, or ended (TGame::DemoChanged).
    void Follow(bool running);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Listens while the demo plays, or the input that stopped it is still to end.
    void Listen();

    TGame& Game;
    bool Running = false;
    // The key whose release, or the button whose release, ends the input that stopped it.
    int StoppingKey = 0;
    bool StoppingButton = false;
    bool Installed = false;
};
