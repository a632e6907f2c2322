// The main window: start-up, clicks, menu commands, the animation, the result and closing.
// The window runs offscreen, with the pictures of the program's folder and a 1 ms tick.
#include "BoardKeys.h"
#include "Main.h"
#include "Mnemonics.h"
#include "CodeProof.h"
#include "NetworkDialog.h"
#include "ui_NetworkDialog.h"
#include "NameLabel.h"
#include "Options.h"
#include "PaintBox.h"
#include "ShellFixture.h"
#include "../game/SearchLatch.h"
#include "ui_Options.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <array>
#include <functional>
#include <memory>

namespace {

// The ball counts of the pits and stores, and who is to move.
struct TBoardCounts {
    std::array<int, 12> Pits;
    std::array<int, 2> Stores;
    int PlayerToMove;
    bool operator==(const TBoardCounts&) const = default;
};

TBoardCounts PositionOf(const TMirvelTable& board)
{
    return {PitCounts(board), {board.Stores[0].Count(), board.Stores[1].Count()}, board.PlayerToMove};
}

// Counts the events of one type that reach an object.
struct TEventCounter : QObject {
    QEvent::Type Type;
    int& Count;
    TEventCounter(QObject* watched, QEvent::Type type, int& count) : Type(type), Count(count)
    {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == Type)
            ++Count;
        return false;
    }
};

} // namespace

class MainFormTest : public QObject, TWindowUnderTest {
    Q_OBJECT

    std::unique_ptr<TShellFixture> Fixture;

    // The window of a first start, shown, with a fast animation.
    TMainForm& Start()
    {
        TMainForm& window = Create();
        QCoreApplication::processEvents();  // the computer's opening, if it is to move
        return window;
    }

    // The same before the computer's opening.
    TMainForm& Create()
    {
        NewWindow(Fixture->Store).show();
        return *Window;
    }

private slots:
    void init() { Fixture = std::make_unique<TShellFixture>(); }

