// tickfloor: bare Qt windows ticking like the game while its balls roll, to compare the game's
// processor time with. A window of the board's size holds one box of a pit's size; every 40 ms
// (the game's tick) a timer fires. Told "timer", that is all: the floor, which no window ticking
// like the game can go below. Told "paint", the whole box is painted in another colour at each
// tick and handed to the window system: more than the game paints while a single ball rolls,
// so a reference beside the game, not a floor.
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
