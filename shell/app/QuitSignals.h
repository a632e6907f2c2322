// The session's requests to end the program: SIGTERM (a log-out, a shutdown, kill) and SIGHUP
// (the terminal it was started from has gone). Either closes the game's window as its close
// button does, from the event loop: open dialogs are closed first, the game at rest is kept
// already, and nothing slow is written on the way out.
#pragma once

class QWidget;

// Until the window is gone, SIGTERM and SIGHUP close it. A signal only writes a byte to a pipe
// (all that is safe in a signal handler); the event loop reads it and closes the window.
void CloseOnQuitSignals(QWidget& window);
