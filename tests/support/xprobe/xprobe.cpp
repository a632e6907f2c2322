// xprobe: what the end-to-end tests need of an X server beyond xdotool.
//
//   xprobe close WINDOW
//       asks the window to close, as a window manager's close button does: the client
//       message WM_DELETE_WINDOW of the WM_PROTOCOLS protocol (xdotool's windowkill would
//       cut the program's connection instead).
//   xprobe grab WINDOW FILE.png
//       saves what the window shows.
//   xprobe icon WINDOW
//       prints the sizes of the window's icon (its _NET_WM_ICON), one WxH a line; exit
//       status 1 when it has none.
//   xprobe text WINDOW PROPERTY
//       prints a text property of the window (such as WM_CLASS), its parts separated by
//       spaces; exit status 1 when it has none.
//   xprobe same SHOT.png SX SY PICTURE PX PY W H
//       exit status 0 when the W x H rectangle at SX, SY of SHOT.png is exactly the one at
//       PX, PY of PICTURE, 1 when it is not (the number of differing pixels is printed).
//   xprobe colour SHOT.png X Y
//       prints the colour of a pixel as its red, green and blue, 0 .. 255.
//   xprobe count SHOT.png X Y W H RRGGBB
//       prints how many pixels of the W x H rectangle at X, Y have exactly that colour.
//   xprobe where SHOT.png X Y W H RRGGBB
//       prints the smallest rectangle that holds every pixel of the W x H rectangle at X, Y
//       that has exactly that colour, as its X Y W H in the shot; exit status 1 when none has.
//   xprobe dark SHOT.png X Y W H LEVEL
//       prints how many pixels of the rectangle are darker than LEVEL (0 .. 255) in each of
//       red, green and blue: the ink of text, smoothed at its edges.
//   xprobe runs SHOT.png Y RRGGBB
//       prints the stretches of row Y that are not of that colour, one "FIRST LAST" (the x of
//       their first and last pixels) a line, from left to right: where the controls on a
//       plain ground lie.
//   xprobe column SHOT.png X RRGGBB
//       prints the stretches of column X that are of that colour, one "FIRST LAST" (the y of
//       their first and last pixels) a line, from the top: where a plain ground lies.
//   xprobe top SHOT.png PICTURE
//       prints the first row of SHOT.png where the top row of PICTURE is shown as it is (the
//       middle third of it, from the left edge of the shot): where the board begins below
//       whatever the window shows above it; exit status 1 when it is nowhere.
//   xprobe edge PICTURE
//       prints the mean colour of the picture's outermost pixels, each counted once, as its
//       red, green and blue.
//   xprobe until WINDOW X Y PICTURE PX PY W H SECONDS
//       looks at the W x H rectangle at X, Y of the window again and again, until it shows
//       exactly the one at PX, PY of PICTURE; prints the wall-clock time of that moment in
//       milliseconds since 1970 and exits with 0, or with 1 when SECONDS have passed first.
//
// WINDOW is an X window id, as xdotool prints it.

#include <QDateTime>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

int Usage()
{
    std::fprintf(stderr,
                 "usage: xprobe close WINDOW\n"
                 "       xprobe grab WINDOW FILE.png\n"
                 "       xprobe icon WINDOW\n"
                 "       xprobe text WINDOW PROPERTY\n"
                 "       xprobe same SHOT.png SX SY PICTURE PX PY W H\n"
                 "       xprobe colour SHOT.png X Y\n"
                 "       xprobe count SHOT.png X Y W H RRGGBB\n"
                 "       xprobe where SHOT.png X Y W H RRGGBB\n"
                 "       xprobe dark SHOT.png X Y W H LEVEL\n"
                 "       xprobe runs SHOT.png Y RRGGBB\n"
                 "       xprobe column SHOT.png X RRGGBB\n"
                 "       xprobe top SHOT.png PICTURE\n"
                 "       xprobe edge PICTURE\n"
                 "       xprobe until WINDOW X Y PICTURE PX PY W H SECONDS\n");
    return 2;
}

// The display of DISPLAY, or null after saying that it cannot be opened.
Display* OpenDisplay()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        std::fprintf(stderr, "xprobe: cannot open the display %s\n", std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "");
    return display;
}

int Close(unsigned long window)
{
    Display* display = OpenDisplay();
    if (!display)
        return 1;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const Status sent = XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    XCloseDisplay(display);
    if (!sent) {
        std::fprintf(stderr, "xprobe: cannot send to the window 0x%lx\n", window);
        return 1;
    }
    return 0;
}

// _NET_WM_ICON is a list of 32-bit cardinals, which Xlib hands over in longs: for each
// picture its width, its height, then width x height pixels.
int Icon(unsigned long window)
{
    Display* display = OpenDisplay();
    if (!display)
        return 1;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_ICON", False), 0, 1L << 24,
                                          False, XA_CARDINAL, &type, &format, &count, &left, &data);
    int pictures = 0;
    if (status == Success && data && format == 32) {
        const unsigned long* values = reinterpret_cast<const unsigned long*>(data);
        for (unsigned long i = 0; i + 2 <= count; i += 2 + values[i] * values[i + 1]) {
            std::printf("%lux%lu\n", values[i], values[i + 1]);
            ++pictures;
        }
    }
    if (data)
        XFree(data);
    XCloseDisplay(display);
    return pictures > 0 ? 0 : 1;
}

