// The session's requests to end the program: SIGTERM (a log-out, a shutdown, kill), SIGHUP
// (the terminal it was started from has gone) and SIGINT (Ctrl+C in that terminal). From the
// start of the program to its end, each ends it as a close of its window does, with exit status
// 0: caught from the first thing the program does, a signal is taken up by the event loop as
// soon as one runs (a dialog's or a message box's too, the start-up's "cannot be opened" box
// among them), and the start asks whether one came before it shows the window. Every modal
// window is closed first, then the window; the game at rest is kept already, and nothing slow
// is written on the way out.
#pragma once

class QWidget;

// Catches the signals from now on. A signal only notes that it came and writes a byte to a
// pipe (all that is safe in a signal handler).
void CatchQuitSignals();
// Whether one of them has come.
bool QuitAsked();
// While the window is there, the event loop takes up each signal: it closes every modal window
// and the window. One that came before is taken up at the loop's first turn.
void CloseOnQuitSignals(QWidget& window);
