// The rules window fits its screen at any scale: run at QT_SCALE_FACTOR 1 on a large screen,
// where it shows everything at once, and at 3 on a screen 1400 pixels high (466 at that scale),
// where it scrolls.
#include "HelpMenu.h"
#include "Main.h"
#include "Rules.h"
#include "ShellFixture.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <memory>

class RulesWindowTest : public QObject, TWindowUnderTest {
    Q_OBJECT

    std::unique_ptr<TShellFixture> Fixture;

    TRulesForm* ShowTheRules()
    {
        NewWindow(Fixture->Store).show();
        QCoreApplication::processEvents();
        Window->HelpMenu.RulesMenuItem->trigger();
        auto* rules = Window->findChild<TRulesForm*>();
        if (rules && QTest::qWaitForWindowExposed(rules))
            QTest::qWait(50);  // the scroll area lays itself out once shown
        return rules;
    }

private slots:
    void init() { Fixture = std::make_unique<TShellFixture>(); }
    void cleanup()
    {
        Window.reset();
        Fixture.reset();
    }

    // The window, its button among it, lies on the screen; the text keeps its long lines (no
    // bar across), and the bar down is there exactly when the screen is too low for it all.
    void theWindowFitsTheScreen()
    {
        TRulesForm* rules = ShowTheRules();
        QVERIFY(rules);
        const QRect screen = rules->screen()->availableGeometry();
        QVERIFY2(screen.contains(rules->frameGeometry()), qPrintable(QStringLiteral("%1 x %2 at %3, %4")
                                                                         .arg(rules->width())
                                                                         .arg(rules->height())
                                                                         .arg(rules->x())
                                                                         .arg(rules->y())));
        auto* close = rules->findChild<QPushButton*>();
        QVERIFY(close && close->isVisible());
        QVERIFY(screen.contains(QRect(close->mapToGlobal(QPoint(0, 0)), close->size())));
        QVERIFY(!rules->Scroll->horizontalScrollBar()->isVisible());
        QVERIFY(rules->Text->width() >= 580);
        const QScrollBar* down = rules->Scroll->verticalScrollBar();
        const bool low = screen.height() < 600;
        QCOMPARE(down->isVisible(), low);
        QCOMPARE(down->maximum() > 0, low);
    }

    // Where it scrolls, Page Down, End and Home scroll the text, wherever the keyboard is in the
    // window; and the window can be made smaller still.
    void theKeysScrollTheText()
    {
        TRulesForm* rules = ShowTheRules();
        QVERIFY(rules);
        QScrollBar* down = rules->Scroll->verticalScrollBar();
        if (down->maximum() == 0)
            QSKIP("the whole text shows at once on this screen");
        QVERIFY(QTest::qWaitForWindowActive(rules));
        QCOMPARE(down->value(), 0);
        QTest::keyClick(rules, Qt::Key_PageDown);
        QVERIFY(down->value() > 0);
        QTest::keyClick(rules, Qt::Key_End);
        QCOMPARE(down->value(), down->maximum());
        QTest::keyClick(rules, Qt::Key_Home);
        QCOMPARE(down->value(), 0);
        QVERIFY(rules->minimumSizeHint().height() < rules->height() / 2);
    }
};

QTEST_MAIN(RulesWindowTest)
#include "RulesWindowTest.moc"
