// What the window shows and plays of the game beyond the fields: the counts (tooltips, and
// drawn with "Számok mutatása"), the pace ("Gyors golyók"), the sound ("Hang"), the last move
// ("Utolsó lépés jelölése"), the pointer over the pits, the computer's ring before its move,
// and whose turn it is or the result in the title and in the status line ("Állapotsor").
// The window runs offscreen, with the pictures of the program's folder.
#include "HintWords.h"
#include "LastMoveMark.h"
#include "Main.h"
#include "Mnemonics.h"
#include "PaintBox.h"
#include "ShellFixture.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QStatusBar>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <QToolTip>

#include <functional>
#include <memory>

namespace {

// Whether two pictures differ anywhere.
bool Differ(const QImage& a, const QImage& b)
{
    return a.convertToFormat(QImage::Format_RGB32) != b.convertToFormat(QImage::Format_RGB32);
}

// The pixels of the picture's rectangle that show the last move's mark, whose dashes are drawn
// in exactly its colour.
int MarkPixels(const QImage& image, const QRect& rect)
{
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            count += QColor(image.pixel(x, y)) == LastMoveColour;
    return count;
}

} // namespace

class ViewTest : public QObject, TWindowUnderTest {
    Q_OBJECT

    std::unique_ptr<TShellFixture> Fixture;

    // The window of a start with these settings, shown, with a fast animation.
    TMainForm& Start(int tickMilliseconds = 1)
    {
        NewWindow(Fixture->Store, tickMilliseconds).show();
        QCoreApplication::processEvents();
        return *Window;
    }

    // Fields 0 .. 11 are the pits, 12 and 13 stores 0 and 1.
    TPaintBoxWidget* FieldBox(int field) const
    {
        return field < 12 ? PitBox(field) : field == 12 ? Window->Form.PaintBox14 : Window->Form.PaintBox13;
    }

    // Before pixels are compared: the pointer rests on the menu bar, no tooltip is up.
    void PointerOffTheBoard() const
    {
        QTest::mouseMove(Window->Form.MainMenu1, QPoint(Window->Form.MainMenu1->width() - 5, 5));
        QToolTip::hideText();
    }
    QImage Shown() const { return Pixels(Window->Form.ClientArea); }

    QStringList ToolTips() const
    {
        QStringList tips;
        for (int field = 0; field < FieldCount; ++field)
            tips << FieldBox(field)->toolTip();
        return tips;
    }
    static QStringList Tips(std::initializer_list<int> counts)
    {
        QStringList tips;
        for (int count : counts)
            tips << QStringLiteral("%1 golyó").arg(count);
        return tips;
    }

private slots:
    void init() { Fixture = std::make_unique<TShellFixture>(); }
    void cleanup()
    {
        Window.reset();
        Fixture.reset();
    }

    // "Nézet" follows the two commands and "Játszma", with its seven switches, marked as the
    // settings are, then "Nyelv" after a separator.
    void theViewMenuHasItsSwitches()
    {
        TMainForm& window = Start();
        const QList<QAction*> bar = window.Form.MainMenu1->actions();
        QCOMPARE(ShownText(bar[3]->text()), QStringLiteral("Nézet"));
        QCOMPARE(bar[3]->menu(), window.ViewMenu->Menu);
        const QList<QAction*> items = window.ViewMenu->Menu->actions();
        QCOMPARE(items.size(), 9);
        QVERIFY(items[7]->isSeparator());
        QCOMPARE(ShownText(items[8]->text()), QStringLiteral("Nyelv"));
        const QStringList texts{"Számok mutatása", "Gyors golyók", "Hang", "Utolsó lépés jelölése", "Lépések", "Állapotsor", "Elemzés"};
        const bool checked[] = {false, false, true, false, false, false, false};
        for (int i = 0; i < 7; ++i) {
            QCOMPARE(ShownText(items[i]->text()), texts[i]);
            QVERIFY(items[i]->isCheckable());
            QCOMPARE(items[i]->isChecked(), checked[i]);
        }
    }

