// An error inside an event handler: the application catches it where the event is dispatched,
// shows it in a box, and the game goes on from the position where the failed move began.
// The handlers are made to fail through the game's own seams: the message log that the ball
// simulation asks at every tick, and the settings store that the computer's turn reads.
#include "Application.h"
#include "Main.h"
#include "ShellFixture.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>

#include <array>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <utility>

namespace {

// What is thrown, by name.
void Throw(const QString& what)
{
    if (what == "runtime_error")
        throw std::runtime_error("A golyó elgurult");
    if (what == "bad_alloc")
        throw std::bad_alloc();
    throw 42;
}

// A message log that throws once, at the first question, and is quiet afterwards.
struct TFailingLog : TMessageLog {
    QString What;
    bool Thrown = false;
    bool DebugFlagOn(const std::string&) override
    {
        if (!std::exchange(Thrown, true))
            Throw(What);
        return false;
    }
    void DebugLog(const std::string&, const std::string&) override {}
    std::string DecimalSeparator() const override { return "."; }
};

// A settings store that opens the real one; once armed, it throws once, at the next opening.
struct TFailingStore : TSettingsStore {
    TSettingsStore& Real;
    bool Armed = false;
    explicit TFailingStore(TSettingsStore& real) : Real(real) {}
    std::unique_ptr<TSettingsKey> OpenProgramKey() override
    {
        if (std::exchange(Armed, false))
            throw std::runtime_error("A beállítások nem olvashatók");
        return Real.OpenProgramKey();
    }
};

// The ball counts of the pits and stores, and who is to move.
struct TCounts {
    std::array<int, 14> Fields{};
    int PlayerToMove = 0;
    bool operator==(const TCounts&) const = default;
};

TCounts CountsOf(const TMirvelTable& board)
{
    TCounts counts;
    for (int i = 0; i < 12; ++i)
        counts.Fields[i] = board.Pits[i].Count();
    counts.Fields[12] = board.Stores[0].Count();
    counts.Fields[13] = board.Stores[1].Count();
    counts.PlayerToMove = board.PlayerToMove;
    return counts;
}

TApplication& Application()
{
    return *static_cast<TApplication*>(QCoreApplication::instance());
}

} // namespace

class HandlerErrorTest : public QObject, TWindowUnderTest {
    Q_OBJECT

    std::unique_ptr<TShellFixture> Fixture;

    TMainForm& Start() { return Start(Fixture->Store); }
    TMainForm& Start(TSettingsStore& store)
    {
        NewWindow(store);
        Application().HandlerFailed = [this] { Window->Game.HandlerFailed(); };
        Window->show();
        QCoreApplication::processEvents();
        return *Window;
    }

    // Nothing runs, nothing waits, and the human can play.
    void VerifyAtRest() const
    {
        QVERIFY(!Window->Game.Busy());
        QVERIFY(!Window->Game.Play.Running());
        QVERIFY(!Window->Game.Timer.isActive());
        QVERIFY(!Window->Game.PauseTimer.isActive());
        QVERIFY(Window->Game.AnimationDone());
        QVERIFY(!QApplication::overrideCursor());
    }

private slots:
    void init()
    {
        Fixture = std::make_unique<TShellFixture>();
        Application().Errors = 0;
    }
    void cleanup()
    {
        Application().HandlerFailed = nullptr;
        Window.reset();
        Fixture.reset();
    }

    // The simulation fails at the first tick of a human's move: the box says why, the board
    // is as before the click, and the next click plays the whole move.
    void aFailedMoveIsShownAndTakenBack_data()
    {
        QTest::addColumn<QString>("thrown");
        QTest::addColumn<QString>("text");
        QTest::newRow("an exception") << "runtime_error" << "A golyó elgurult";
        QTest::newRow("a failed allocation") << "bad_alloc" << "Nincs elég memória a művelethez.";
        QTest::newRow("anything else") << "int" << "Ismeretlen hiba történt.";
    }

    void aFailedMoveIsShownAndTakenBack()
    {
        QFETCH(QString, thrown);
        TMainForm& window = Start();
        const TCounts before = CountsOf(window.Game.Board);
        TFailingLog failing;
        failing.What = thrown;
        window.Game.Board.Log = &failing;
        TSeenBox seen;
        CloseNextBox(seen);
        Click(0);
        QVERIFY(EventsUntil([&] { return seen.Seen && !window.Game.Busy(); }));
        window.Game.Board.Log = &window.Log;
        QCOMPARE(seen.Title, QStringLiteral("Mirvel"));
        QTEST(seen.Text, "text");
        QCOMPARE(seen.Icon, QMessageBox::Critical);
        QCOMPARE(Application().Errors, 1);
        VerifyAtRest();
        QCOMPARE(CountsOf(window.Game.Board), before);
        QVERIFY(!window.Game.History.CanUndo());  // the history is as before the click too
        for (int pit = 0; pit < 12; ++pit)
            QCOMPARE(PitBox(pit)->isEnabled(), pit < 6);

        Click(0);
        QVERIFY(window.Game.Busy());
        Settle();
        VerifyAtRest();
        const TCounts played{{0, 7, 7, 7, 7, 7, 6, 6, 6, 6, 6, 6, 1, 0}, 0};
        QCOMPARE(CountsOf(window.Game.Board), played);
        QCOMPARE(Application().Errors, 1);
    }

    // The computer's answer fails inside the flow itself, as it reads the settings with the
    // hourglass shown: the human's move is taken back with it, and the cursor restored.
    void aFailedComputerTurnEndsTheWholeFlow()
    {
        TFailingStore failing(Fixture->Store);
        TMainForm& window = Start(failing);  // the computer plays player 1
        const TCounts before = CountsOf(window.Game.Board);
        failing.Armed = true;
        TSeenBox seen;
        CloseNextBox(seen);
        Click(2);  // six balls from pit 2: the last lands in pit 8 and the computer answers
        QVERIFY(EventsUntil([&] { return seen.Seen && !window.Game.Busy(); }));
        QCOMPARE(seen.Text, QStringLiteral("A beállítások nem olvashatók"));
        VerifyAtRest();
        QCOMPARE(CountsOf(window.Game.Board), before);

        Click(2);
        Settle();
        VerifyAtRest();
        // The human's move alone would leave this, with the computer to move; it has answered.
        const TCounts humansMove{{6, 6, 0, 7, 7, 7, 7, 7, 7, 6, 6, 6, 0, 0}, 1};
        const TCounts after = CountsOf(window.Game.Board);
        QCOMPARE(after.PlayerToMove, 0);
        QVERIFY(after.Fields != humansMove.Fields);
        int total = 0;
        for (int count : after.Fields)
            total += count;
        QCOMPARE(total, 72);
    }
};

// The application of the program, so that its dispatch is the one under test.
int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    HandlerErrorTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "HandlerErrorTest.moc"
