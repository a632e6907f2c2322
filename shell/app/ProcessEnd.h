// The end of the process, once the program has let go of everything of its own.
#pragma once

// Ends the process with the status without running the destructors of static objects (with
// the checked build's leak check first, which would otherwise run at exit).
//
// Qt Multimedia keeps its link to the sound server in such an object. Destroying it
// disconnects from the server while the server's event thread may still be handling the
// connection, and the two threads can then leave the sound library's bookkeeping inconsistent:
// it aborts the process ("Assertion 'm->io_events_please_scan == 0' failed"), now and then,
// after the window has closed. Everything that must be kept (the settings) is written before,
// and the system closes the connection with the process.
[[noreturn]] void EndProcess(int status);
