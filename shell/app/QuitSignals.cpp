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

constexpr int QuitSignals[] = {SIGTERM, SIGHUP};

extern "C" void QuitSignalHandler(int)
{
    const int saved = errno;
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

// Reads what the signals wrote and closes the window; when the window goes, the signals'
// default handling comes back.
class TQuitSignals : public QObject {
public:
    explicit TQuitSignals(QWidget& window) : QObject(&window), Window(window)
    {
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, SignalPipe) != 0)
            return;  // without the pipe the signals keep their default: the program ends at once
        Notifier = new QSocketNotifier(SignalPipe[1], QSocketNotifier::Read, this);
        connect(Notifier, &QSocketNotifier::activated, this, &TQuitSignals::Arrived);
        struct sigaction action = {};
        action.sa_handler = QuitSignalHandler;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (const int signal : QuitSignals)
            ::sigaction(signal, &action, nullptr);
    }

    ~TQuitSignals() override
    {
        if (!Notifier)
            return;
        for (const int signal : QuitSignals)
            std::signal(signal, SIG_DFL);
        ::close(SignalPipe[0]);
        ::close(SignalPipe[1]);
        SignalPipe[0] = SignalPipe[1] = -1;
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
    QSocketNotifier* Notifier = nullptr;
};

} // namespace

void CloseOnQuitSignals(QWidget& window)
{
    new TQuitSignals(window);
}