int Text(unsigned long window, const char* property)
{
    Display* display = OpenDisplay();
    if (!display)
        return 1;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, window, XInternAtom(display, property, False), 0, 1L << 16, False,
                                          AnyPropertyType, &type, &format, &count, &left, &data);
    const bool found = status == Success && data && format == 8 && count > 0;
    if (found) {
        // Parts such as WM_CLASS's instance and class are each ended by a zero byte.
        std::string text(reinterpret_cast<const char*>(data), count);
        while (!text.empty() && text.back() == '\0')
            text.pop_back();
        for (char& c : text)
            if (c == '\0')
                c = ' ';
        std::printf("%s\n", text.c_str());
    }
    if (data)
        XFree(data);
    XCloseDisplay(display);
    return found ? 0 : 1;
}

int Grab(int argc, char* argv[], unsigned long window, const char* file)
{
    QGuiApplication application(argc, argv);
    QScreen* screen = QGuiApplication::primaryScreen();
    const QPixmap shot = screen ? screen->grabWindow(window) : QPixmap();
    if (shot.isNull()) {
        std::fprintf(stderr, "xprobe: cannot grab the window 0x%lx\n", window);
        return 1;
    }
    if (!shot.save(QString::fromLocal8Bit(file), "PNG")) {
        std::fprintf(stderr, "xprobe: cannot write %s\n", file);
        return 1;
    }
    return 0;
}

QImage Load(const char* file)
{
    QImage image(QString::fromLocal8Bit(file));
    if (image.isNull())
        std::fprintf(stderr, "xprobe: cannot read the picture %s\n", file);
    return image.convertToFormat(QImage::Format_RGB32);
}

// The pixels of the w x h rectangle at sx, sy of shot that differ from those at px, py of
// picture; -1 when a rectangle lies outside its picture.
int Differing(const QImage& shot, int sx, int sy, const QImage& picture, int px, int py, int w, int h)
{
    if (!shot.rect().contains(QRect(sx, sy, w, h)) || !picture.rect().contains(QRect(px, py, w, h))) {
        std::fprintf(stderr, "xprobe: the rectangle lies outside a picture\n");
        return -1;
    }
    int differing = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (shot.pixel(sx + x, sy + y) != picture.pixel(px + x, py + y))
                ++differing;
    return differing;
}

int Same(char* argv[])
{
    const QImage shot = Load(argv[2]);
    const QImage picture = Load(argv[5]);
    if (shot.isNull() || picture.isNull())
        return 2;
    const int w = std::atoi(argv[8]), h = std::atoi(argv[9]);
    const int differing = Differing(shot, std::atoi(argv[3]), std::atoi(argv[4]), picture, std::atoi(argv[6]),
                                    std::atoi(argv[7]), w, h);
    if (differing < 0)
        return 2;
    std::printf("%d of %d pixels differ\n", differing, w * h);
    return differing == 0 ? 0 : 1;
}

int Colour(char* argv[])
{
    const QImage shot = Load(argv[2]);
    const QPoint at(std::atoi(argv[3]), std::atoi(argv[4]));
    if (shot.isNull() || !shot.rect().contains(at)) {
        std::fprintf(stderr, "xprobe: no such pixel\n");
        return 2;
    }
    const QRgb pixel = shot.pixel(at);
    std::printf("%d %d %d\n", qRed(pixel), qGreen(pixel), qBlue(pixel));
    return 0;
}

// Prints how many pixels of the rectangle of argv[3 .. 6] the test counts; 2 when the
// rectangle lies beyond the picture.
template <typename Counted>
int CountPixels(char* argv[], Counted counted)
{
    const QImage shot = Load(argv[2]);
    const QRect rect(std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]));
    if (shot.isNull() || !shot.rect().contains(rect)) {
        std::fprintf(stderr, "xprobe: the rectangle lies outside the picture\n");
        return 2;
    }
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            count += counted(shot.pixel(x, y));
    std::printf("%d\n", count);
    return 0;
}

int Count(char* argv[])
{
    const QRgb colour = 0xff000000 | static_cast<QRgb>(std::strtoul(argv[7], nullptr, 16));
    return CountPixels(argv, [colour](QRgb pixel) { return pixel == colour; });
}

int Where(char* argv[])
{
    const QImage shot = Load(argv[2]);
    const QRect rect(std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]));
    if (shot.isNull() || !shot.rect().contains(rect)) {
        std::fprintf(stderr, "xprobe: the rectangle lies outside the picture\n");
        return 2;
    }
    const QRgb colour = 0xff000000 | static_cast<QRgb>(std::strtoul(argv[7], nullptr, 16));
    QRect found;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (shot.pixel(x, y) == colour)
                found |= QRect(x, y, 1, 1);
    if (found.isNull())
        return 1;
    std::printf("%d %d %d %d\n", found.x(), found.y(), found.width(), found.height());
    return 0;
}

