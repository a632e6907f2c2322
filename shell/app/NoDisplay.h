// Without a display the window system cannot start, and Qt ends the process at once with a
// text of its own, in English (abort, exit status 134). The player reads one line in the interface's
// language instead, naming the display that was tried, and the program ends with exit status 1.
#pragma once

#include <QByteArray>

// Made before the application object, dropped once it stands. In between, Qt's messages are
// held back; a fatal one (no window system could be started) is replaced by that line and
// ends the program, and otherwise the messages held back are written as they came, when it
// is dropped.
class TDisplayWatch {
public:
    TDisplayWatch(int argc, char* argv[]);
    ~TDisplayWatch();
    TDisplayWatch(const TDisplayWatch&) = delete;
    TDisplayWatch& operator=(const TDisplayWatch&) = delete;
};

// The line: the window system asked for (-platform, QT_QPA_PLATFORM) when it is not X, or
// else the X display (-display, DISPLAY) and a Wayland one (WAYLAND_DISPLAY) where it is set.
QByteArray NoDisplayLine(int argc, char* argv[]);
