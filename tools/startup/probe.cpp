// mirvel-startup-probe: how long a program takes to show the board, and how much memory it
// holds then, as tools/startup.sh measures the game and its reference.
//
//   mirvel-startup-probe PICTURE CORE PROGRAM [ARGUMENT...]
//
// Starts the program on the one processor core CORE (its threads with it) in the X server of
// DISPLAY, and looks at the screen until the board is there: a strip of the board picture's
// top rows, PICTURE's own pixels, anywhere below the top of the screen by up to the height of a
// menu bar (the window opens at the top left, as it does without a window manager). The X
// server is asked for those pixels again and again, every PollMicroseconds: what it holds is
// what the player would see, whatever the program has painted on its side. One second later
// the program's memory is read from /proc/PID/smaps_rollup, and the program is ended. Prints
//
//   painted MS rss KB pss KB
//
// with MS the time from just before the program was started to the first look that saw the
// board, in milliseconds of the monotonic clock. Exit status 1 when the program ends or shows
// no board within TimeoutSeconds.
#include <QImage>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int PollMicroseconds = 500;
constexpr int TimeoutSeconds = 20;
constexpr int MemorySecondsAfterPaint = 1;

// The strip looked for: StripWidth x StripRows device pixels of the board's top edge from
// StripLeft (in the designed board's pixels) on, where neither the game's name labels nor its
// counts lie. It may lie up to MenuRoom designed pixels below the top of the screen.
constexpr int StripLeft = 460;
constexpr int StripWidth = 128;
constexpr int StripRows = 16;
constexpr int MenuRoom = 100;
constexpr int DesignedBoardWidth = 913;

struct TStrip {
    QImage Board;  // the board picture, RGB32
    int Left = 0;  // the strip's left edge on the screen, in device pixels
    int Room = 0;  // how far down it may lie, in device pixels
};

// Whether the grabbed pixels show the board's strip with its top at row top of the grab.
bool ShowsStripAt(const XImage& grab, const TStrip& strip, int top)
{
    for (int y = 0; y < StripRows; ++y) {
        const auto* screen = reinterpret_cast<const std::uint32_t*>(grab.data + (top + y) * grab.bytes_per_line);
        const auto* board = reinterpret_cast<const QRgb*>(strip.Board.constScanLine(y)) + strip.Left;
        for (int x = 0; x < StripWidth; ++x)
            if ((screen[x] & 0xffffff) != (board[x] & 0xffffff))
                return false;
    }
    return true;
}

// Whether the screen shows the strip now.
bool ShowsBoard(Display* display, const TStrip& strip)
{
    XImage* grab = XGetImage(display, DefaultRootWindow(display), strip.Left, 0, StripWidth, strip.Room + StripRows,
                             AllPlanes, ZPixmap);
    if (!grab)
        return false;
    bool found = false;
    for (int top = 0; top <= strip.Room && !found; ++top)
        found = ShowsStripAt(*grab, strip, top);
    XDestroyImage(grab);
    return found;
}

// The kB of a line "Name:   1234 kB" of smaps_rollup, or -1.
long MemoryKb(pid_t pid, const std::string& name)
{
    std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string line;
    while (std::getline(rollup, line))
        if (line.rfind(name + ":", 0) == 0)
            return std::atol(line.c_str() + name.size() + 1);
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: mirvel-startup-probe PICTURE CORE PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    TStrip strip;
    strip.Board = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
    if (strip.Board.isNull()) {
        std::fprintf(stderr, "mirvel-startup-probe: cannot read %s\n", argv[1]);
        return 2;
    }
    const double scale = double(strip.Board.width()) / DesignedBoardWidth;
    strip.Left = int(StripLeft * scale);
    strip.Room = int(MenuRoom * scale);
    const int core = std::atoi(argv[2]);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "mirvel-startup-probe: cannot open the display\n");
        return 2;
    }
    if (ShowsBoard(display, strip)) {
        std::fprintf(stderr, "mirvel-startup-probe: the screen shows the board before the program starts\n");
        return 2;
    }

    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("mirvel-startup-probe: fork");
        return 2;
    }
    if (pid == 0) {
        cpu_set_t cores;
        CPU_ZERO(&cores);
        CPU_SET(core, &cores);
        if (sched_setaffinity(0, sizeof cores, &cores) != 0) {
            std::perror("mirvel-startup-probe: sched_setaffinity");
            _exit(127);
        }
        execv(argv[3], argv + 3);
        std::fprintf(stderr, "mirvel-startup-probe: cannot start %s: %s\n", argv[3], std::strerror(errno));
        _exit(127);
    }

    bool shown = false;
    Clock::time_point painted;
    int status = 0;
    while (!shown) {
        if (ShowsBoard(display, strip)) {
            painted = Clock::now();
            shown = true;
        } else if (waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr, "mirvel-startup-probe: %s ended (status %d) without showing the board\n", argv[3], status);
            return 1;
        } else if (Clock::now() - start > std::chrono::seconds(TimeoutSeconds)) {
            std::fprintf(stderr, "mirvel-startup-probe: %s shows no board after %d s\n", argv[3], TimeoutSeconds);
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return 1;
        } else {
            std::this_thread::sleep_for(std::chrono::microseconds(PollMicroseconds));
        }
    }
    std::this_thread::sleep_for(std::chrono::seconds(MemorySecondsAfterPaint));
    const long rss = MemoryKb(pid, "Rss");
    const long pss = MemoryKb(pid, "Pss");
    kill(pid, SIGTERM);
    waitpid(pid, &status, 0);
    XCloseDisplay(display);
    const double ms = std::chrono::duration<double, std::milli>(painted - start).count();
    std::printf("painted %.1f rss %ld pss %ld\n", ms, rss, pss);
    return rss < 0 || pss < 0 ? 1 : 0;
}
