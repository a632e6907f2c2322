#include "QuitSignals.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QWidget>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The pipe's two ends: the handler writes to [0], the event loop reads [1].
int SignalPipe[2] = {-1, -1};
volatile std::sig_atomic_t Asked = 0;

constexpr int QuitSignals[] = {SIGTERM, SIGHUP, SIGINT};

extern "C" void QuitSignalHandler(int)
{
    const int saved = errno;
    Asked = 1;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(SignalPipe[0], &byte, 1);
    errno = saved;
}

// A dialog's own event loop would keep the program running once the window has closed: every
// modal window is rejected first, the innermost first.
void CloseEverything(QWidget& window)
{
    while (QWidget* modal = QApplication::activeModalWidget()) {
        modal->close();
        if (QApplication::activeModalWidget() == modal)
            break;  // it would not close: the window's close ends the program all the same
    }
    window.close();
}

// Reads what the signals wrote and closes the window.
class TQuitSignals : public QObject {
public:
    explicit TQuitSignals(QWidget& window) : QObject(&window), Window(window)
    {
        auto* notifier = new QSocketNotifier(SignalPipe[1], QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, &TQuitSignals::Arrived);
    }

private:
    void Arrived()
    {
        char bytes[16];
        while (::read(SignalPipe[1], bytes, sizeof bytes) > 0) {
        }
        CloseEverything(Window);
    }

    QWidget& Window;
};

} // namespace

// Without the pipe the signals keep their default: the program ends at once.
void CatchQuitSignals()
{
    if (SignalPipe[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, SignalPipe) != 0)
        return;
    struct sigaction action = {};
    action.sa_handler = QuitSignalHandler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : QuitSignals)
        ::sigaction(signal, &action, nullptr);
}

bool QuitAsked()
{
    return Asked != 0;
}

void CloseOnQuitSignals(QWidget& window)
{
    if (SignalPipe[1] >= 0)
        new TQuitSignals(window);
}
