// One pit's paint: the pit of 7 balls at 510, 178 drawn onto a window's picture (its backing
// store) in device pixels, at device pixel ratios of 1, 1.5 and 2 (the argument, in tenths).
// Beside it the least such a paint can do: copy the pit's piece of the board picture and the
// balls' ready-cut pictures, nothing else. Needs Qt: built with the shell (`make bench-drawing`).
#include "Drawing.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

struct TBox : TPaintBox {
    void Redraw() override {}
};

const QPoint PitOrigin(510, 178);

// A board of the given scale whose every pixel differs from its neighbours, and four balls.
QImage Board(int scale)
{
    QImage board(913 * scale, 313 * scale, QImage::Format_RGB32);
    for (int y = 0; y < board.height(); ++y)
        for (int x = 0; x < board.width(); ++x)
            board.setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, (x + y) % 256));
    return board;
}

TPictures Pictures()
{
    std::vector<QImage> balls;
    for (QColor colour : {QColor(40, 95, 225), QColor(245, 200, 30), QColor(215, 35, 30), QColor(40, 170, 65)}) {
        QImage ball(64, 64, QImage::Format_RGB32);
        ball.fill(colour);
        balls.push_back(ball);
    }
    return TPictures(Board(1), balls, Board(2), Board(3));
}

// Seven balls spread over the pit, one of them against its left edge (a 19-pixel square).
TField Pit(TBox& box)
{
    TField pit;
    pit.Bind(&box, 74, 100);
    const float places[7][2] = {{-26.5f, 0}, {0, -30}, {15, -20}, {-12, 12}, {10, 18}, {0, 38}, {20, 0}};
    for (int i = 0; i < 7; ++i) {
        TBall ball;
        ball.X = places[i][0];
        ball.Y = places[i][1];
        ball.ImageIndex = i % 4;
        pit.Balls.push_back(ball);
    }
    return pit;
}

// The window's client area in device pixels, as Qt's backing store holds it at that ratio.
QImage Window(double ratio)
{
    QImage window(int(913 * ratio), int(313 * ratio), QImage::Format_RGB32);
    window.setDevicePixelRatio(ratio);
    window.fill(Qt::black);
    return window;
}

void BM_PitPaint(benchmark::State& state)
{
    const double ratio = state.range(0) / 10.0;
    const TPictures pictures = Pictures();
    TBox box;
    const TField pit = Pit(box);
    QImage window = Window(ratio);
    for (auto _ : state) {
        QPainter painter(&window);
        painter.translate(PitOrigin);  // as the paint box's painter is
        DrawField(painter, pit, PitOrigin, QSize(74, 100), pictures);
    }
}

// The same pixels as copies only: the piece and the ready pictures at their device places.
void BM_PitCopies(benchmark::State& state)
{
    const double ratio = state.range(0) / 10.0;
    const TPictures pictures = Pictures();
    TScaledPictures& scaled = pictures.AtScale(ratio);
    TBox box;
    const TField pit = Pit(box);
    struct TCopy {
        QPoint At;
        const QImage* Picture;
    };
    std::vector<TCopy> copies;
    for (const TBall& ball : pit.Balls) {
        const TBallSpot spot = SpotOf(ball, 74, 100, PitOrigin);
        const TBallShape shape{spot.Right - spot.Left, spot.Bottom - spot.Top, spot.CentreX - spot.Left, spot.CentreY - spot.Top};
        copies.push_back({QPoint(DevicePixel((PitOrigin.x() + spot.Left) * ratio), DevicePixel((PitOrigin.y() + spot.Top) * ratio)),
                          &scaled.Ball(ball.ImageIndex, shape)});
    }
    const QRect piece(QPoint(DevicePixel(PitOrigin.x() * ratio), DevicePixel(PitOrigin.y() * ratio)),
                      QSize(DevicePixel(74 * ratio), DevicePixel(100 * ratio)));
    QImage window = Window(ratio);
    window.setDevicePixelRatio(1);
    for (auto _ : state) {
        QPainter painter(&window);
        painter.drawImage(piece.topLeft(), scaled.Board, piece);
        for (const TCopy& copy : copies)
            painter.drawImage(copy.At, *copy.Picture);
    }
}

// The two name labels, and the whole client area but for the fourteen paint boxes (what the
// marks' layer uncovers when it is shown or hidden).
QRegion Labels()
{
    return QRegion(1, 2, 119, 18) + QRegion(790, 289, 119, 18);
}

QRegion OutsideBoxes()
{
    QRegion region(0, 0, 913, 313);
    for (const int x : {122, 226, 330, 510, 615, 720})
        region -= QRegion(x, 38, 74, 100) + QRegion(x + (x == 122), 178, 74, 100);
    return region - QRegion(17, 48, 80, 220) - QRegion(823, 50, 80, 220);
}

// The client area's paint for a region: the labels when they change (at the start and end of
// a move) with 0 as the first argument, the area outside the boxes with 1; at 1 and 2 device
// pixels per pixel (the second argument, in tenths), clipped to the region as Qt clips a paint
// event. With 0 as the third argument the whole board is drawn under the clip, as the window
// once did; with 1 only the region's rectangles.
void BM_BoardInRegion(benchmark::State& state)
{
    const QRegion region = state.range(0) == 0 ? Labels() : OutsideBoxes();
    const double ratio = state.range(1) / 10.0;
    const bool cut = state.range(2) != 0;
    const TPictures pictures = Pictures();
    QImage window = Window(ratio);
    for (auto _ : state) {
        QPainter painter(&window);
        painter.setClipRegion(region);
        const TBoardView view{QPointF(0, 0), 1};
        DrawBoard(painter, pictures, view, cut ? region : QRegion(0, 0, 913, 313));
    }
}

} // namespace

BENCHMARK(BM_BoardInRegion)->ArgsProduct({{0, 1}, {10, 20}, {0, 1}})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PitPaint)->Arg(10)->Arg(15)->Arg(20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PitCopies)->Arg(10)->Arg(15)->Arg(20)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