    // Every field's tooltip is its count, at the start, in the middle of a move and after it.
    void theTooltipsTellTheCounts()
    {
        TMainForm& window = Start();
        QCOMPARE(ToolTips(), Tips({6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 0, 0}));
        QStringList during;
        DuringTheAnimation([&] { during = ToolTips(); });
        Click(0);  // six balls: pits 1 .. 5 gain one each, the last goes into store 0
        Settle();
        QCOMPARE(during, Tips({0, 7, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 0, 0}));
        QCOMPARE(ToolTips(), Tips({0, 7, 7, 7, 7, 7, 6, 6, 6, 6, 6, 6, 1, 0}));
        QCOMPARE(BallCountText(1), QStringLiteral("1 golyó"));

        window.Form.NewGameMenuItem->trigger();
        Settle();
        QCOMPARE(ToolTips()[0], QStringLiteral("6 golyó"));
        QCOMPARE(ToolTips()[12], QStringLiteral("0 golyó"));
    }

    // A disabled box gets no mouse events from Qt, yet its tooltip shows when the pointer rests
    // on it; over the board between the boxes it goes.
    void aDisabledPitShowsItsTooltipToo()
    {
        Start();
        QVERIFY(!PitBox(6)->isEnabled());
        QTest::mouseMove(PitBox(6), QPoint(30, 40));
        QTest::mouseMove(PitBox(6), QPoint(37, 50));
        QVERIFY(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 5000));
        QCOMPARE(QToolTip::text(), QStringLiteral("6 golyó"));
        QTest::mouseMove(Window->Form.ClientArea, QPoint(450, 160));
        QTRY_VERIFY(!QToolTip::isVisible());
    }

    // The counts are drawn beside their fields only while "Számok mutatása" is on: then each
    // band shows a plate that changes with the count; off, the board is as it always was.
    void theCountsAreDrawnOnlyWhenAsked()
    {
        TMainForm& window = Start();
        PointerOffTheBoard();
        const QImage plain = Shown();
        for (int field = 0; field < FieldCount; ++field) {
            const QRect band = window.Marks->CountPlace(field);
            QVERIFY(window.Form.ClientArea->rect().contains(band));
            QVERIFY(!band.intersects(FieldBox(field)->geometry()));
            QCOMPARE(plain.copy(band), window.Screen->Pictures.Board.copy(band));
        }
        QVERIFY(!window.Marks->isVisible());

        window.ViewMenu->ShowCountsItem->trigger();
        QVERIFY(window.View.ShowBallCounts);
        QCOMPARE(TShellFixture::Stored("ProgramOptions/ShowBallCounts").toInt(), 1);
        QVERIFY(window.Marks->isVisible());
        const QImage counted = Shown();
        for (int field = 0; field < FieldCount; ++field) {
            const QRect band = window.Marks->CountPlace(field);
            QVERIFY2(Differ(counted.copy(band), window.Screen->Pictures.Board.copy(band)), qPrintable(QString::number(field)));
            // The fields themselves are left alone.
            const QRect box = FieldBox(field)->geometry().adjusted(0, 2, 0, -2);
            QCOMPARE(counted.copy(box), plain.copy(box));
        }
        // Light letters on a dark plate, in the middle of the band.
        const QRect band = window.Marks->CountPlace(1);
        int light = 0, dark = 0;
        for (int x = band.center().x() - 8; x <= band.center().x() + 8; ++x)
            for (int y = band.top(); y <= band.bottom(); ++y) {
                const int grey = qGray(counted.pixel(x, y));
                light += grey > 200;
                dark += grey < 120;
            }
        QVERIFY(light > 5);
        QVERIFY(dark > 20);

        Click(0);
        Settle();
        PointerOffTheBoard();
        const QImage after = Shown();
        QVERIFY(Differ(after.copy(band), counted.copy(band)));  // 6 became 7
        const QRect unchanged = window.Marks->CountPlace(6);
        QCOMPARE(after.copy(unchanged), counted.copy(unchanged));

        window.ViewMenu->ShowCountsItem->trigger();
        QVERIFY(!window.View.ShowBallCounts);
        QCOMPARE(TShellFixture::Stored("ProgramOptions/ShowBallCounts").toInt(), 0);
        QVERIFY(!window.Marks->isVisible());
        const QImage off = Shown();
        for (int field = 0; field < FieldCount; ++field) {
            const QRect place = window.Marks->CountPlace(field);
            QCOMPARE(off.copy(place), window.Screen->Pictures.Board.copy(place));
        }
    }

    // "Gyors golyók" shows each ball for a quarter of the ticks: 4 simulation steps, then every
    // ball stops. A move of six balls takes 6 x 5 ticks instead of 6 x 20, and ends as a
    // move does.
    void theFastPaceShowsEachBallForAQuarterOfItsTicks_data()
    {
        QTest::addColumn<bool>("fast");
        QTest::addColumn<int>("ticksPerBall");
        QTest::newRow("normal") << false << 20;
        QTest::newRow("fast") << true << 5;
    }

    void theFastPaceShowsEachBallForAQuarterOfItsTicks()
    {
        QFETCH(bool, fast);
        QFETCH(int, ticksPerBall);
        TMainForm& window = Start();
        if (fast)
            window.ViewMenu->FastBallsItem->trigger();
        QCOMPARE(window.View.FastBalls, fast);
        QCOMPARE(window.Game.Play.BallTicks, ticksPerBall);
        int ticks = 0, ticksLeftAtFirst = -1;
        DuringTheAnimation([&] { ticksLeftAtFirst = window.Game.Play.TicksLeft; });
        QObject counter;
        connect(&window.Game.Timer, &QTimer::timeout, &counter, [&] { ++ticks; });
        Click(0);
        Settle();
        QCOMPARE(ticks, 6 * ticksPerBall);
        QCOMPARE(ticksLeftAtFirst, ticksPerBall - 1);
        QCOMPARE(window.Game.Board.Stores[0].Count(), 1);
        QCOMPARE(window.Game.Board.Pits[5].Count(), 7);
        for (const TField& pit : window.Game.Board.Pits)
            for (const TBall& ball : pit.Balls)
                QVERIFY(!ball.IsMoving());
        if (fast)
            QCOMPARE(TShellFixture::Stored("ProgramOptions/FastBalls").toInt(), 1);
    }

    // "Hang" off: the window starts no sound; on again, the next ball sounds.
    void theSoundCanBeSwitchedOff()
    {
        TShellFixture::Write("ProgramOptions/ComputerPlayerIndex", -1);
        TMainForm& window = Start();
        QStringList sounds;
        connect(&window, &TMainForm::SoundStarted, &window, [&](const QString& name) { sounds << name; });
        Click(0);
        Settle();
        QCOMPARE(sounds, (QStringList{"pop.wav", "pop.wav", "pop.wav", "pop.wav", "pop.wav", "cling.wav"}));

        sounds.clear();
        window.ViewMenu->SoundItem->trigger();
        QVERIFY(!window.View.SoundOn);
        QCOMPARE(TShellFixture::Stored("ProgramOptions/SoundOn").toInt(), 0);
        bool switchedOn = false;
        DuringTheAnimation([&] {
            QVERIFY(sounds.isEmpty());  // the first ball fell in silence
            window.ViewMenu->SoundItem->trigger();
            switchedOn = true;
        });
        Click(1);  // seven balls: pits 2 .. 8, the turn passes
        Settle();
        QVERIFY(switchedOn);
        QCOMPARE(sounds.size(), 6);
        QVERIFY(window.View.SoundOn);
        QCOMPARE(TShellFixture::Stored("ProgramOptions/SoundOn").toInt(), 1);
    }

    // The pointing hand shows over the pits a click would play: enabled ones, while nothing runs
    // and a human is to move.
    void thePointerIsAHandOverPlayablePits()
    {
        TShellFixture::Write("ProgramOptions/ComputerPlayerIndex", -1);
        TMainForm& window = Start();
        auto hands = [this] {
            QList<bool> hand;
            for (int pit = 0; pit < 12; ++pit)
                hand << (PitBox(pit)->testAttribute(Qt::WA_SetCursor) &&
                         PitBox(pit)->cursor().shape() == Qt::PointingHandCursor);
            return hand;
        };
        const QList<bool> playerZero{true, true, true, true, true, true, false, false, false, false, false, false};
        QCOMPARE(hands(), playerZero);
        QList<bool> during;
        DuringTheAnimation([&] { during = hands(); });
        Click(2);  // six balls from pit 2: the last lands in pit 8, player 1 to move
        Settle();
        QCOMPARE(during, QList<bool>(12, false));
        QCOMPARE(hands(), (QList<bool>{false, false, false, false, false, false, true, true, true, true, true, true}));
        for (int pit = 0; pit < 6; ++pit)
            QCOMPARE(PitBox(pit)->cursor().shape(), Qt::ArrowCursor);

        // With the computer playing player 1, its pits are enabled but not the human's to play.
        ChangeSettings([](TSettings& settings) { settings.ComputerPlayerIndex = 1; });
        window.Form.NewGameMenuItem->trigger();
        Settle();
        QCOMPARE(hands(), playerZero);
        LayPits(PitCounts(window.Game.Board), 1);
        window.Game.ComputerLoop();
        QVERIFY(window.Game.Busy());
        QCOMPARE(hands(), QList<bool>(12, false));
        Settle();
        QCOMPARE(window.Game.Board.PlayerToMove, 0);
        for (int pit = 0; pit < 12; ++pit)
            QCOMPARE(hands()[pit], PitBox(pit)->isEnabled());
    }

    // Before each of its moves the computer's pit is ringed for as long as its pause lasts; the
    // ring goes when the pause ends, when Esc has the pit played at once, or when the window
    // closes.
    void theComputersPitIsRingedDuringItsPause_data()
    {
        QTest::addColumn<QString>("end");
        QTest::newRow("the pause ends") << "timer";
        QTest::newRow("Esc") << "escape";
        QTest::newRow("closing") << "close";
    }

    void theComputersPitIsRingedDuringItsPause()
    {
        QFETCH(QString, end);
        TMainForm& window = Start();  // the computer plays player 1
        window.Game.PauseLimit = end == "timer" ? 300 : 60000;
        Click(2);  // the last ball lands in pit 8: the computer's turn
        QVERIFY(EventsUntil([&] { return window.Game.PauseTimer.isActive(); }));
        const int pit = window.Game.Play.Waiting().Pit;
        QVERIFY(pit >= 6 && pit <= 11);
        QCOMPARE(window.Marks->MarkedPit(), pit);
        QVERIFY(window.Marks->isVisible());
        PointerOffTheBoard();
        const QRect box = PitBox(pit)->geometry();
        const QImage field = Pixels(PitBox(pit));
        const QImage shown = Shown();
        QVERIFY(Differ(shown.copy(box), field));
        // The ring lies inside the pit's box and over its edge: the left of the ring is lit.
        const QRect ring = window.Marks->RingPlace(pit);
        QVERIFY(box.contains(ring));
        const QPoint left(ring.left(), ring.center().y());
        QVERIFY(qGray(shown.pixel(left)) > qGray(field.pixel(left - box.topLeft())));
        // The other pits are shown as they are drawn.
        const int otherPit = pit == 6 ? 7 : 6;
        QCOMPARE(shown.copy(PitBox(otherPit)->geometry()), Pixels(PitBox(otherPit)));

        if (end == "timer") {
            QVERIFY(EventsUntil([&] { return !window.Game.PauseTimer.isActive(); }));
        } else if (end == "escape") {
            QTest::keyClick(&window, Qt::Key_Escape);  // the pit is played now, its balls shown
            QCOMPARE(window.Game.State, TGame::TState::ShowingBall);
        } else {
            window.close();
            QVERIFY(window.Game.Closing());
        }
        QCOMPARE(window.Marks->MarkedPit(), -1);
        QVERIFY(!window.Marks->isVisible());
        PointerOffTheBoard();
        const QImage later = Shown();
        const QImage drawn = Pixels(PitBox(pit));
        QCOMPARE(later.copy(box), drawn);
        if (end != "close")
            Settle();
    }

    // "Állapotsor": hidden at first (the window as it always was), shown by its switch under the
    // board, which keeps its size as the window grows by the line, kept in the settings. It says
    // whose turn it is, that the computer thinks, the hint, why a pit clicked or keyed cannot be
    // played, and the result; a screen reader is told each change.
    void theStatusLineTellsTheGame()
    {
        TMainForm& window = Start();
        QVERIFY(!window.Status->Shown());
        QVERIFY(!window.findChild<QStatusBar*>());
        const QSize before = window.size();
        window.ViewMenu->StatusLineItem->trigger();
        QVERIFY(window.Status->Shown());
        QCOMPARE(TShellFixture::Stored("ProgramOptions/ShowStatusLine").toInt(), 1);
        QCOMPARE(window.Form.ClientArea->size(), QSize(913, 313));
        QCOMPARE(window.height(), before.height() + window.statusBar()->height());
        const QLabel* line = window.findChild<QLabel*>(QStringLiteral("StatusText"));
        QVERIFY(line && line->isVisible());
        QCOMPARE(line->text(), QStringLiteral("Játékos 1 lép"));
        QCOMPARE(line->textFormat(), Qt::PlainText);

        // What a screen reader reads of the line is what it shows (the end to end test hears it
        // change).
        const auto read = [line] { return QAccessible::queryAccessibleInterface(const_cast<QLabel*>(line))->text(QAccessible::Name); };
        // Player 2's pit, then player 1's empty one, clicked and keyed.
        LayPits({6, 6, 0, 6, 6, 6, 6, 6, 6, 6, 6, 6});
        QTest::mouseClick(PitBox(7), Qt::LeftButton);
        QCOMPARE(line->text(), QStringLiteral("Játékos 1 lép – a 2. gödör Játékos 2 sorában van"));
        QTest::keyClick(window.windowHandle(), Qt::Key_3);
        QCOMPARE(line->text(), QStringLiteral("Játékos 1 lép – a 3. gödör üres"));
        QCOMPARE(read(), line->text());
        // The computer thinks after the human's move that passes the turn.
        QStringList during;
        QObject listening;  // goes with this function, and its connection with it
        connect(&window.Game, &TGame::CursorChanged, &listening, [&] { during << line->text(); });
        Click(1);  // six balls: pits 2 .. 7, the turn passes to the computer
        Settle();
        QVERIFY2(during.contains(QStringLiteral("Játékos 2 (számítógép) lép – a számítógép gondolkodik…")),
                 qPrintable(during.join('\n')));
        QCOMPARE(line->text(), QStringLiteral("Játékos 1 lép"));
        window.Game.Hint();
        QVERIFY(EventsUntil([&] { return window.Game.HintPit >= 0; }));
        const int hinted = DigitOf(window.Game.HintPit);
        QCOMPARE(line->text(), QStringLiteral("Játékos 1 lép – tipp: %1 %2. gödör (%3)")
                                   .arg(hinted == 1 || hinted == 5 ? "az" : "a")
                                   .arg(hinted)
                                   .arg(HintWhyWords(window.Game.HintReason)));
        QVERIFY(HintWhyWords(window.Game.HintReason).contains(QStringLiteral(" golyó")));
        QCOMPARE(read(), line->text());
        // The line says why, and the pit's tooltip does not again.
        QCOMPARE(PitBox(window.Game.HintPit)->toolTip(), BallCountText(window.Game.Board.Field(window.Game.HintPit).Count()));

        // The result, once its box is closed.
        LastMoveAhead();
        TSeenBox result;
        CloseNextBox(result);
        Click(5);
        Settle();
        QTRY_VERIFY(result.Seen);
        QCOMPARE(line->text(), QStringLiteral("Játékos 1 nyert, 1 : 0"));
        QTest::mouseClick(PitBox(8), Qt::LeftButton);
        QCOMPARE(line->text(), QStringLiteral("Játékos 1 nyert, 1 : 0 – a játszmának vége, új játék: Ctrl+N"));

        // Hidden again, the window gives the line's height back.
        window.ViewMenu->StatusLineItem->trigger();
        QVERIFY(!window.Status->Shown());
        QCOMPARE(window.size(), before);
        QCOMPARE(window.Form.ClientArea->size(), QSize(913, 313));
    }

    // After the result box the title keeps the result, until "Új játék"; while the box is
    // open, and as the game's last ball rolls, nobody is to move.
    void theTitleKeepsTheResultUntilANewGame()
    {
        TShellFixture::Write("ProgramOptions/ComputerPlayerIndex", -1);
        TMainForm& window = Start();
        LastMoveAhead();
        QString titleWhileOpen, titleAsItRolls;
        DuringTheAnimation([&] { titleAsItRolls = window.windowTitle(); });
        DriveNext<QMessageBox>([&](QMessageBox& box) {
            titleWhileOpen = window.windowTitle();
            box.button(QMessageBox::Ok)->click();
        });
        Click(5);  // the last ball goes into store 0, and player 0 has no ball left
        Settle();
        QTRY_VERIFY(!titleWhileOpen.isEmpty());
        QCOMPARE(titleAsItRolls, QStringLiteral("Mirvel"));
        QCOMPARE(titleWhileOpen, QStringLiteral("Mirvel"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Mirvel – Játékos 1 nyert, 1 : 0"));
        window.Form.NewGameMenuItem->trigger();
        Settle();
        QCOMPARE(window.windowTitle(), QStringLiteral("Mirvel – Játékos 1 lép"));
    }

    // The title tells whose turn it is: at the start, again after a last ball into one's
    // store (through the next move, until it passes the turn), the other player after it, and
    // the computer as the computer; an empty name as the first or second player.
    void theTitleTellsWhoseTurnItIs()
    {
        TShellFixture::Write("ProgramOptions/ComputerPlayerIndex", -1);
        TMainForm& window = Start();
        QCOMPARE(window.windowTitle(), QStringLiteral("Mirvel – Játékos 1 lép"));
        QString during;
        DuringTheAnimation([&] { during = window.windowTitle(); });
        Click(0);  // six balls, the last into store 0
        Settle();
        QCOMPARE(during, QStringLiteral("Mirvel – Játékos 1 lép"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Mirvel – Játékos 1 újra lép"));
        DuringTheAnimation([&] { during = window.windowTitle(); });
        Click(1);  // seven balls: pits 2 .. 8, the turn passes
        Settle();
        QCOMPARE(during, QStringLiteral("Mirvel – Játékos 1 újra lép"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Mirvel – Játékos 2 lép"));
        window.GameMenu.UndoMenuItem->trigger();  // the position before pit 1 was played
        QCOMPARE(window.windowTitle(), QStringLiteral("Mirvel – Játékos 1 lép"));

        // The computer plays player 1; an empty name is said as its number.
        ChangeSettings([](TSettings& settings) {
            settings.ComputerPlayerIndex = 1;
            settings.PlayerNames[1] = "";
        });
        window.Form.NewGameMenuItem->trigger();
        Settle();
        QString computer;
        QObject watcher;
        connect(&window.Game, &TGame::PauseBeforePit, &watcher, [&] { computer = window.windowTitle(); });
        Click(2);  // the last ball lands in pit 8: the computer's turn
        Settle();
        QCOMPARE(computer, QStringLiteral("Mirvel – 2. játékos (számítógép) lép"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Mirvel – Játékos 1 lép"));
    }

    // The last move is marked only when the player asks for it ("Utolsó lépés jelölése", off at
    // first): the pit played, from the start of its move until the next move begins; off, the
    // board is as it always was.
    void theLastMoveIsMarkedOnlyWhenAsked()
    {
        TShellFixture::Write("ProgramOptions/ComputerPlayerIndex", -1);
        TMainForm& window = Start();
        Click(0);  // six balls, the last into store 0: player 0 plays again
        Settle();
        PointerOffTheBoard();
        QVERIFY(!window.View.MarkLastMove);
        QVERIFY(window.Marks->LastMovePits().empty());
        QVERIFY(!window.Marks->isVisible());
        QCOMPARE(window.Game.LastMove.Pits(), std::vector<int>{0});  // kept all the same
        const QRect box0 = PitBox(0)->geometry(), box1 = PitBox(1)->geometry();
        QCOMPARE(Shown().copy(box0), Pixels(PitBox(0)));

        window.ViewMenu->MarkLastMoveItem->trigger();
        QVERIFY(window.View.MarkLastMove);
        QCOMPARE(TShellFixture::Stored("ProgramOptions/MarkLastMove").toInt(), 1);
        QCOMPARE(window.Marks->LastMovePits(), std::vector<int>{0});
        QVERIFY(window.Marks->isVisible());
        QImage shown = Shown();
        QVERIFY(MarkPixels(shown, box0) > 40);
        for (int pit = 1; pit < 12; ++pit)
            QVERIFY2(MarkPixels(shown, PitBox(pit)->geometry()) == 0, qPrintable(QString::number(pit)));

        std::vector<int> during;
        DuringTheAnimation([&] { during = window.Marks->LastMovePits(); });
        Click(1);
        Settle();
        QCOMPARE(during, std::vector<int>{1});
        PointerOffTheBoard();
        shown = Shown();
        QCOMPARE(MarkPixels(shown, box0), 0);
        QVERIFY(MarkPixels(shown, box1) > 40);

        window.ViewMenu->MarkLastMoveItem->trigger();
        QVERIFY(!window.View.MarkLastMove);
        QCOMPARE(TShellFixture::Stored("ProgramOptions/MarkLastMove").toInt(), 0);
        QVERIFY(!window.Marks->isVisible());
        QCOMPARE(Shown().copy(box1), Pixels(PitBox(1)));
    }

    // The computer's answer with an extra turn is marked whole, each pit with its place in the
    // chain; the human's next move takes its place, and a new game clears it.
    void theComputersChainIsMarkedWhole()
    {
        TShellFixture::Write("ProgramOptions/MarkLastMove", 1);
        TShellFixture::Write("ProgramOptions/ComputerPlayerDegree", 1);
        TMainForm& window = Start();  // the computer plays player 1
        // Pit 11 ends in the computer's store and keeps its turn; pit 9 then passes it.
        LayPits({1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1}, 1);
        window.Game.ComputerLoop();
        Settle();
        QCOMPARE(window.Marks->LastMovePits(), (std::vector<int>{11, 9}));
        PointerOffTheBoard();
        const QImage shown = Shown();
        for (int pit : {11, 9}) {
            // The ring, and above it the disc of its place in the chain.
            QVERIFY(MarkPixels(shown, PitBox(pit)->geometry()) > 40);
            const QRect ring = window.Marks->RingPlace(pit);
            QVERIFY(MarkPixels(shown, QRect(ring.center().x() - 6, ring.top() - 6, 12, 5)) > 10);
        }
        QCOMPARE(MarkPixels(shown, PitBox(10)->geometry()), 0);
        std::vector<int> during;
        DuringTheAnimation([&] { during = window.Marks->LastMovePits(); });
        Click(0);
        Settle();
        QCOMPARE(during, std::vector<int>{0});
        window.Form.NewGameMenuItem->trigger();
        Settle();
        QVERIFY(window.Marks->LastMovePits().empty());
    }

    // The switches come back from the settings file, and a value that is neither 0 nor 1 takes
    // the switch's default (counts off, normal pace, sound on).
    void theSwitchesAreReadBack_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("counts");
        QTest::addColumn<bool>("fast");
        QTest::addColumn<bool>("sound");
        QTest::newRow("on") << "1" << true << true << true;
        QTest::newRow("off") << "0" << false << false << false;
        QTest::newRow("two") << "2" << false << false << true;
        QTest::newRow("minus one") << "-1" << false << false << true;
        QTest::newRow("a word") << "igen" << false << false << true;
        QTest::newRow("true") << "true" << false << false << true;
        QTest::newRow("empty") << "" << false << false << true;
        QTest::newRow("a fraction") << "1.0" << false << false << true;
    }

    void theSwitchesAreReadBack()
    {
        QFETCH(QString, stored);
        QFETCH(bool, counts);
        QFETCH(bool, fast);
        QFETCH(bool, sound);
        for (const char* key : {"ShowBallCounts", "FastBalls", "SoundOn", "MarkLastMove"})
            TShellFixture::Write(QStringLiteral("ProgramOptions/%1").arg(key), stored);
        TMainForm& window = Start();
        QCOMPARE(window.View.ShowBallCounts, counts);
        QCOMPARE(window.View.FastBalls, fast);
        QCOMPARE(window.View.SoundOn, sound);
        QCOMPARE(window.ViewMenu->ShowCountsItem->isChecked(), counts);
        QCOMPARE(window.ViewMenu->FastBallsItem->isChecked(), fast);
        QCOMPARE(window.ViewMenu->SoundItem->isChecked(), sound);
        // The last move's mark is off by default, as the counts are.
        QCOMPARE(window.View.MarkLastMove, counts);
        QCOMPARE(window.ViewMenu->MarkLastMoveItem->isChecked(), counts);
        QCOMPARE(window.Marks->CountsShown(), counts);
        QCOMPARE(window.Marks->isVisible(), counts);
        QCOMPARE(window.Game.Play.BallTicks, fast ? 5 : 20);
        // Loading writes nothing back.
        QCOMPARE(TShellFixture::Stored("ProgramOptions/SoundOn").toString(), stored);
    }
};

QTEST_MAIN(ViewTest)
#include "ViewTest.moc"
