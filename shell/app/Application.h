// The program's application object. An error that escapes an event handler (an exception of
// the game's code, a failed allocation, anything thrown) is caught where the event is
// dispatched, written to standard error and shown in a message box, and the program goes on.
#pragma once

#include <QApplication>

#include <exception>
#include <functional>

// The text that tells the user of an error: the exception's own text, a sentence for a failed
// allocation, another for anything that is not a std::exception.
QString ErrorText(const std::exception_ptr& error);

class TApplication : public QApplication {
    Q_OBJECT

public:
    TApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Called at once when a handler has failed, before the error is shown: the main window
    // ends what was running. It runs inside the dispatch that caught the error, possibly with
    // other handlers still under way below it, so it may stop things and leave the rest to an
    // event of its own.
    std::function<void()> HandlerFailed;

    // The errors caught so far (a test's count).
    int Errors = 0;

private:
    // Shows the text in a message box, after the event that failed has returned; while one
    // box is open, further errors go to standard error only.
    void ShowError(const QString& text);

    bool ErrorShown = false;
};
