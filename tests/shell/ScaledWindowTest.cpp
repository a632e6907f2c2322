// The main window on screens of any density and at any size: run at QT_SCALE_FACTOR 1, 1.5 and
// 2. The fields and the window's background show the board in device pixels, from the picture
// made for the screen's scale; a resized window scales the whole board, and clicks land on the
// pit under the pointer; the other windows open centred over it.
#include "Debug.h"
#include "Main.h"
#include "MessageBox.h"
#include "NameLabel.h"
#include "Options.h"
#include "PaintBox.h"
#include "ShellFixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

QImage Grabbed(QWidget* widget)
{
    QImage image = Pixels(widget);
    image.setDevicePixelRatio(1);
    return image;
}

QImage Picture(const QString& file)
{
    QImage image(file);
    image.setDevicePixelRatio(1);
    return image.convertToFormat(QImage::Format_RGB32);
}

// The largest difference of a colour channel between the two pictures, and the mean one.
struct TDifference {
    int Largest = 0;
    double Mean = 0;
};

TDifference Difference(const QImage& a, const QImage& b)
{
    TDifference difference;
    long long sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            for (int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q)}) {
                difference.Largest = std::max(difference.Largest, std::abs(d));
                sum += std::abs(d);
            }
        }
    }
    difference.Mean = double(sum) / (3.0 * a.width() * a.height());
    return difference;
}

// How many of the picture's 2 x 2 blocks of device pixels are one flat colour: all of them in a
// picture enlarged twice without smoothing.
double FlatBlocks(const QImage& image)
{
    int flat = 0, blocks = 0;
    for (int y = 0; y + 1 < image.height(); y += 2)
        for (int x = 0; x + 1 < image.width(); x += 2, ++blocks) {
            const QRgb p = image.pixel(x, y);
            flat += p == image.pixel(x + 1, y) && p == image.pixel(x, y + 1) && p == image.pixel(x + 1, y + 1);
        }
    return double(flat) / blocks;
}

// Whether each channel of the colour lies between the least and the greatest it has among the
// picture's outermost pixels.
bool AmongTheEdgesColours(const QColor& colour, const QImage& picture)
{
    int least[3] = {255, 255, 255}, greatest[3] = {0, 0, 0};
    for (int x = 0; x < picture.width(); ++x)
        for (int y = 0; y < picture.height(); ++y) {
            if (x != 0 && y != 0 && x != picture.width() - 1 && y != picture.height() - 1)
                continue;
            const QRgb p = picture.pixel(x, y);
            const int channels[3] = {qRed(p), qGreen(p), qBlue(p)};
            for (int c = 0; c < 3; ++c) {
                least[c] = std::min(least[c], channels[c]);
                greatest[c] = std::max(greatest[c], channels[c]);
            }
        }
    const int channels[3] = {colour.red(), colour.green(), colour.blue()};
    for (int c = 0; c < 3; ++c)
        if (channels[c] < least[c] || channels[c] > greatest[c])
            return false;
    return true;
}

// Closes the next modal dialog that opens, after telling where it lay.
void CloseNextDialog(QRect& place)
{
    DriveNext<QDialog>([&place](QDialog& dialog) {
        place = dialog.frameGeometry();
        dialog.reject();
    });
}

} // namespace

class ScaledWindowTest : public QObject, TWindowUnderTest {
    Q_OBJECT

    std::unique_ptr<TShellFixture> Fixture;
    double Ratio = 1;

    // The window of a first start with two human players, shown at that place on the screen.
    TMainForm& Start(QPoint place = QPoint(0, 0))
    {
        TShellFixture::Write("ProgramOptions/ComputerPlayerIndex", -1);
        NewWindow(Fixture->Store).move(place);
        Window->show();
        QCoreApplication::processEvents();
        Ratio = Window->devicePixelRatioF();
        return *Window;
    }

    TPaintBoxWidget* Box(int number) const
    {
        return Window->findChild<TPaintBoxWidget*>(QStringLiteral("PaintBox%1").arg(number));
    }