int Dark(char* argv[])
{
    const int level = std::atoi(argv[7]);
    return CountPixels(argv, [level](QRgb pixel) { return qRed(pixel) < level && qGreen(pixel) < level && qBlue(pixel) < level; });
}

int Column(char* argv[])
{
    const QImage shot = Load(argv[2]);
    const int x = std::atoi(argv[3]);
    const QRgb colour = 0xff000000 | static_cast<QRgb>(std::strtoul(argv[4], nullptr, 16));
    if (shot.isNull() || x < 0 || x >= shot.width()) {
        std::fprintf(stderr, "xprobe: the column lies outside the picture\n");
        return 2;
    }
    int first = -1;
    for (int y = 0; y <= shot.height(); ++y) {
        const bool same = y < shot.height() && shot.pixel(x, y) == colour;
        if (same && first < 0)
            first = y;
        if (!same && first >= 0) {
            std::printf("%d %d\n", first, y - 1);
            first = -1;
        }
    }
    return 0;
}

int Top(char* argv[])
{
    const QImage shot = Load(argv[2]);
    const QImage picture = Load(argv[3]);
    if (shot.isNull() || picture.isNull())
        return 2;
    const int from = picture.width() / 3, width = picture.width() / 3;
    for (int y = 0; y + picture.height() <= shot.height(); ++y)
        if (Differing(shot, from, y, picture, from, 0, width, 1) == 0) {
            std::printf("%d\n", y);
            return 0;
        }
    return 1;
}

int Runs(char* argv[])
{
    const QImage shot = Load(argv[2]);
    const int y = std::atoi(argv[3]);
    const QRgb colour = 0xff000000 | static_cast<QRgb>(std::strtoul(argv[4], nullptr, 16));
    if (shot.isNull() || y < 0 || y >= shot.height()) {
        std::fprintf(stderr, "xprobe: the row lies outside the picture\n");
        return 2;
    }
    int first = -1;
    for (int x = 0; x <= shot.width(); ++x) {
        const bool other = x < shot.width() && shot.pixel(x, y) != colour;
        if (other && first < 0)
            first = x;
        if (!other && first >= 0) {
            std::printf("%d %d\n", first, x - 1);
            first = -1;
        }
    }
    return 0;
}

int Edge(char* argv[])
{
    const QImage picture = Load(argv[2]);
    if (picture.width() < 2 || picture.height() < 2)
        return 2;
    long long sum[3] = {0, 0, 0}, count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            if (x != 0 && y != 0 && x != picture.width() - 1 && y != picture.height() - 1)
                continue;
            const QRgb pixel = picture.pixel(x, y);
            sum[0] += qRed(pixel);
            sum[1] += qGreen(pixel);
            sum[2] += qBlue(pixel);
            ++count;
        }
    std::printf("%lld %lld %lld\n", sum[0] / count, sum[1] / count, sum[2] / count);
    return 0;
}

int Until(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    const unsigned long window = std::strtoul(argv[2], nullptr, 0);
    const int x = std::atoi(argv[3]), y = std::atoi(argv[4]);
    const QImage picture = Load(argv[5]);
    const int px = std::atoi(argv[6]), py = std::atoi(argv[7]);
    const int w = std::atoi(argv[8]), h = std::atoi(argv[9]);
    const double seconds = std::atof(argv[10]);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (picture.isNull() || !screen)
        return 2;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < seconds * 1000) {
        const QImage shot = screen->grabWindow(window, x, y, w, h).toImage().convertToFormat(QImage::Format_RGB32);
        if (shot.isNull()) {
            std::fprintf(stderr, "xprobe: cannot grab the window 0x%lx\n", window);
            return 2;
        }
        const int differing = Differing(shot, 0, 0, picture, px, py, w, h);
        if (differing < 0)
            return 2;
        if (differing == 0) {
            std::printf("%lld\n", static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
            return 0;
        }
    }
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2)
        return Usage();
    const std::string command = argv[1];
    if (command == "close" && argc == 3)
        return Close(std::strtoul(argv[2], nullptr, 0));
    if (command == "icon" && argc == 3)
        return Icon(std::strtoul(argv[2], nullptr, 0));
    if (command == "text" && argc == 4)
        return Text(std::strtoul(argv[2], nullptr, 0), argv[3]);
    if (command == "grab" && argc == 4)
        return Grab(argc, argv, std::strtoul(argv[2], nullptr, 0), argv[3]);
    if (command == "same" && argc == 10)
        return Same(argv);
    if (command == "colour" && argc == 5)
        return Colour(argv);
    if (command == "count" && argc == 8)
        return Count(argv);
    if (command == "where" && argc == 8)
        return Where(argv);
    if (command == "dark" && argc == 8)
        return Dark(argv);
    if (command == "runs" && argc == 5)
        return Runs(argv);
    if (command == "column" && argc == 5)
        return Column(argv);
    if (command == "top" && argc == 4)
        return Top(argv);
    if (command == "edge" && argc == 3)
        return Edge(argv);
    if (command == "until" && argc == 11)
        return Until(argc, argv);
    return Usage();
}
