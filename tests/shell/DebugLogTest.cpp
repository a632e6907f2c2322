// The debug flags of the settings file, the debug window they open and the messages it shows.
#include "Debug.h"
#include "FlagItems.h"
#include "Language.h"
#include "Main.h"
#include "PaintBox.h"
#include "ShellFixture.h"
#include "ui_Debug.h"

#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTranslator>

#include <memory>

class DebugLogTest : public QObject, TWindowUnderTest {
    Q_OBJECT

    std::unique_ptr<TShellFixture> Fixture;

    // The window of a start with these debug flags (none when empty) and two human players.
    TMainForm& Start(const QString& flags)
    {
        if (!flags.isEmpty())
            TShellFixture::Write("DebugFlags", flags);
        TShellFixture::Write("ProgramOptions/ComputerPlayerIndex", -1);
        NewWindow(Fixture->Store).show();
        QCoreApplication::processEvents();
        return *Window;
    }

    // Six balls from pit 0, with their animations and the simulation's messages; player 0
    // moves again.
    void PlayAMove() const
    {
        Click(0);
        QCOMPARE(Window->Game.Board.Pits[0].Count(), 0);
        Settle();
    }

    static QString SavedFlags() { return TShellFixture::Stored("DebugFlags").toString(); }

private slots:
    void init() { Fixture = std::make_unique<TShellFixture>(); }
    void cleanup()
    {
        Window.reset();
        Fixture.reset();
        QLocale::setDefault(QLocale::system());
    }

    // Without flags there is no window, nothing is logged and nothing is written.
    void noFlagsNoWindow()
    {
        TMainForm& window = Start("");
        QCOMPARE(window.Log.DebugForm, nullptr);
        QVERIFY(window.findChildren<TDebugForm*>().isEmpty());
        QVERIFY(!window.Log.DebugFlagOn("Ball"));
        PlayAMove();
        QVERIFY(window.Log.DebugFlags.empty());
        QVERIFY(!TShellFixture::File().contains("DebugFlags"));
    }

    void flagsOpenTheWindow_data()
    {
        QTest::addColumn<QString>("flags");
        QTest::addColumn<QStringList>("items");  // the list after a move
        QTest::addColumn<QString>("saved");      // the flags after a move
        QTest::addColumn<bool>("messages");      // whether the move's messages are shown
        QTest::newRow("on") << "Ball=1;" << QStringList{"Ball+"} << "Ball=1;" << true;
        QTest::newRow("spaced") << " Ball = 1 ;" << QStringList{"Ball+"} << " Ball = 1 ;" << true;
        QTest::newRow("no closing ;") << "Ball=1" << QStringList{"Ball+"} << "Ball=1" << true;
        QTest::newRow("off") << "Ball=0;" << QStringList{"Ball-"} << "Ball=0;" << false;
        QTest::newRow("bare name") << "Ball" << QStringList{"Ball-"} << "Ball" << false;
        QTest::newRow("another category") << "x=1" << QStringList{"x+", "Ball-"} << "x=1;Ball=0" << false;
        QTest::newRow("lower case") << "ball=1" << QStringList{"ball+", "Ball-"} << "ball=1;Ball=0" << false;
        QTest::newRow("leading space") << " Ball" << QStringList{"Ball-", "Ball-"} << " Ball;Ball=0" << false;
        QTest::newRow("after the list") << "x=1;" << QStringList{"x+", "Ball-"} << "x=1;;Ball=0" << false;
    }

    void flagsOpenTheWindow()
    {
        QFETCH(QString, flags);
        QFETCH(bool, messages);
        TMainForm& window = Start(flags);
        QVERIFY(window.Log.DebugForm);
        QVERIFY(window.Log.DebugForm->isVisible());
        QCOMPARE(window.Log.DebugForm->windowTitle(), QStringLiteral("DebugForm"));
        PlayAMove();
        QTEST(FlagItems(*window.Log.DebugForm), "items");
        QTEST(SavedFlags(), "saved");
        QTEST(QString::fromStdString(window.Log.DebugFlags), "saved");
        const QPlainTextEdit* memo = window.Log.DebugForm->Form->Messages;
        QCOMPARE(window.Log.DebugForm->MessageCount() > 0, messages);
        if (messages)
            QVERIFY2(memo->document()->firstBlock().text().startsWith("MovingTime:"),
                     qPrintable(memo->document()->firstBlock().text()));
    }

    // A click on a box saves the list in its order, and counts from the next message.
    void checkingAndUnchecking()
    {
        TMainForm& window = Start("x=1;Ball=0;y=0;");
        QListWidget* list = window.Log.DebugForm->Form->Flags;
        list->item(1)->setCheckState(Qt::Checked);
        QCOMPARE(SavedFlags(), QStringLiteral("x=1;Ball=1;y=0;"));
        PlayAMove();
        const int lines = window.Log.DebugForm->MessageCount();
        QVERIFY(lines > 0);
        list->item(1)->setCheckState(Qt::Unchecked);
        QCOMPARE(SavedFlags(), QStringLiteral("x=1;Ball=0;y=0;"));
        Click(1);
        QCOMPARE(window.Game.Board.Pits[1].Count(), 0);
        Settle();
        QCOMPARE(window.Log.DebugForm->MessageCount(), lines);
    }

    void theMemoHoldsAtMostThreeThousandLines()
    {
        TMainForm& window = Start("Ball=1;");
        for (int i = 0; i < 3100; ++i)
            window.Log.DebugLog("line " + std::to_string(i), "Ball");
        QCOMPARE(window.Log.DebugForm->MessageCount(), 3000);
        QCOMPARE(window.Log.DebugForm->Form->Messages->document()->lastBlock().text(), QStringLiteral("line 2999"));
    }

    // The messages keep the decimal separator of the user's own locale (English, a point, as
    // this test is run), though the interface writes numbers as Hungarian does, with a comma.
    void theMessagesKeepTheUsersSeparator()
    {
        InterfaceTexts().Use(TLanguage::Hungarian);
        TMainForm& window = Start("Ball=1;");
        QCOMPARE(QLocale().decimalPoint(), QStringLiteral(","));
        QCOMPARE(QLocale::system().decimalPoint(), QStringLiteral("."));
        PlayAMove();
        // The balls' lines write three decimals: "\t0\t-5.000\t0.000\t0.000\t0".
        const QString messages = window.Log.DebugForm->Form->Messages->toPlainText();
        QVERIFY2(messages.contains(QRegularExpression("\\t-?\\d+\\.\\d{3}\\t")), qPrintable(messages.left(400)));
        QVERIFY2(!messages.contains(QRegularExpression("\\d,\\d")), qPrintable(messages.left(400)));
    }

    // Once closed, the window shows nothing more in this run; new categories are still saved.
    void closingTheWindow()
    {
        TMainForm& window = Start("Ball=1;");
        TDebugForm* form = window.Log.DebugForm;
        form->close();
        QCOMPARE(window.Log.DebugForm, nullptr);
        PlayAMove();
        QCOMPARE(form->MessageCount(), 0);
        QVERIFY(!window.Log.DebugFlagOn("y"));
        QCOMPARE(SavedFlags(), QStringLiteral("Ball=1;;y=0"));
    }
};

QTEST_MAIN(DebugLogTest)
#include "DebugLogTest.moc"