    // A designed rectangle of the client area in its device pixels, at the window's designed size.
    QRect Device(const QRect& designed) const
    {
        return QRectF(QPointF(designed.topLeft()) * Ratio, QSizeF(designed.size()) * Ratio).toRect();
    }

private slots:
    void init() { Fixture = std::make_unique<TShellFixture>(); }
    void cleanup()
    {
        Window.reset();
        Fixture.reset();
    }

    // The ratio is the one the test is run at, and the window opens at the designed size.
    void theWindowOpensAtTheDesignedSize()
    {
        TMainForm& window = Start();
        QCOMPARE(Ratio, qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble());
        QCOMPARE(window.Form.ClientArea->size(), QSize(913, 313));
        QCOMPARE(window.Screen->Layout.Scale, 1.0);
        QCOMPARE(window.Form.PaintBox1->geometry(), QRect(123, 178, 74, 100));
        QCOMPARE(window.Game.Board.Pits[0].Width, 74);
    }

    // Empty fields and the background around them show the board picture of the screen's
    // scale at the same device pixels: across a box's edge the board goes on without a seam. At
    // 1 and 2 that is the picture of the very scale, pixel for pixel (no flat 2 x 2 blocks of a
    // doubled picture at 2); at 1.5 the 2x picture scaled smoothly, close to what the 3x
    // picture shows halved.
    void emptyFieldsShowTheBoardOfTheScreensScale()
    {
        TMainForm& window = Start();
        std::array<int, 12> pits = PitCounts(window.Game.Board);
        pits[3] = 0;  // PaintBox4 at 510, 178
        LayPits(pits);
        QCOMPARE(window.Game.Board.Stores[1].Count(), 0);  // PaintBox13 at 17, 48
        QCoreApplication::processEvents();
        const QImage shown = Grabbed(window.Form.ClientArea);
        QCOMPARE(shown.size(), (QSizeF(913, 313) * Ratio).toSize());
        const QImage& board = window.Screen->Pictures.AtScale(Ratio).Board;
        for (const QRect& around : {QRect(500, 168, 94, 120), QRect(7, 38, 100, 240)}) {
            const QRect device = Device(around);
            QCOMPARE(shown.copy(device), board.copy(device));
        }

        const QRect store = Device(QRect(17, 48, 80, 220));
        if (Ratio == 1.0)
            QCOMPARE(shown.copy(store), Picture("mirvel.jpg").copy(store));
        if (Ratio == 2.0) {
            QCOMPARE(shown.copy(store), Picture("mirvel@2x.jpg").copy(store));
            // About a tenth: the store's smooth wood has neighbours alike; all of the 1x doubled.
            QVERIFY2(FlatBlocks(shown.copy(store)) < 0.25, qPrintable(QString::number(FlatBlocks(shown.copy(store)))));
        }
        if (Ratio == 1.5) {
            const QImage halved = Picture("mirvel@3x.jpg").scaled(board.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            const TDifference difference = Difference(shown.copy(store), halved.copy(store));
            QVERIFY2(difference.Mean < 4, qPrintable(QString::number(difference.Mean)));
        }
    }

    // Started in a folder with only the 1x board (and a 3x one that is no picture), the program
    // says so and scales the 1x board smoothly: close to the 2x picture, never its pixels
    // doubled.
    void withoutTheLargerBoardsThe1xIsScaled()
    {
        QTemporaryDir folder;
        for (const char* file : {"mirvel.jpg", "blue.jpg", "yellow.jpg", "red.jpg", "green.jpg"})
            QVERIFY(QFile::copy(file, folder.filePath(file)));
        QFile broken(folder.filePath("mirvel@3x.jpg"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a picture");
        broken.close();
        const QString here = QDir::currentPath();
        const QImage twice = Picture("mirvel@2x.jpg");
        QDir::setCurrent(folder.path());
        TMainForm& window = Start();
        QDir::setCurrent(here);
        QVERIFY(window.Screen->Pictures.Larger(2).isNull() && window.Screen->Pictures.Larger(3).isNull());
        QCOMPARE(window.Game.Board.Stores[1].Count(), 0);
        QCoreApplication::processEvents();
        const QRect store = Device(QRect(17, 48, 80, 220));
        const QImage shown = Grabbed(window.Form.ClientArea).copy(store);
        if (Ratio == 1.0)
            QCOMPARE(shown, Picture("mirvel.jpg").copy(store));
        if (Ratio == 2.0) {
            QVERIFY2(FlatBlocks(shown) < 0.5, qPrintable(QString::number(FlatBlocks(shown))));
            const TDifference difference = Difference(shown, twice.copy(store));
            QVERIFY2(difference.Mean < 4, qPrintable(QString::number(difference.Mean)));
        }
    }

    // A paint box grabbed on its own shows the same as the window does where the box lies.
    void aBoxShowsWhatTheWindowShowsThere()
    {
        TMainForm& window = Start();
        const QImage client = Grabbed(window.Form.ClientArea);
        const QImage box = Grabbed(Box(1));
        const QRect device = Device(QRect(123, 178, 74, 100));
        const TDifference difference = Difference(box, client.copy(QRect(device.topLeft(), box.size())));
        // A box whose edge falls between device pixels may start on the other one.
        QVERIFY2(Ratio != std::floor(Ratio) || difference.Largest == 0, qPrintable(QString::number(difference.Largest)));
        QVERIFY2(difference.Mean < 6, qPrintable(QString::number(difference.Mean)));
    }

    // Resized, the window scales the board uniformly to the largest size that fits, centred,
    // with every box and label at its place on it; the game keeps its designed sizes, and a
    // click at the middle of a scaled pit plays that pit.
    void aResizedWindowScalesTheBoardAndPlaysThePitUnderThePointer_data()
    {
        QTest::addColumn<QSize>("client");
        QTest::addColumn<double>("scale");
        QTest::newRow("twice") << QSize(1826, 626) << 2.0;
        QTest::newRow("wide") << QSize(1600, 400) << 400 / 313.0;
        QTest::newRow("tall") << QSize(1000, 900) << 1000 / 913.0;
        QTest::newRow("smaller") << QSize(600, 300) << 600 / 913.0;
    }

    void aResizedWindowScalesTheBoardAndPlaysThePitUnderThePointer()
    {
        QFETCH(QSize, client);
        QFETCH(double, scale);
        TMainForm& window = Start();
        QWidget* area = window.Form.ClientArea;
        window.resize(client + (window.size() - area->size()));
        QTRY_COMPARE(area->size(), client);
        QCOMPARE(window.Screen->Layout.Scale, scale);
        const QRectF board(window.Screen->Layout.Origin, QSizeF(913, 313) * scale);
        QCOMPARE(board.center(), QRectF(QPointF(0, 0), QSizeF(client)).center());
        for (QWidget* control : {static_cast<QWidget*>(Box(1)), static_cast<QWidget*>(Box(14)),
                                 static_cast<QWidget*>(window.Form.PlayerNameLabel1)}) {
            const QRect designed = DesignedPlace(control);
            const QRectF expected(window.Screen->Layout.Origin + QPointF(designed.topLeft()) * scale, QSizeF(designed.size()) * scale);
            QVERIFY(std::abs(control->x() - expected.x()) <= 1 && std::abs(control->width() - expected.width()) <= 1);
            QVERIFY(std::abs(control->y() - expected.y()) <= 1 && std::abs(control->height() - expected.height()) <= 1);
        }
        QCOMPARE(window.Form.PlayerNameLabel1->font().pixelSize(), int(std::lround(15 * scale)));
        QCOMPARE(window.Game.Board.Pits[2].Width, 74);
        QCOMPARE(window.Game.Board.Stores[0].Height, 220);

        // Outside the board the window shows the colour of the board's edge, never white;
        // inside it shows the board.
        const QImage shown = Grabbed(area);
        const QColor margin = window.Screen->Pictures.Margin;
        QVERIFY(margin != QColor(Qt::white));
        QVERIFY2(AmongTheEdgesColours(margin, Picture("mirvel.jpg")), qPrintable(margin.name()));
        if (board.left() >= 2) {
            QCOMPARE(QColor(shown.pixel(0, shown.height() / 2)), margin);
            QCOMPARE(QColor(shown.pixel(shown.width() - 1, 0)), margin);
        }
        if (board.top() >= 2) {
            QCOMPARE(QColor(shown.pixel(shown.width() / 2, 0)), margin);
            QCOMPARE(QColor(shown.pixel(0, shown.height() - 1)), margin);
        }
        QVERIFY(QColor(shown.pixel((board.center() * Ratio).toPoint())) != margin);

        // Pit 2 lies at 330, 178, 74 x 100 on the designed board.
        const QPoint middle = (window.Screen->Layout.Origin + QPointF(330 + 37, 178 + 50) * scale).toPoint();
        QWidget* under = area->childAt(middle);
        QCOMPARE(under, static_cast<QWidget*>(Box(3)));
        QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(area, middle));
        QCOMPARE(window.Game.Board.Pits[2].Count(), 0);
        QCOMPARE(window.Game.Board.Pits[3].Count(), 7);
    }

    // The debug window opens with the main window and the options dialog from its menu, both
    // over its middle, wherever it lies (on a screen large enough for them to lie anywhere).
    // Against the screen's edge they stay on the screen.
    void theOtherWindowsOpenCentredOverTheMainWindow()
    {
        TShellFixture::Write("DebugFlags", "Ball=0;");
        TMainForm& window = Start(QPoint(400, 300));
        auto centred = [&window](const QRect& place) {
            const QPoint middle = window.frameGeometry().center();
            return std::abs(place.center().x() - middle.x()) <= 1 && std::abs(place.center().y() - middle.y()) <= 1;
        };
        QVERIFY(window.Log.DebugForm && window.Log.DebugForm->isVisible());
        QVERIFY(centred(window.Log.DebugForm->frameGeometry()));
        for (const QPoint& place : {QPoint(300, 200), QPoint(700, 500)}) {
            window.move(place);
            QRect options;
            CloseNextDialog(options);
            window.Form.OptionsMenuItem->trigger();
            QVERIFY(centred(options));
        }
        window.move(-600, -250);
        QRect options;
        CloseNextDialog(options);
        window.Form.OptionsMenuItem->trigger();
        QCOMPARE(options.topLeft(), QPoint(0, 0));  // the dialog's middle would lie above the screen
    }

    // A message box without a window to show it over (an error at start-up, a game of the
    // command line opened before the window shows) opens in the middle of the screen; one of
    // the shown window over the window's middle.
    void aBoxWithoutAWindowOpensInTheMiddleOfTheScreen()
    {
        TShellFixture::Write("ProgramOptions/ComputerPlayerIndex", -1);
        TMainForm& window = NewWindow(Fixture->Store);
        const QPoint middle = QGuiApplication::primaryScreen()->availableGeometry().center();
        auto near = [](QPoint a, QPoint b) { return std::abs(a.x() - b.x()) <= 1 && std::abs(a.y() - b.y()) <= 1; };
        QTemporaryDir folder;
        QFile bad(folder.filePath("bad.mirvel"));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("not a game");
        bad.close();
        QRect place;
        CloseNextDialog(place);
        QVERIFY(!window.OpenGame(bad.fileName()));
        QVERIFY2(near(place.center(), middle), qPrintable(QStringLiteral("%1,%2").arg(place.center().x()).arg(place.center().y())));

        CloseNextDialog(place);
        TMessageBox(QMessageBox::Critical, "Mirvel", "Nem tölthető be a kép.", QMessageBox::Ok).exec();
        QVERIFY(near(place.center(), middle));

        window.move(300, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        CloseNextDialog(place);
        QVERIFY(!window.OpenGame(bad.fileName()));
        QVERIFY(near(place.center(), window.frameGeometry().center()));
    }
};

QTEST_MAIN(ScaledWindowTest)
#include "ScaledWindowTest.moc"