    // The dialog offers the default port, this machine's addresses with it and a fresh code;
    // what is typed to join is checked, the dialog staying open with the reason until it is right.
    void theNetworkDialogChecksWhatIsTyped()
    {
        TNetworkDialog dialog(nullptr, DefaultPort, QString());
        QCOMPARE(dialog.Form->Port->value(), DefaultPort);
        QVERIFY(IsInvitationCode(dialog.Form->OwnCode->text()));
        QVERIFY(dialog.Form->Addresses->toPlainText().contains(QStringLiteral("127.0.0.1:%1").arg(DefaultPort)));
        dialog.Form->Port->setValue(24999);
        QVERIFY(dialog.Form->Addresses->toPlainText().contains("127.0.0.1:24999"));
        dialog.Form->Tabs->setCurrentWidget(dialog.Form->JoinTab);
        struct TTyped {
            const char* Address;
            const char* Code;
            const char* Said;  // a part of the reason, or null when it is right
        };
        for (const TTyped& typed : {TTyped{"::1:24680", "123456", "[::1]:24680"}, TTyped{"192.168.1.5", "123456", "kettőspont"},
                                    TTyped{"[::1]:24680", "12345", "hat számjegy"}, TTyped{" [::1]:24680 ", "123456", nullptr}}) {
            dialog.Form->Address->setText(typed.Address);
            dialog.Form->Code->setText(typed.Code);
            dialog.Form->Buttons->button(QDialogButtonBox::Ok)->click();
            if (typed.Said) {
                QCOMPARE(dialog.result(), int(QDialog::Rejected));
                QVERIFY2(dialog.Form->Error->text().contains(QString::fromUtf8(typed.Said)), qPrintable(dialog.Form->Error->text()));
            }
        }
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.Chosen().Host);
        QCOMPARE(dialog.Chosen().HostName, QStringLiteral("::1"));
        QCOMPARE(dialog.Chosen().Port, quint16(24680));
        QCOMPARE(dialog.Chosen().Code, QStringLiteral("123456"));
    }

    // The window joins a host in this process: the guest sees his own row at the bottom, his
    // pits 6 .. 11 from left to right, the stores and the names on the other sides, the counts
    // and the keys following the board; left, it is the designed board again.
    void aGuestSeesTheBoardTurned()
    {
        TMainForm& window = Start();
        window.View.ShowBallCounts = true;
        window.Marks->ShowCounts(true);
        std::array<QRect, FieldCount> designed;
        for (int field = 0; field < FieldCount; ++field)
            designed[field] = window.Screen->Boxes.Field(field)->geometry();
        const QRect hostLabel = window.Form.PlayerNameLabel1->geometry();
        TGame hostGame;
        hostGame.Timer.setInterval(1);
        TNetworkGame host(hostGame);
        QString reason;
        QVERIFY2(host.Host(0, "975310", reason), qPrintable(reason));
        window.JoinGame("127.0.0.1", host.Port(), "975310");
        QVERIFY(EventsUntil([&] { return window.Net.Stage() == TNetworkGame::TStage::Playing && window.Game.AtRest(); }, 10000));
        QVERIFY(window.Screen->Turned());
        for (int pit = 0; pit < PitCount; ++pit)
            QCOMPARE(window.Screen->Boxes.Pit(pit)->geometry(), designed[(pit + PitsPerRow) % PitCount]);
        QCOMPARE(window.Screen->Boxes.Field(StoreField(1))->geometry(), designed[StoreField(0)]);
        QCOMPARE(window.Form.PlayerNameLabel2->geometry(), hostLabel);
        // The counts of the bottom row below it, of the top row above it.
        QVERIFY(window.Marks->CountPlace(6).top() > window.Screen->Boxes.Pit(6)->geometry().bottom());
        QVERIFY(window.Marks->CountPlace(0).bottom() < window.Screen->Boxes.Pit(0)->geometry().top());
        QCOMPARE(window.windowTitle(), QStringLiteral("Mirvel – Játékos 1 lép (hálózat)"));
        QVERIFY(!window.Game.HumanMayPlay());
        QCOMPARE(window.Game.Refusal(6), TRefusal::NetworkTurn);
        QVERIFY2(window.Status->Text().startsWith("Játékos 1 lép (hálózat) | hálózat: Játékos 1, a kapcsolat áll"),
                 qPrintable(window.Status->Text()));
        // The host plays pit 0 (six balls, the last into his store: again), then pit 1.
        hostGame.PlayPit(0);
        QVERIFY(EventsUntil([&] { return hostGame.AtRest() && hostGame.HumanMayPlay(); }, 10000));
        hostGame.PlayPit(1);
        QVERIFY(EventsUntil([&] { return window.Game.HumanMayPlay(); }, 10000));
        // The pointing hand over his pits, once the link lets his move go.
        QVERIFY(EventsUntil([&] { return window.Screen->Boxes.Pit(6)->cursor().shape() == Qt::PointingHandCursor; }, 1000));
        QCOMPARE(window.Screen->Boxes.Pit(0)->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(window.Keys->PlayablePitsOnScreen(), (std::vector<int>{6, 7, 8, 9, 10, 11}));
        QTest::keyClick(window.Form.ClientArea, Qt::Key_1);
        QVERIFY(window.Game.Busy());
        QCOMPARE(window.Game.Board.Pits[6].Count(), 0);
        QVERIFY(EventsUntil([&] { return window.Game.AtRest() && hostGame.AtRest() && hostGame.Board.Pits[6].Count() == 0; }, 10000));
        // The host takes back his move, with the guest's: the guest's bar asks him, above the
        // board, which keeps its size; "Elfogadom" lays it.
        const QSize board = window.Form.ClientArea->size();
        QVERIFY(host.ProposeUndo());
        QVERIFY(EventsUntil([&] { return !window.OfferBar->isHidden(); }, 10000));
        QVERIFY2(window.OfferBar->Text().contains("visszavonást kér"), qPrintable(window.OfferBar->Text()));
        QCOMPARE(window.OfferBar->Buttons().size(), std::size_t(2));
        QTest::qWait(50);
        QCOMPARE(window.Form.ClientArea->size(), board);
        window.OfferBar->Buttons().front()->click();
        QVERIFY(EventsUntil([&] { return window.Game.Board.Pits[6].Count() > 0 && hostGame.Board.Pits[6].Count() > 0; }, 10000));
        QVERIFY(EventsUntil([&] { return window.OfferBar->isHidden(); }, 10000));
        QCOMPARE(window.Net.Session.Line().Pits, (std::vector<int>{0}));
        window.Net.Leave();
        QVERIFY(!window.Screen->Turned());
        for (int field = 0; field < FieldCount; ++field)
            QCOMPARE(window.Screen->Boxes.Field(field)->geometry(), designed[field]);
        QCOMPARE(window.Form.PlayerNameLabel1->geometry(), hostLabel);
    }
    void cleanup()
    {
        Window.reset();
        Fixture.reset();
    }

    void theWindowIsLaidOutAsTheBoardPictureWants()
    {
        TMainForm& window = Start();
        QCOMPARE(window.windowTitle(), QStringLiteral("Mirvel – Játékos 1 lép"));
        QCOMPARE(window.Form.ClientArea->size(), QSize(913, 313));
        QCOMPARE(window.Screen->Pictures.Board.size(), QSize(913, 313));
        // The two commands come first, on the bar itself (as the menu shows them, their
        // shortcut letters aside); the menus follow them, "Játszma" first, then "Nézet".
        const QList<QAction*> commands = window.Form.MainMenu1->actions();
        QVERIFY(commands.size() > 3);
        QCOMPARE(ShownText(commands[0]->text()), QStringLiteral("Új játék"));
        QCOMPARE(ShownText(commands[1]->text()), QStringLiteral("Beállítások"));
        QVERIFY(!commands[0]->menu() && !commands[1]->menu());
        for (qsizetype i = 2; i < commands.size(); ++i)
            QVERIFY(commands[i]->menu());
        QCOMPARE(ShownText(commands[2]->text()), QStringLiteral("Játszma"));
        QStringList game;
        for (const QAction* entry : commands[2]->menu()->actions())
            game << (entry->isSeparator() ? QStringLiteral("-")
                                          : ShownText(entry->text()) + " " + QKeySequence::listToString(entry->shortcuts()));
        QCOMPARE(game, (QStringList{"Visszavonás Ctrl+Z", "Újra Ctrl+Shift+Z; Ctrl+Y", "-", "Mentés… Ctrl+S",
                                    "Megnyitás… Ctrl+O", "-", "Tipp Ctrl+T", "Bemutató ", "Hálózati játék… ", "-",
                                    "Statisztika… ", "-", "Kilépés Ctrl+Q"}));
        // The menu shows both keys of "Újra", not only its first.
        QCOMPARE(window.GameMenu.RedoMenuItem->text().section('\t', 1), QStringLiteral("Ctrl+Shift+Z, Ctrl+Y"));
        QCOMPARE(ShownText(commands[3]->text()), QStringLiteral("Nézet"));
        QCOMPARE(window.Form.PlayerNameLabel1->font().pixelSize(), 15);
        QCOMPARE(window.font().pixelSize(), 11);
        // Every field is bound to the paint box of its tag, with that box's size.
        for (int pit = 0; pit < 12; ++pit) {
            QCOMPARE(window.Game.Board.Pits[pit].PaintBox, static_cast<TPaintBox*>(PitBox(pit)));
            QCOMPARE(QSize(window.Game.Board.Pits[pit].Width, window.Game.Board.Pits[pit].Height), QSize(74, 100));
        }
        QCOMPARE(window.Game.Board.Stores[0].PaintBox, static_cast<TPaintBox*>(window.Form.PaintBox14));
        QCOMPARE(window.Game.Board.Stores[1].PaintBox, static_cast<TPaintBox*>(window.Form.PaintBox13));
        QCOMPARE(window.Game.Board.Stores[0].Height, 220);
    }

    void startUpShowsTheNamesAndEnablesThePitsOfPlayerZero()
    {
        TShellFixture::Write("ProgramOptions/Name0", "Éva");
        TShellFixture::Write("ProgramOptions/Name1", "<b>Ádám</b>");
        TShellFixture::Write("ProgramOptions/InitialNumOfPieces", 4);
        TMainForm& window = Start();
        QCOMPARE(window.Form.PlayerNameLabel1->text(), QStringLiteral("Éva"));
        QCOMPARE(window.Form.PlayerNameLabel2->text(), QStringLiteral("<b>Ádám</b>"));
        QCOMPARE(window.Form.PlayerNameLabel2->textFormat(), Qt::PlainText);  // a name is no markup
        QVERIFY(window.Form.PlayerNameLabel1->font().bold());
        QVERIFY(!window.Form.PlayerNameLabel2->font().bold());
        QCOMPARE(PitCounts(window.Game.Board), (std::array<int, 12>{4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}));
        for (int pit = 0; pit < 12; ++pit)
            QCOMPARE(PitBox(pit)->isEnabled(), pit < 6);
        QVERIFY(!window.Game.Busy());
        QVERIFY(window.Game.AnimationDone());
    }

    // Six balls from pit 0: pits 1 .. 5 gain one each and the sixth, reaching pit 6, goes
    // into store 0, so player 0 moves again.
    void aClickOnAnEnabledPitPlaysItsMove()
    {
        TMainForm& window = Start();
        bool busyDuringTheMove = false;
        DuringTheAnimation([&] { busyDuringTheMove = window.Game.Busy() && !window.Game.AnimationDone(); });
        Click(0);
        Settle();
        QVERIFY(busyDuringTheMove);
        QCOMPARE(PositionOf(window.Game.Board), (TBoardCounts{{0, 7, 7, 7, 7, 7, 6, 6, 6, 6, 6, 6}, {1, 0}, 0}));
        QVERIFY(!window.Game.Busy());
        QVERIFY(window.Game.AnimationDone());
        QVERIFY(!window.Game.Timer.isActive());
        QVERIFY(!PitBox(0)->isEnabled());
        for (const TField& pit : window.Game.Board.Pits)
            for (const TBall& ball : pit.Balls)
                QVERIFY(!ball.IsMoving());
    }

    // During the move, and on the computer's turn, a click on a playable pit and the menu
    // commands change nothing.
    void clicksAndCommandsAreIgnoredWhileBusy()
    {
        TMainForm& window = Start();
        TBoardCounts during{};
        DuringTheAnimation([&] {
            during = PositionOf(window.Game.Board);
            Click(1);
            window.Form.NewGameMenuItem->trigger();
            window.Form.OptionsMenuItem->trigger();
            QCOMPARE(PositionOf(window.Game.Board), during);
        });
        Click(0);
        Settle();
        QCOMPARE(during.Pits[0], 0);  // it did run in the middle of the move
        const TBoardCounts after = PositionOf(window.Game.Board);
        QCOMPARE(after, (TBoardCounts{{0, 7, 7, 7, 7, 7, 6, 6, 6, 6, 6, 6}, {1, 0}, 0}));

        // The computer is to move: the human's click is not his.
        ChangeSettings([](TSettings& settings) { settings.ComputerPlayerIndex = 0; });
        Click(1);
        QCOMPARE(PositionOf(window.Game.Board), after);
        ChangeSettings([](TSettings& settings) { settings.ComputerPlayerIndex = -1; });
        Click(6);  // player 1's pit, disabled
        QCOMPARE(PositionOf(window.Game.Board), after);
        Click(1);
        QCOMPARE(window.Game.Board.Pits[1].Count(), 0);
        Settle();

        // The computer takes player 1's turn; while it searches, a click on his pit and the
        // menu commands change nothing either.
        const TBoardCounts searched = PositionOf(window.Game.Board);
        QCOMPARE(searched.PlayerToMove, 1);
        ChangeSettings([](TSettings& settings) { settings.ComputerPlayerIndex = 1; });
        TLatch latch;
        HoldSearches(window.Game.Searches, latch);
        window.Game.ComputerLoop();
        QTRY_VERIFY(latch.Held > 0);
        QVERIFY(window.Game.Busy());
        Click(6);
        window.Form.NewGameMenuItem->trigger();
        window.Form.OptionsMenuItem->trigger();
        window.GameMenu.UndoMenuItem->trigger();
        QCOMPARE(PositionOf(window.Game.Board), searched);
        latch.Release();
        Settle();
        QVERIFY(PositionOf(window.Game.Board) != searched);  // its answer
        QCOMPARE(window.Game.Board.PlayerToMove, 0);
    }

    void newGameStartsAgain()
    {
        TShellFixture::Write("ProgramOptions/ComputerPlayerIndex", -1);
        TMainForm& window = Start();
        Click(2);  // six balls from pit 2: the last lands in pit 8, player 1 to move
        Settle();
        QCOMPARE(window.Game.Board.PlayerToMove, 1);
        QVERIFY(window.Form.PlayerNameLabel2->font().bold());
        ChangeSettings([](TSettings& settings) { settings.InitialNumOfPieces = 5; });
        window.Form.NewGameMenuItem->trigger();
        QCOMPARE(PositionOf(window.Game.Board), (TBoardCounts{{5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5}, {0, 0}, 0}));
        QVERIFY(window.Form.PlayerNameLabel1->font().bold());
        QVERIFY(!window.Form.PlayerNameLabel2->font().bold());
        for (int pit = 0; pit < 12; ++pit)
            QCOMPARE(PitBox(pit)->isEnabled(), pit < 6);
    }

    // The computer playing player 0 opens the game as soon as the window is up, and again
    // after "Új játék"; it plays until the turn passes.
    void theComputerOpensTheGameWhenItPlaysPlayerZero()
    {
        TShellFixture::Write("ProgramOptions/ComputerPlayerIndex", 0);
        TMainForm& window = Create();
        QCOMPARE(window.Game.Board.PlayerToMove, 0);
        QCoreApplication::processEvents();
        QVERIFY(window.Game.Busy());  // the computer plays, and the window goes on
        Settle();
        QCOMPARE(window.Game.Board.PlayerToMove, 1);
        int ownBalls = 0;  // every move of player 0 takes balls out of his row
        for (int pit = 0; pit < 6; ++pit)
            ownBalls += window.Game.Board.Pits[pit].Count();
        QVERIFY(ownBalls < 36);
        QVERIFY(!window.Game.Busy());
        QVERIFY(!QApplication::overrideCursor());
        for (int pit = 0; pit < 12; ++pit)
            QCOMPARE(PitBox(pit)->isEnabled(), pit >= 6 && window.Game.Board.Pits[pit].Count() > 0);

        window.Form.NewGameMenuItem->trigger();
        Settle();
        QCOMPARE(window.Game.Board.PlayerToMove, 1);
        QVERIFY(!QApplication::overrideCursor());
    }

    // The computer answers a human move that passes the turn, and while it plays (even during
    // the last ball of its move, when the human's pits are enabled again) a click does nothing.
    void theComputerAnswersAndClicksWaitForIt()
    {
        TMainForm& window = Start();
        QObject hooks;
        bool computerMoving = false, clicked = false, enabledThen = false;
        int pit = -1, before = -1, after = -1;
        connect(&window.Game.Timer, &QTimer::timeout, &hooks, [&] {
            if (window.Game.Board.PlayerToMove == 1) {
                computerMoving = true;
            } else if (computerMoving && !clicked) {
                clicked = true;
                while (window.Game.Board.Pits[++pit].Count() == 0) {
                }
                enabledThen = PitBox(pit)->isEnabled();
                before = window.Game.Board.Pits[pit].Count();
                Click(pit);
                after = window.Game.Board.Pits[pit].Count();
            }
        });
        Click(2);  // six balls from pit 2: the last lands in pit 8 and the turn passes
        Settle();
        QCOMPARE(window.Game.Board.PlayerToMove, 0);
        QVERIFY(clicked);
        QVERIFY(enabledThen);
        QCOMPARE(after, before);
        QVERIFY(!window.Game.Busy());
        QVERIFY(!QApplication::overrideCursor());
    }

    // Closing while the computer plays: its move stops where it is and it is asked for nothing
    // more.
    void closingDuringTheComputersTurnEndsIt()
    {
        TShellFixture::Write("ProgramOptions/ComputerPlayerIndex", 0);
        TMainForm& window = Create();
        window.Game.Timer.setInterval(40);
        DuringTheAnimation([&] { window.close(); });
        QCoreApplication::processEvents();
        QTRY_VERIFY(window.Game.Closing());
        QCOMPARE(window.Game.Play.TicksLeft, 19);
        QVERIFY(!window.Game.Play.Running());
        QVERIFY(!window.Game.Timer.isActive());
        QVERIFY(!window.Game.Busy());
        QVERIFY(!QApplication::overrideCursor());
    }

    // While the computer's search is held on its thread, the window goes on: a box asked to
    // paint is painted, the hourglass shows, clicks do nothing. Esc lets the search end and the
    // computer plays its answer as soon as it has, without its pause; closing while a search is
    // held cancels it, and the board stays as it was.
    void theWindowGoesOnWhileTheComputerSearches()
    {
        for (const bool esc : {true, false}) {
            TMainForm& window = Start();  // the computer plays player 1
            TLatch latch;
            HoldSearches(window.Game.Searches, latch);
            Click(2);
            QTRY_VERIFY(latch.Held > 0);
            QVERIFY(QApplication::overrideCursor());
            QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
            const TBoardCounts searched = PositionOf(window.Game.Board);
            int paints = 0;
            TEventCounter counter(PitBox(0), QEvent::Paint, paints);
            PitBox(0)->update();
            QTRY_VERIFY(paints > 0);
            Click(3);
            if (esc) {
                QTest::keyClick(&window, Qt::Key_Escape);
                QCoreApplication::processEvents();
                QVERIFY(window.Game.Busy());  // the search has not ended
                QCOMPARE(PositionOf(window.Game.Board), searched);
                latch.Release();
                QTRY_VERIFY(!window.Game.Busy());
                QVERIFY(!window.Game.Timer.isActive() && !window.Game.PauseTimer.isActive());
                QCOMPARE(window.Game.Board.PlayerToMove, 0);
                QVERIFY(PositionOf(window.Game.Board) != searched);
                QVERIFY(!QApplication::overrideCursor());
            } else {
                window.close();
                QVERIFY(window.Game.Closing());
                QTRY_COMPARE(latch.Held.load(), 0);
                window.Game.Searches.Wait();
                QCoreApplication::processEvents();
                QCOMPARE(PositionOf(window.Game.Board), searched);
                QVERIFY(!window.Game.Play.Running());
                QVERIFY(!QApplication::overrideCursor());
            }
            Window.reset();
            Fixture = std::make_unique<TShellFixture>();
        }
    }

    // Esc in the middle of the human's move plays the rest of its balls at once, and only them:
    // the computer's answer comes after it at its pace (its pits still full just after Esc),
    // with its pause and its balls shown and heard; then nothing runs any more and the human
    // is to move again.
    void escapeFinishesTheMoveAndLeavesTheAnswerToCome()
    {
        TMainForm& window = Start();  // the computer plays player 1
        window.Game.Timer.setInterval(40);
        bool pressed = false, busyBefore = false;
        TBoardCounts afterEsc;
        int dropsAfterEsc = 0;
        DuringTheAnimation([&] {
            busyBefore = window.Game.Busy();
            QTest::keyClick(&window, Qt::Key_Escape);
            afterEsc = PositionOf(window.Game.Board);
            connect(&window, &TMainForm::SoundStarted, &window, [&] { ++dropsAfterEsc; });
            window.Game.Timer.setInterval(1);
            pressed = true;
        });
        Click(2);  // six balls from pit 2: the last lands in pit 8 and the computer answers
        QVERIFY(EventsUntil([&] { return pressed; }));
        QVERIFY(busyBefore);
        QCOMPARE(afterEsc, (TBoardCounts{{6, 6, 0, 7, 7, 7, 7, 7, 7, 6, 6, 6}, {0, 0}, 1}));
        QVERIFY(window.Game.Busy());
        QTRY_VERIFY(!window.Game.Busy());
        QVERIFY(dropsAfterEsc > 0);  // the computer's balls, heard
        QVERIFY(!window.Game.Play.Running());
        QVERIFY(!window.Game.Timer.isActive());
        QVERIFY(!window.Game.PauseTimer.isActive());
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(window.Game.Board.PlayerToMove, 0);
        const TBoardCounts after = PositionOf(window.Game.Board);
        int total = after.Stores[0] + after.Stores[1];
        for (int pit = 0; pit < 12; ++pit) {
            total += after.Pits[pit];
            QCOMPARE(PitBox(pit)->isEnabled(), pit < 6 && after.Pits[pit] > 0);
        }
        QCOMPARE(total, 72);
        QVERIFY(after != afterEsc);  // the computer has played
        QTest::keyClick(&window, Qt::Key_Escape);  // with nothing running, Esc does nothing
        QCOMPARE(PositionOf(window.Game.Board), after);
    }

    // Player 0's last ball goes from pit 5 into his store: he is to move again with no ball
    // in his pits, and the game is over at once. The box says the result, and under it the
    // balls player 1 has left in his pits, which count for nobody.
    void theResultIsShownAfterTheLastMove()
    {
        TShellFixture::Write("ProgramOptions/ComputerPlayerIndex", -1);
        TMainForm& window = Start();
        LastMoveAhead();
        TSeenBox seen;
        CloseNextBox(seen);
        Click(5);
        Settle();
        QTRY_VERIFY(!seen.Title.isEmpty());
        QCOMPARE(seen.Title, QStringLiteral("Eredmény"));
        QCOMPARE(seen.Text, QStringLiteral("Játékos 1 nyert, 1 : 0\nA gödrökben maradt: 10 golyó"));
        QCOMPARE(seen.Text.section('\n', 0, 0), QString::fromStdString(window.Game.Board.ResultText(window.Game.Settings().PlayerNames)));
        QCOMPARE(seen.Buttons, 1);
        QVERIFY(window.Game.Board.IsGameOver());
        for (int pit = 0; pit < 12; ++pit)
            QVERIFY(!PitBox(pit)->isEnabled());
    }

    // Closing in the middle of a move: the move stops where it is, and nothing more is shown
    // or asked of anyone.
    void closingInTheMiddleOfAMoveEndsIt()
    {
        TShellFixture::Write("ProgramOptions/ComputerPlayerIndex", -1);
        TMainForm& window = Start();
        window.Game.Timer.setInterval(40);
        LayPits({0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0});  // the last ball goes into store 0
        int ticksWhenClosed = -1;
        DuringTheAnimation([&] {
            ticksWhenClosed = window.Game.Play.TicksLeft;
            window.close();
        });
        Click(4);
        QTRY_VERIFY(window.Game.Closing());
        QCOMPARE(ticksWhenClosed, 19);  // closed at the first tick of the first ball
        QCOMPARE(window.Game.Play.TicksLeft, 19);
        QVERIFY(!window.Game.Timer.isActive());
        QVERIFY(!window.Game.Play.Running());
        QVERIFY(!window.Game.Busy());
        // No ball falls any more, and nobody is told anything.
        const TBoardCounts closed{{0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0}, {0, 0}, 0};
        QCOMPARE(PositionOf(window.Game.Board), closed);
        QTest::qWait(200);
        QCOMPARE(PositionOf(window.Game.Board), closed);
        QVERIFY(!window.Game.Timer.isActive());
        QVERIFY(!QApplication::activeModalWidget());
    }

    // Each paint box shows its field over the board picture, at the window's coordinates.
    void thePaintBoxesShowTheBoardAndTheBalls()
    {
        TMainForm& window = Start();
        window.Game.SetUp(WithField(3, {}));
        QCOMPARE(Pixels(PitBox(3)), window.Screen->Pictures.Board.copy(510, 178, 74, 100));

        window.Game.SetUp(WithField(3, {TLaidBall{2, -27, 0}}));
        const QImage shown = Pixels(PitBox(3));
        QCOMPARE(shown.pixel(10, 50), window.Screen->Pictures.Balls[2].pixel(10, 10));
        QCOMPARE(shown.pixel(5, 45), window.Screen->Pictures.Balls[2].pixel(5, 5));
        QCOMPARE(shown.pixel(0, 40), window.Screen->Pictures.Board.pixel(510, 218));  // the square's corner
        QCOMPARE(shown.pixel(21, 50), window.Screen->Pictures.Board.pixel(531, 228));
        QCOMPARE(shown.copy(0, 0, 74, 40), window.Screen->Pictures.Board.copy(510, 178, 74, 40));

        // Around the boxes the window shows the board picture itself.
        const QImage client = Pixels(window.Form.ClientArea);
        QCOMPARE(client.copy(400, 140, 100, 30), window.Screen->Pictures.Board.copy(400, 140, 100, 30));
    }

    // A field drawn again is painted again only when a ball would land on other pixels: its
    // square and disc are truncated to whole pixels.
    void aPaintBoxIsPaintedAgainOnlyWhenItWouldLookOtherwise()
    {
        TMainForm& window = Start();
        TPaintBoxWidget* box = PitBox(3);
        QTRY_VERIFY(box->Painted);
        int paints = 0;
        TEventCounter counter(box, QEvent::Paint, paints);
        struct Step {
            float X;
            int ImageIndex;
            int Paints;  // after drawing the field again
        };
        const Step steps[] = {{0.f, 0, 1}, {0.6f, 0, 1}, {1.f, 0, 2}, {1.f, 1, 3}, {1.f, 1, 3}};
        for (const Step& step : steps) {
            window.Game.SetUp(WithField(3, {TLaidBall{step.ImageIndex, step.X, 0}}));
            if (paints < step.Paints)
                QTRY_COMPARE(paints, step.Paints);
            else
                QTest::qWait(50);
            QCOMPARE(paints, step.Paints);
        }
        window.Game.SetUp(WithField(3, {}));
        QTRY_COMPARE(paints, 4);
    }

    // "Ok" puts the names on the labels at once and keeps every choice in the settings file;
    // the game in progress keeps its balls until the next "Új játék", and the next dialog
    // shows what was chosen.
    void confirmedOptionsAreShownAndKept()
    {
        TMainForm& window = Start();
        DriveNext<TOptionsForm>([](TOptionsForm& dialog) {
            dialog.Form->PlayerName1->setText("Anna");
            dialog.Form->PlayerName2->setText("");
            dialog.Form->ComputerCheckBox2->setChecked(false);
            dialog.Form->DegreeTrackBar->setValue(4);
            dialog.Form->BallsTrackBar->setValue(4);
            QTest::mouseClick(dialog.Form->Button1, Qt::LeftButton);
        });
        window.Form.OptionsMenuItem->trigger();
        QCOMPARE(window.Form.PlayerNameLabel1->text(), QStringLiteral("Anna"));
        QCOMPARE(window.Form.PlayerNameLabel2->text(), QString());
        QVERIFY(window.Form.PlayerNameLabel1->font().bold());  // the mark stays where it was
        QCOMPARE(window.Game.Settings().ComputerPlayerIndex, -1);
        QCOMPARE(window.Game.Settings().ComputerPlayerDegree, 4);
        QCOMPARE(window.Game.Settings().InitialNumOfPieces, 4);
        QSettings file = TShellFixture::File();
        QCOMPARE(file.value("ProgramOptions/Name0").toString(), QStringLiteral("Anna"));
        QCOMPARE(file.value("ProgramOptions/Name1").toString(), QString());
        QCOMPARE(file.value("ProgramOptions/ComputerPlayerIndex").toInt(), -1);
        QCOMPARE(file.value("ProgramOptions/ComputerPlayerDegree").toInt(), 4);
        QCOMPARE(file.value("ProgramOptions/InitialNumOfPieces").toInt(), 4);
        QCOMPARE(PitCounts(window.Game.Board)[0], 6);

        window.Form.NewGameMenuItem->trigger();
        QCOMPARE(PitCounts(window.Game.Board), (std::array<int, 12>{4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}));

        bool box1 = true, box2 = true;
        DriveNext<TOptionsForm>([&](TOptionsForm& dialog) {
            box1 = dialog.Form->ComputerCheckBox1->isChecked();
            box2 = dialog.Form->ComputerCheckBox2->isChecked();
            dialog.reject();
        });
        window.Form.OptionsMenuItem->trigger();
        QVERIFY(!box1 && !box2);
    }

    // "Elvet" and Esc change nothing, in memory or in the file.
    void cancelledOptionsChangeNothing()
    {
        TMainForm& window = Start();
        for (bool escape : {false, true}) {
            DriveNext<TOptionsForm>([escape](TOptionsForm& dialog) {
                dialog.Form->PlayerName1->setText("Anna");
                dialog.Form->ComputerCheckBox1->setChecked(true);
                dialog.Form->BallsTrackBar->setValue(4);
                if (escape)
                    QTest::keyClick(dialog.Form->PlayerName1, Qt::Key_Escape);
                else
                    QTest::mouseClick(dialog.Form->Button2, Qt::LeftButton);
            });
            window.Form.OptionsMenuItem->trigger();
            QCOMPARE(window.Game.Settings().PlayerNames[0], std::string("Játékos 1"));
            QCOMPARE(window.Game.Settings().ComputerPlayerIndex, 1);
            QCOMPARE(window.Game.Settings().InitialNumOfPieces, 6);
            QCOMPARE(window.Form.PlayerNameLabel1->text(), QStringLiteral("Játékos 1"));
            QVERIFY(!QFile::exists(TShellFixture::File().fileName()));
            QCOMPARE(window.Game.Board.PlayerToMove, 0);  // asked, the computer had nothing to do
        }
    }

    // Making the computer the player to move lets it play as soon as the dialog has closed.
    void theComputerMovesAtOnceAfterTheOptions()
    {
        TShellFixture::Write("ProgramOptions/ComputerPlayerIndex", -1);
        TMainForm& window = Start();
        DriveNext<TOptionsForm>([](TOptionsForm& dialog) {
            dialog.Form->ComputerCheckBox1->setChecked(true);
            QTest::keyClick(dialog.Form->PlayerName1, Qt::Key_Return);
        });
        window.Form.OptionsMenuItem->trigger();
        Settle();
        QCOMPARE(window.Game.Settings().ComputerPlayerIndex, 0);
        QCOMPARE(TShellFixture::Stored("ProgramOptions/ComputerPlayerIndex").toInt(), 0);
        QCOMPARE(window.Game.Board.PlayerToMove, 1);  // player 0 has moved: the turn passed
        QVERIFY(!window.Game.Busy());
        QVERIFY(!QApplication::overrideCursor());
    }

    // Settings that cannot be written are kept in memory for the run (and said on standard
    // error: see SettingsRightsTest).
    void optionsThatCannotBeWrittenAreKeptForTheRun()
    {
        TMainForm& window = Start();
        QFile plain(Fixture->SettingsFolder.filePath("plain"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, plain.fileName() + "/below");
        DriveNext<TOptionsForm>([](TOptionsForm& dialog) {
            dialog.Form->PlayerName2->setText("Béla");
            dialog.accept();
        });
        window.Form.OptionsMenuItem->trigger();
        QCOMPARE(window.Game.Settings().PlayerNames[1], std::string("Béla"));
        QCOMPARE(window.Game.Settings().ComputerPlayerIndex, 1);
        QCOMPARE(window.Form.PlayerNameLabel2->text(), QStringLiteral("Béla"));
        Click(2);  // the computer's answer reads the settings again, finds nothing and keeps them
        Settle();
        QCOMPARE(window.Game.Board.PlayerToMove, 0);
        QCOMPARE(window.Game.Settings().PlayerNames[1], std::string("Béla"));
        QCOMPARE(window.Form.PlayerNameLabel2->text(), QStringLiteral("Béla"));
    }

    // Files edited by hand, or not settings files at all: the program starts, plays, and the
    // dialog shows what it can; confirming it stores what it shows.
    void badSettingsFiles_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("perPit");    // balls per pit of the first game
        QTest::addColumn<int>("computer");  // the box checked in the dialog, -1 for none
        QTest::addColumn<int>("degree");    // the track bars' positions
        QTest::addColumn<int>("balls");
        QTest::newRow("not numbers") << QByteArray("[ProgramOptions]\nComputerPlayerIndex=abc\nComputerPlayerDegree=x1\n"
                                                   "InitialNumOfPieces=six\n")
                                     << 6 << 1 << 2 << 6;
        QTest::newRow("out of range") << QByteArray("[ProgramOptions]\nComputerPlayerIndex=5\nComputerPlayerDegree=9\n"
                                                    "InitialNumOfPieces=12\n")
                                      << 12 << -1 << 4 << 6;
        QTest::newRow("negative") << QByteArray("[ProgramOptions]\nComputerPlayerIndex=-7\nComputerPlayerDegree=-3\n"
                                                "InitialNumOfPieces=-2\n")
                                  << 0 << -1 << 0 << 4;
        QTest::newRow("huge") << QByteArray("[ProgramOptions]\nComputerPlayerDegree=2147483647\n"
                                            "InitialNumOfPieces=2147483647\n")
                              << MaxPiecesPerPit << 1 << 4 << 6;
        QTest::newRow("too huge for a number") << QByteArray("[ProgramOptions]\nInitialNumOfPieces=99999999999999999999\n")
                                               << 6 << 1 << 2 << 6;
        QTest::newRow("not a settings file") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe[[[=]]\n=\n[\n", 30)
                                             << 6 << 1 << 2 << 6;
    }

    void badSettingsFiles()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, computer);
        QDir().mkpath(Fixture->SettingsFolder.filePath("Quildar"));
        QFile settings(TShellFixture::File().fileName());
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write(file);
        settings.close();

        // A game of no balls is over as it starts: its result shows at once.
        QFETCH(int, perPit);
        TSeenBox result;
        if (perPit == 0)
            CloseNextBox(result);
        TMainForm& window = Start();
        if (perPit == 0) {
            QTRY_VERIFY(result.Seen);
            QCOMPARE(result.Title, QStringLiteral("Eredmény"));
            QCOMPARE(result.Text, QStringLiteral("Döntetlen"));
        }
        QTEST(PitCounts(window.Game.Board)[0], "perPit");
        QTEST(PitCounts(window.Game.Board)[11], "perPit");
        int degree = -1, balls = -1, checked = -2;
        DriveNext<TOptionsForm>([&](TOptionsForm& dialog) {
            degree = dialog.Form->DegreeTrackBar->value();
            balls = dialog.Form->BallsTrackBar->value();
            checked = dialog.Form->ComputerCheckBox1->isChecked() ? 0 : dialog.Form->ComputerCheckBox2->isChecked() ? 1 : -1;
            dialog.accept();
        });
        window.Form.OptionsMenuItem->trigger();
        QTEST(degree, "degree");
        QTEST(balls, "balls");
        QCOMPARE(checked, computer);
        QTEST(window.Game.Settings().ComputerPlayerDegree, "degree");
        QTEST(window.Game.Settings().InitialNumOfPieces, "balls");
        QCOMPARE(window.Game.Settings().ComputerPlayerIndex, computer);
        window.Form.NewGameMenuItem->trigger();
        QTEST(PitCounts(window.Game.Board)[5], "balls");
    }

    void aPictureThatCannotBeLoadedStopsStartUp()
    {
        QTemporaryDir empty;
        const QString here = QDir::currentPath();
        QDir::setCurrent(empty.path());
        QString message;
        try {
            TMainForm window(&Fixture->Store);
        } catch (const std::runtime_error& error) {
            message = QString::fromStdString(error.what());
        }
        QDir::setCurrent(here);
        QVERIFY2(message.contains(QDir(empty.path()).filePath("mirvel.jpg")), qPrintable(message));
    }
};

QTEST_MAIN(MainFormTest)
#include "MainFormTest.moc"
