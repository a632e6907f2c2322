// tickfloor: the least a Qt window can do while balls roll, to compare the game's processor
// time with. A window of the board's size holds one box of a pit's size; every 40 ms (the
// game's tick) a timer fires and, unless told "timer", the box is painted in another colour,
// so that each tick paints one box and hands it to the window system, as the game does at
// most when a single ball rolls.
//
//   tickfloor [timer|paint]   (default paint)
#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <cstring>

namespace {

constexpr int TickMilliseconds = 40;
constexpr int BoardWidth = 913;
constexpr int BoardHeight = 313;
constexpr QRect PitPlace(100, 100, 74, 100);

class TBox : public QWidget {
public:
    explicit TBox(QWidget* parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    int Shade = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(Shade, 100, 50));
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const bool paint = argc < 2 || std::strcmp(argv[1], "timer") != 0;
    QWidget window;
    window.resize(BoardWidth, BoardHeight);
    auto* box = new TBox(&window);
    box->setGeometry(PitPlace);
    window.show();

    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(TickMilliseconds);
    QObject::connect(&timer, &QTimer::timeout, [box, paint] {
        if (!paint)
            return;
        box->Shade = (box->Shade + 1) % 256;
        box->update();
    });
    timer.start();
    return application.exec();
}
