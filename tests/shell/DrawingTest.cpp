// Drawing a field and its balls, pixel by pixel, onto a picture of the paint box.
#include "Drawing.h"

#include <QPainterPath>
#include <QTest>

#include <algorithm>
#include <cmath>

namespace {

// A paint box of the given size; the drawing only asks whether a field has one.
struct Box : TPaintBox {
    int W, H;
    Box(int w, int h) : W(w), H(h) {}
    void Redraw() override {}
};

const QColor Red(220, 30, 30), Blue(30, 60, 220), Green(30, 180, 60);

// A board whose every pixel tells where it comes from: red is x, green is y.
QImage PatternBoard()
{
    QImage board(256, 256, QImage::Format_RGB32);
    for (int y = 0; y < board.height(); ++y)
        for (int x = 0; x < board.width(); ++x)
            board.setPixel(x, y, qRgb(x, y, 128));
    return board;
}

QImage Solid(QColor colour, int size = 64)
{
    QImage picture(size, size, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

TBall BallAt(float x, float y, int imageIndex)
{
    TBall ball;
    ball.X = x;
    ball.Y = y;
    ball.ImageIndex = imageIndex;
    return ball;
}

// What a paint box of the field's size at origin shows after the field is drawn on it, on a
// screen of the given device pixel ratio. The picture starts black, so that anything not drawn
// shows.
QImage Drawn(const TField& field, QPoint origin, const TPictures& pictures, double ratio = 1)
{
    QImage box(int(std::ceil(field.Width * ratio)), int(std::ceil(field.Height * ratio)), QImage::Format_RGB32);
    box.setDevicePixelRatio(ratio);
    box.fill(Qt::black);
    QPainter painter(&box);
    DrawField(painter, field, origin, QSize(field.Width, field.Height), pictures);
    painter.end();
    box.setDevicePixelRatio(1);
    return box;
}

// A board of scale times 256 x 256 pixels, each showing the scene at the middle of the square
// it covers, a smooth slope: red rises with x, green with y, and blue tells the scale.
QImage SlopeBoard(int scale)
{
    QImage board(256 * scale, 256 * scale, QImage::Format_RGB32);
    for (int y = 0; y < board.height(); ++y)
        for (int x = 0; x < board.width(); ++x)
            board.setPixel(x, y, qRgb(int((x + 0.5) / scale), int((y + 0.5) / scale), 50 * scale));
    return board;
}

// How far the centre of the pixel lies from a point.
double Distance(int x, int y, double cx, double cy)
{
    return std::hypot(x + 0.5 - cx, y + 0.5 - cy);
}

// A ball picture shaded from its top left to its bottom right, so that each pixel of a drawn
// ball tells where in the picture it came from.
QImage ShadedBall()
{
    QImage picture(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            picture.setPixel(x, y, qRgb(40 + 3 * x, 200 - 2 * y, 90 + x + y));
    return picture;
}

// The field drawn at a ratio of 1 the way of the clip path, before the balls were cut round in
// advance: the piece, then each ball's 20 x 20 picture scaled into its square through an
// antialiased clip of its disc.
QImage DrawnThroughTheClip(const TField& field, QPoint origin, const TPictures& pictures)
{
    QImage box = pictures.Board.copy(QRect(origin, QSize(field.Width, field.Height)));
    QPainter painter(&box);
    for (const TBall& ball : field.Balls) {
        const TBallSpot spot = SpotOf(ball, field.Width, field.Height, origin);
        QPainterPath disc;
        disc.addEllipse(QRectF(spot.CentreX - 10, spot.CentreY - 10, 20, 20));
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setClipPath(disc);
        painter.drawImage(QRect(spot.Left, spot.Top, spot.Right - spot.Left, spot.Bottom - spot.Top),
                          pictures.Balls[spot.ImageIndex]);
        painter.restore();
    }
    return box;
}

} // namespace

class DrawingTest : public QObject {
    Q_OBJECT

    TPictures Pictures{PatternBoard(), {Solid(Blue), Solid(Red, 20), Solid(Green, 7)}};
    Box PitBox{74, 100};
    TField Pit;
    const QPoint Origin{100, 60};

private slots:
    void init()
    {
        Pit = TField();
        Pit.Bind(&PitBox, PitBox.W, PitBox.H);
    }

    void anEmptyFieldShowsExactlyItsPieceOfTheBoard()
    {
        const QImage box = Drawn(Pit, Origin, Pictures);
        QCOMPARE(box, Pictures.Board.copy(QRect(Origin, QSize(74, 100))));
    }

    // X = -27 in a pit 74 wide: the square starts at 37 - 27 - 10 = 0, so the ball fills
    // 0, 40 .. 20, 60 and touches the left edge. Inside its disc it is the ball, outside the
    // board, and the edge is a blend of the two.
    void aBallFillsTheDiscInscribedInItsSquare()
    {
        Pit.Balls = {BallAt(-27, 0, 1)};
        const QImage box = Drawn(Pit, Origin, Pictures);
        int blended = 0;
        for (int y = 0; y < box.height(); ++y) {
            for (int x = 0; x < box.width(); ++x) {
                const QRgb board = Pictures.Board.pixel(Origin.x() + x, Origin.y() + y);
                const double d = Distance(x, y, 10, 50);
                if (d < 9.25)
                    QCOMPARE(QColor(box.pixel(x, y)), Red);
                else if (d > 10.75)
                    QCOMPARE(box.pixel(x, y), board);
                else if (box.pixel(x, y) != board && QColor(box.pixel(x, y)) != Red)
                    ++blended;
            }
        }
        QVERIFY2(blended > 20, "the disc has a smooth edge");
    }

    // The square's corners and the disc's centre are truncated toward zero, not rounded: a
    // ball a fraction off a whole pixel is drawn exactly as the ball on the pixel below it.
    void coordinatesAreTruncatedTowardZero()
    {
        struct Case {
            float X, Y, WholeX, WholeY;
        };
        const Case cases[] = {
            {-26.1f, 0.f, -27.f, 0.f},   // square 0.9 .. 20.9: 0 .. 20
            {-25.9f, 0.f, -26.f, 0.f},   // 1.1 .. 21.1: 1 .. 21
            {0.7f, -39.4f, 0.f, -40.f},  // top 0.6: 0
            {12.5f, 33.9f, 12.f, 33.f},
        };
        for (const Case& c : cases) {
            Pit.Balls = {BallAt(c.X, c.Y, 1)};
            const QImage fraction = Drawn(Pit, Origin, Pictures);
            Pit.Balls = {BallAt(c.WholeX, c.WholeY, 1)};
            QCOMPARE(fraction, Drawn(Pit, Origin, Pictures));
            QCOMPARE(QColor(fraction.pixel(int(37 + c.WholeX), int(50 + c.WholeY))), Red);
        }
    }

    void laterBallsAreDrawnOverEarlierOnes()
    {
        Pit.Balls = {BallAt(-5, 0, 1), BallAt(5, 0, 0)};
        const QImage box = Drawn(Pit, Origin, Pictures);
        QCOMPARE(QColor(box.pixel(37, 50)), Blue);  // where both discs lie
        QCOMPARE(QColor(box.pixel(25, 50)), Red);   // where only the first lies
        std::swap(Pit.Balls[0], Pit.Balls[1]);
        QCOMPARE(QColor(Drawn(Pit, Origin, Pictures).pixel(37, 50)), Red);
    }

    // A picture of any size is scaled into the square: a picture whose left half is red and
    // right half blue shows both halves in the disc.
    void aPictureOfAnySizeIsScaledIntoTheSquare()
    {
        QImage halves(100, 30, QImage::Format_RGB32);
        halves.fill(Red);
        QPainter(&halves).fillRect(50, 0, 50, 30, Blue);
        const TPictures pictures(PatternBoard(), {halves, Solid(Green, 7)});
        QCOMPARE(pictures.Balls[0].size(), QSize(20, 20));
        Pit.Balls = {BallAt(0, 0, 0), BallAt(20, 30, 1)};
        const QImage box = Drawn(Pit, Origin, pictures);
        QCOMPARE(QColor(box.pixel(30, 50)), Red);   // the square is 27 .. 47, 40 .. 60
        QCOMPARE(QColor(box.pixel(43, 50)), Blue);
        QCOMPARE(QColor(box.pixel(57, 80)), Green);  // the 7 x 7 picture, blown up
    }

    void nothingIsDrawnWhileDrawingIsOffOrWithoutAPaintBox()
    {
        Pit.Balls = {BallAt(0, 0, 1)};
        const QImage black = [] {
            QImage image(74, 100, QImage::Format_RGB32);
            image.fill(Qt::black);
            return image;
        }();
        TField unseen = Pit;
        unseen.DrawingEnabled = false;
        QCOMPARE(Drawn(unseen, Origin, Pictures), black);
        TField unbound = Pit;
        unbound.PaintBox = nullptr;
        QCOMPARE(Drawn(unbound, Origin, Pictures), black);
        QCOMPARE(QColor(Drawn(Pit, Origin, Pictures).pixel(37, 50)), Red);
    }

    // On a screen of several device pixels per window pixel, the field's piece is cut in device
    // pixels from the board nearest above the ratio (its blue tells which), and scaled
    // smoothly to it when the ratio lies in between: each device pixel shows the slope where
    // it lies, within the blur of the scaling. Only the boards tried before the one used are
    // read, in that order: at a ratio of 1 none of the larger ones.
    void anEmptyFieldShowsItsPieceInDevicePixels_data()
    {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<bool>("with2x");
        QTest::addColumn<bool>("with3x");
        QTest::addColumn<int>("blue");  // 50 times the scale of the board used
        QTest::addColumn<QString>("read");  // the larger boards read, in order
        QTest::newRow("1") << 1.0 << true << true << 50 << "";
        QTest::newRow("1.25") << 1.25 << true << true << 100 << "2";
        QTest::newRow("1.5") << 1.5 << true << true << 100 << "2";
        QTest::newRow("1.75") << 1.75 << true << true << 100 << "2";
        QTest::newRow("2") << 2.0 << true << true << 100 << "2";
        QTest::newRow("2.5") << 2.5 << true << true << 150 << "3";
        QTest::newRow("3") << 3.0 << true << true << 150 << "3";
        QTest::newRow("4, none larger") << 4.0 << true << true << 150 << "3";
        QTest::newRow("1.5 without 2x") << 1.5 << false << true << 150 << "23";
        QTest::newRow("3 without 3x") << 3.0 << true << false << 100 << "32";
        QTest::newRow("2 without either") << 2.0 << false << false << 50 << "23";
    }

    void anEmptyFieldShowsItsPieceInDevicePixels()
    {
        QFETCH(double, ratio);
        QFETCH(bool, with2x);
        QFETCH(bool, with3x);
        QString read;
        const TPictures pictures(SlopeBoard(1), {Solid(Red)}, [&](int times) {
            read += QString::number(times);
            return (times == 2 ? with2x : with3x) ? SlopeBoard(times) : QImage();
        });
        const QImage box = Drawn(Pit, Origin, pictures, ratio);
        QTEST(read, "read");
        int worst = 0;
        for (int y = 0; y < box.height(); ++y) {
            for (int x = 0; x < box.width(); ++x) {
                const QRgb pixel = box.pixel(x, y);
                QTEST(qBlue(pixel), "blue");
                // The middle of device pixel x is (x + 0.5) / ratio window pixels into the box.
                const double sceneX = Origin.x() + (x + 0.5) / ratio, sceneY = Origin.y() + (y + 0.5) / ratio;
                worst = std::max({worst, int(std::abs(qRed(pixel) - sceneX)), int(std::abs(qGreen(pixel) - sceneY))});
            }
        }
        QVERIFY2(worst <= 1, qPrintable(QStringLiteral("%1 levels off the slope").arg(worst)));
        if (ratio == 2.0 && with2x)  // the board of the very scale is copied as it is
            QCOMPARE(box, pictures.Larger(2).copy(QRect(Origin * 2, QSize(148, 200))));
    }

    // The disc is cut at device resolution: on a screen of any ratio it is the ball inside a
    // radius of 10 window pixels, the board outside, with a smooth edge of blended pixels
    // between, round the spot's centre. The 19- and 21-pixel squares of a box's edges too.
    void aBallIsCutRoundInDevicePixels_data()
    {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<float>("x");  // the ball in the pit
        QTest::addColumn<float>("y");
        QTest::addColumn<QPoint>("centre");  // the disc's centre in the box
        for (double ratio : {1.0, 1.25, 1.5, 2.0, 3.0}) {
            const QByteArray r = QByteArray::number(ratio);
            QTest::newRow(r + ", inside") << ratio << -5.f << 7.f << QPoint(32, 57);
            QTest::newRow(r + ", 19 wide") << ratio << -27.5f << 0.f << QPoint(9, 50);  // square 0 .. 19
            QTest::newRow(r + ", 19 high") << ratio << 0.f << -40.25f << QPoint(37, 9);
        }
    }

    void aBallIsCutRoundInDevicePixels()
    {
        QFETCH(double, ratio);
        QFETCH(float, x);
        QFETCH(float, y);
        QFETCH(QPoint, centre);
        Pit.Balls = {BallAt(x, y, 1)};
        const QImage box = Drawn(Pit, Origin, Pictures, ratio);
        Pit.Balls.clear();
        const QImage empty = Drawn(Pit, Origin, Pictures, ratio);
        const double cx = centre.x() * ratio, cy = centre.y() * ratio, radius = 10 * ratio;
        int blended = 0;
        for (int py = 0; py < box.height(); ++py) {
            for (int px = 0; px < box.width(); ++px) {
                const double d = Distance(px, py, cx, cy);
                // The square starts at a whole device pixel, up to half a pixel off the exact
                // place; within a pixel and a half of the edge either may show, or a blend.
                if (d < radius - 1.5)
                    QCOMPARE(QColor(box.pixel(px, py)), Red);
                else if (d > radius + 1.5)
                    QCOMPARE(box.pixel(px, py), empty.pixel(px, py));
                else if (QColor(box.pixel(px, py)) != Red && box.pixel(px, py) != empty.pixel(px, py))
                    ++blended;
            }
        }
        QVERIFY2(blended > 3 * radius, qPrintable(QStringLiteral("%1 blended edge pixels").arg(blended)));
    }

    // At a ratio of 1 a ball cut round in advance is the ball drawn through its clip: the same
    // pixels inside the disc and outside it, and at its edge, where the ball's part is blended
    // with the board once more, within 2 levels of each colour (with Qt 6.4 not even that).
    // Squares of 19 and 20 pixels, overlapping balls.
    void atRatioOneBallsAreWhatTheClipDrew()
    {
        const TPictures pictures(PatternBoard(), {ShadedBall(), Solid(Blue)});
        Pit.Balls = {BallAt(-27.5f, 3.3f, 0), BallAt(-12.25f, 8.5f, 1), BallAt(6.6f, -40.5f, 0), BallAt(14, 20, 0),
                     BallAt(20.5f, 27.75f, 1)};
        const QImage cut = Drawn(Pit, Origin, pictures);
        const QImage clipped = DrawnThroughTheClip(Pit, Origin, pictures);
        int worst = 0, differing = 0;
        for (int y = 0; y < cut.height(); ++y) {
            for (int x = 0; x < cut.width(); ++x) {
                const QRgb a = cut.pixel(x, y), b = clipped.pixel(x, y);
                const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
                worst = std::max(worst, d);
                differing += d > 0;
            }
        }
        QVERIFY2(worst <= 2, qPrintable(QStringLiteral("%1 levels, %2 pixels").arg(worst).arg(differing)));
    }

    // A store is larger; the same geometry holds round its own centre.
    void aStoreDrawsRoundItsOwnCentre()
    {
        Box storeBox(80, 220);
        TField store;
        store.Bind(&storeBox, storeBox.W, storeBox.H);
        store.Balls = {BallAt(-30, 100, 0)};  // square 0 .. 20, 200 .. 220: the bottom left corner
        const QImage box = Drawn(store, {17, 0}, Pictures);
        QCOMPARE(QColor(box.pixel(10, 210)), Blue);
        QCOMPARE(QColor(box.pixel(10, 217)), Blue);
        QCOMPARE(box.pixel(10, 199), Pictures.Board.pixel(27, 199));
        QCOMPARE(box.pixel(10, 150), Pictures.Board.pixel(27, 150));
    }
};

QTEST_GUILESS_MAIN(DrawingTest)
#include "DrawingTest.moc"
