// The main window on two screens side by side, one of 1 device pixel per window pixel and one
// of 2: the board drawn for a larger scale is read only when a screen of that scale first
// needs it, and a window moved to the other screen shows that screen's board.
#include "Main.h"
#include "ShellFixture.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <memory>

namespace {

QImage Picture(const QString& file)
{
    QImage image(file);
    image.setDevicePixelRatio(1);
    return image.convertToFormat(QImage::Format_RGB32);
}

// Store 1's place in the client area, and on a board of twice as many pixels.
const QRect Store(17, 48, 80, 220);
const QRect Store2x(34, 96, 160, 440);

} // namespace

class ScreenChangeTest : public QObject, TWindowUnderTest {
    Q_OBJECT

    std::unique_ptr<TShellFixture> Fixture;

    QScreen* Screen(const char* name) const
    {
        for (QScreen* screen : QGuiApplication::screens())
            if (screen->name() == QLatin1String(name))
                return screen;
        return nullptr;
    }

    // The window of a first start with two human players (store 1 empty, as at every new game),
    // shown on the screen and painted.
    TMainForm& StartOn(QScreen* screen)
    {
        TShellFixture::Write("ProgramOptions/ComputerPlayerIndex", -1);
        NewWindow(Fixture->Store).move(screen->geometry().topLeft() + QPoint(50, 50));
        Window->show();
        WaitForPaint();
        return *Window;
    }

    void WaitForPaint() const
    {
        Window->Form.PaintBox13->Painted = false;
        Window->Form.PaintBox13->update();
        QVERIFY(EventsUntil([this] { return Window->Form.PaintBox13->Painted; }, 5000));
    }

    // Store 1 as the client area shows it, in device pixels.
    QImage ShownStore(const QRect& device) const
    {
        QImage shown = Pixels(Window->Form.ClientArea);
        shown.setDevicePixelRatio(1);
        return shown.copy(device);
    }

    // Moves the window onto the screen and waits until it is there.
    void MoveTo(QScreen* screen) const
    {
        Window->move(screen->geometry().topLeft() + QPoint(50, 50));
        QVERIFY(EventsUntil([this, screen] { return Window->screen() == screen; }, 5000));
    }

private slots:
    void init()
    {
        Fixture = std::make_unique<TShellFixture>();
        QVERIFY2(Screen("plain") && Screen("dense"), "the test runs on the screens of two-screens.json");
    }
    void cleanup()
    {
        Window.reset();
        Fixture.reset();
    }

    // On the plain screen only the 1x board is read; moved to the dense one, the window reads
    // the 2x board and shows it pixel for pixel, and still not the 3x one; back on the plain
    // screen it shows the 1x board again.
    void aWindowMovedToADenserScreenShowsItsBoard()
    {
        TMainForm& window = StartOn(Screen("plain"));
        QCOMPARE(window.devicePixelRatioF(), 1.0);
        QCOMPARE(ShownStore(Store), Picture("mirvel.jpg").copy(Store));
        QVERIFY(!window.Screen->Pictures.HasRead(2));
        QVERIFY(!window.Screen->Pictures.HasRead(3));

        MoveTo(Screen("dense"));
        WaitForPaint();
        QCOMPARE(window.devicePixelRatioF(), 2.0);
        QCOMPARE(ShownStore(Store2x), Picture("mirvel@2x.jpg").copy(Store2x));
        QVERIFY(window.Screen->Pictures.HasRead(2));
        QVERIFY(!window.Screen->Pictures.HasRead(3));

        MoveTo(Screen("plain"));
        WaitForPaint();
        QCOMPARE(ShownStore(Store), Picture("mirvel.jpg").copy(Store));
    }

    // Started on the dense screen, the window reads the 2x board for its first paint.
    void aWindowStartedOnADenseScreenShowsItsBoard()
    {
        TMainForm& window = StartOn(Screen("dense"));
        QCOMPARE(window.devicePixelRatioF(), 2.0);
        QCOMPARE(ShownStore(Store2x), Picture("mirvel@2x.jpg").copy(Store2x));
        QVERIFY(!window.Screen->Pictures.HasRead(3));
    }
};

QTEST_MAIN(ScreenChangeTest)
#include "ScreenChangeTest.moc"
