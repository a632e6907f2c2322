// The game from the keyboard: the board's keys and its focus mark, the window's commands, the
// menus' shortcut letters, the rules and the about box, and what a screen reader is told.
// The window runs offscreen, two humans playing, with a 1 ms tick.
#include "About.h"
#include "BoardAccessibility.h"
#include "BoardKeys.h"
#include "FocusMark.h"
#include "HelpMenu.h"
#include "Main.h"
#include "Mnemonics.h"
#include "PaintBox.h"
#include "PlayerName.h"
#include "Rules.h"
#include "ShellFixture.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

// The pixel of the board, beside the middle of the hollow's left side, that lies that far out
// from its rim.
QPoint OutFromTheRim(const THollow& hollow, double distance)
{
    return QPoint(int(std::floor(hollow.Left() - distance)), int(std::floor(hollow.CentreY)));
}

} // namespace

class KeysTest : public QObject, TWindowUnderTest {
    Q_OBJECT

    std::unique_ptr<TShellFixture> Fixture;

    // The window of a first start, two humans playing, shown and active.
    TMainForm& Start()
    {
        TShellFixture::Write("ProgramOptions/ComputerPlayerIndex", -1);
        NewWindow(Fixture->Store).show();
        Window->activateWindow();
        if (!QTest::qWaitForWindowActive(Window.get()))
            qWarning("the window did not become active");
        QCoreApplication::processEvents();
        return *Window;
    }

    QWidget* BoardWidget() const { return Window->Form.ClientArea; }

    // A key as the player presses it: to whatever has the window's keyboard focus.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QTest::keyClick(Window->windowHandle(), key, modifiers);
    }

    // Player 1 to move, as after a move that passed the turn.
    void PlayerOneToMove() const
    {
        LayPits(PitCounts(Window->Game.Board), 1);
    }

    // The pit emptied, the other pits as they are.
    void Empty(int pit) const
    {
        std::array<int, 12> pits = PitCounts(Window->Game.Board);
        pits[pit] = 0;
        LayPits(pits, Window->Game.Board.PlayerToMove);
    }

    // The rules window, as "Szabályok" shows it.
    static TRulesForm* ShowRulesOf(TMainForm& window)
    {
        window.HelpMenu.RulesMenuItem->trigger();
        return window.findChild<TRulesForm*>();
    }

private slots:
    void init() { Fixture = std::make_unique<TShellFixture>(); }
    void cleanup()
    {
        Window.reset();
        Fixture.reset();
    }

    // Which pit each key plays, if any: the pits of the player to move in sowing order.
    void keysPlayThePitsOfThePlayerToMove_data()
    {
        QTest::addColumn<int>("player");
        QTest::addColumn<int>("emptyPit");  // -1 for none
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("played");  // -1: nothing is played
        QTest::newRow("1, player 0") << 0 << -1 << int(Qt::Key_1) << 0 << 0;
        QTest::newRow("4, player 0") << 0 << -1 << int(Qt::Key_4) << 0 << 3;
        QTest::newRow("6, player 0") << 0 << -1 << int(Qt::Key_6) << 0 << 5;
        QTest::newRow("keypad 3, player 0") << 0 << -1 << int(Qt::Key_3) << int(Qt::KeypadModifier) << 2;
        QTest::newRow("1, player 1") << 1 << -1 << int(Qt::Key_1) << 0 << 6;
        QTest::newRow("2, player 1") << 1 << -1 << int(Qt::Key_2) << 0 << 7;
        QTest::newRow("6, player 1") << 1 << -1 << int(Qt::Key_6) << 0 << 11;
        QTest::newRow("Enter: the marked pit, player 0") << 0 << -1 << int(Qt::Key_Return) << 0 << 0;
        QTest::newRow("keypad Enter, player 1") << 1 << -1 << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 6;
        QTest::newRow("Space: the marked pit, player 1") << 1 << 6 << int(Qt::Key_Space) << 0 << 7;
        QTest::newRow("an empty pit, player 0") << 0 << 2 << int(Qt::Key_3) << 0 << -1;
        QTest::newRow("an empty pit, player 1") << 1 << 11 << int(Qt::Key_6) << 0 << -1;
        QTest::newRow("7 is no pit") << 0 << -1 << int(Qt::Key_7) << 0 << -1;
        QTest::newRow("0 is no pit") << 0 << -1 << int(Qt::Key_0) << 0 << -1;
        QTest::newRow("Alt+1 is no pit") << 0 << -1 << int(Qt::Key_1) << int(Qt::AltModifier) << -1;
        QTest::newRow("Shift+Space is no move") << 0 << -1 << int(Qt::Key_Space) << int(Qt::ShiftModifier) << -1;
    }

    void keysPlayThePitsOfThePlayerToMove()
    {
        QFETCH(int, player);
        QFETCH(int, emptyPit);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, played);
        TMainForm& window = Start();
        if (emptyPit >= 0)
            Empty(emptyPit);
        if (player == 1)
            PlayerOneToMove();
        const std::array<int, 12> before = PitCounts(window.Game.Board);
        Press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        if (played < 0) {
            QVERIFY(!window.Game.Busy());
            QCOMPARE(PitCounts(window.Game.Board), before);
            return;
        }
        // The move has begun: its pit is emptied at once, and the balls fall one by one.
        QVERIFY(window.Game.Busy());
        QCOMPARE(window.Game.Board.Pits[played].Count(), 0);
        Settle();
        int sown = 0;
        for (int pit = 0; pit < 12; ++pit)
            sown += window.Game.Board.Pits[pit].Count() - before[pit];
        sown += window.Game.Board.Stores[0].Count() + window.Game.Board.Stores[1].Count();
        QCOMPARE(sown, 0);  // every ball taken out went somewhere
    }

    // During a move (and the computer's turn) the keys are dropped, not kept for later: when
    // the move is over, nothing else is played.
    void keysDuringAMoveAreDropped()
    {
        TMainForm& window = Start();
        std::array<int, 12> during{};
        bool pressed = false;
        DuringTheAnimation([&] {
            during = PitCounts(window.Game.Board);
            for (Qt::Key key : {Qt::Key_2, Qt::Key_Right, Qt::Key_Return, Qt::Key_Space, Qt::Key_F2})
                Press(key);
            QCOMPARE(PitCounts(window.Game.Board), during);
            QCOMPARE(window.Keys->Current(), -1);  // no mark while the move runs
            pressed = true;
        });
        Press(Qt::Key_1);  // six balls from pit 0: the last goes into store 0, player 0 again
        Settle();
        QVERIFY(pressed);
        QCOMPARE(during[0], 0);
        QTest::qWait(50);
        QVERIFY(!window.Game.Busy());
        QCOMPARE(PitCounts(window.Game.Board), (std::array<int, 12>{0, 7, 7, 7, 7, 7, 6, 6, 6, 6, 6, 6}));
        QCOMPARE(window.Game.Board.Stores[0].Count(), 1);

        // The computer is to move (it will, at once, as its player): the keys are not the
        // human's.
        ChangeSettings([](TSettings& settings) { settings.ComputerPlayerIndex = 0; });
        Press(Qt::Key_2);
        Press(Qt::Key_Return);
        QVERIFY(!window.Game.Busy());
        QCOMPARE(window.Game.Board.Pits[1].Count(), 7);
        QCOMPARE(window.Keys->Current(), -1);
    }

    // Left and Right go over the pits the player to move can play, as the screen shows them,
    // and stop at either end; Enter plays the one marked.
    void theMarkMovesOverThePlayablePits_data()
    {
        QTest::addColumn<int>("player");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QList<int>>("marks");  // the marked pit after each key
        const int L = Qt::Key_Left, R = Qt::Key_Right;
        // Player 0's row runs left to right: pit 2 is empty and passed over.
        QTest::newRow("bottom row") << 0 << QList<int>{R, R, R, R, R, R, L, L, L, L, L}
                                    << QList<int>{1, 3, 4, 5, 5, 5, 4, 3, 1, 0, 0};
        // Player 1's row runs right to left on the screen: pit 6 is at its right end, and
        // Left goes on to pit 7.
        QTest::newRow("top row") << 1 << QList<int>{R, L, L, L, L, L, L, R, R}
                                 << QList<int>{6, 7, 8, 9, 10, 11, 11, 10, 9};
    }

    void theMarkMovesOverThePlayablePits()
    {
        QFETCH(int, player);
        QFETCH(QList<int>, keys);
        QFETCH(QList<int>, marks);
        TMainForm& window = Start();
        Empty(2);
        if (player == 1)
            PlayerOneToMove();
        QCOMPARE(window.Keys->Current(), player == 0 ? 0 : 6);  // his first pit in sowing order
        const std::vector<int> screen = window.Keys->PlayablePitsOnScreen();
        QCOMPARE(screen, player == 0 ? (std::vector<int>{0, 1, 3, 4, 5}) : (std::vector<int>{11, 10, 9, 8, 7, 6}));
        for (qsizetype i = 0; i < keys.size(); ++i) {
            Press(Qt::Key(keys[i]));
            QCOMPARE(window.Keys->Current(), marks[i]);
            QVERIFY(window.Keys->Marks(PitBox(marks[i])));
        }
        Press(Qt::Key_Return);
        QVERIFY(window.Game.Busy());
        QCOMPARE(window.Game.Board.Pits[marks.last()].Count(), 0);
        Settle();
    }

    // After a move the mark goes on from the pit played, in sowing order; when the turn has
    // passed, to the other player's first pit.
    void theMarkGoesOnAfterAMove()
    {
        TMainForm& window = Start();
        QCOMPARE(window.Keys->Current(), 0);
        Press(Qt::Key_Return);  // pit 0: the sixth ball goes into store 0, player 0 again
        Settle();
        QCOMPARE(window.Game.Board.PlayerToMove, 0);
        QCOMPARE(window.Keys->Current(), 1);
        Press(Qt::Key_5);  // pit 4, 7 balls: the last lands in pit 11, player 1 to move
        Settle();
        QCOMPARE(window.Game.Board.PlayerToMove, 1);
        QCOMPARE(window.Keys->Current(), 6);
        Press(Qt::Key_Left);
        QCOMPARE(window.Keys->Current(), 7);
    }

    // The mark is drawn round its pit's hollow while the board has the keyboard focus and the
    // keyboard is in use: not for one who plays with the mouse. It lies on the wood beyond the
    // rim, so that no pixel of the hollow changes, not even of balls at the farthest places a
    // pit's balls reach (their centres 10 pixels in from the box's edges and corners).
    void theMarkShowsWhileTheKeyboardIsUsed()
    {
        TMainForm& window = Start();
        QVERIFY(BoardWidget()->hasFocus());
        QVERIFY(BoardWidget()->focusPolicy() & Qt::TabFocus);
        TField& pit1 = window.Game.Board.Pits[1];
        pit1.Clear();
        for (float x : {-27.0f, 0.0f, 27.0f})
            for (float y : {-40.0f, 0.0f, 40.0f}) {
                pit1.Balls.emplace_back(int(pit1.Balls.size() % 4));
                pit1.Balls.back().X = x;
                pit1.Balls.back().Y = y;
            }
        pit1.Draw();
        const THollow hollow = window.Marks->HollowPlace(1);
        const QPoint dark = OutFromTheRim(hollow, FocusMarkGap + FocusMarkLightWidth + FocusMarkDarkWidth / 2);
        const QPoint light = OutFromTheRim(hollow, FocusMarkGap + FocusMarkLightWidth / 2);
        const QImage plain = Pixels(BoardWidget());
        QCOMPARE(window.Keys->Current(), 0);  // the current pit, not drawn before a key
        QVERIFY(!window.Keys->Marks(PitBox(0)));
        QCOMPARE(window.Marks->FocusedPit(), -1);
        QVERIFY(plain.pixelColor(dark) != FocusMarkDark);

        Press(Qt::Key_Right);
        const QImage marked = Pixels(BoardWidget());
        marked.save(QDir::temp().filePath("mirvel-marked-pit.png"));
        QCOMPARE(window.Marks->FocusedPit(), 1);
        QCOMPARE(marked.pixelColor(dark), FocusMarkDark);
        QCOMPARE(marked.pixelColor(light), FocusMarkLight);
        int hollowPixels = 0;
        for (int y = int(hollow.Top()); y < hollow.Top() + hollow.Height(); ++y)
            for (int x = int(hollow.Left()); x < hollow.Left() + hollow.Width(); ++x)
                if (hollow.Distance(x + 0.5, y + 0.5) < 0) {
                    ++hollowPixels;
                    if (marked.pixel(x, y) != plain.pixel(x, y))
                        QFAIL(qPrintable(QStringLiteral("the mark covers the hollow at %1, %2").arg(x).arg(y)));
                }
        QVERIFY(hollowPixels > 74 * 100);
        // Pit 0, which had the current pit, is drawn as before.
        const QRect pit0 = PitBox(0)->geometry().adjusted(-12, -12, 12, 12);
        QCOMPARE(marked.copy(pit0), plain.copy(pit0));

        // A press of the mouse button on the board puts the mouse back in use.
        QTest::mousePress(PitBox(7), Qt::LeftButton);  // a pit that cannot be played
        QTest::mouseRelease(PitBox(7), Qt::LeftButton);
        QCOMPARE(Pixels(BoardWidget()), plain);
        QCOMPARE(window.Keys->Current(), 1);
        // Tab to the board is the keyboard again; without the focus the mark goes.
        BoardWidget()->clearFocus();
        BoardWidget()->setFocus(Qt::TabFocusReason);
        QCOMPARE(Pixels(BoardWidget()).pixelColor(dark), FocusMarkDark);
        BoardWidget()->clearFocus();
        QVERIFY(!window.Keys->Marks(PitBox(1)));
        QCOMPARE(Pixels(BoardWidget()), plain);
    }

    // Ctrl+N and F2 start a new game, as "Új játék" does; not in the middle of a move.
    void newGameKeys()
    {
        TMainForm& window = Start();
        for (Qt::Key key : {Qt::Key_N, Qt::Key_F2}) {
            const Qt::KeyboardModifiers modifiers = key == Qt::Key_N ? Qt::ControlModifier : Qt::NoModifier;
            bool ignored = false;
            DuringTheAnimation([&] {
                const std::array<int, 12> during = PitCounts(window.Game.Board);
                Press(key, modifiers);
                ignored = PitCounts(window.Game.Board) == during && window.Game.Busy();
            });
            Press(Qt::Key_3);
            Settle();
            QVERIFY(ignored);
            QCOMPARE(window.Game.Board.Pits[2].Count(), 0);
            Press(key, modifiers);
            QCOMPARE(PitCounts(window.Game.Board), (std::array<int, 12>{6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6}));
            QCOMPARE(window.Game.Board.PlayerToMove, 0);
            QCOMPARE(window.Keys->Current(), 0);  // the turn had passed: from player 0's first pit
        }
    }

    // A key held down plays once: what the keyboard repeats of a digit, Enter or Space plays
    // nothing once the move is over; Left and Right repeated go on along the row.
    void aHeldKeyPlaysOnce()
    {
        TMainForm& window = Start();
        const auto repeated = [&](Qt::Key key) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
            QCoreApplication::sendEvent(BoardWidget(), &press);
        };
        Press(Qt::Key_Return);  // pit 0: six balls, the last into the store, player 0 again
        Settle();
        const std::array<int, 12> played = PitCounts(window.Game.Board);
        QCOMPARE(played[0], 0);
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space, Qt::Key_2, Qt::Key_Enter}) {
            repeated(key);
            QVERIFY(!window.Game.Busy());
            QCOMPARE(PitCounts(window.Game.Board), played);
        }
        // A repeat the window system read too late to mark: the release and the press of one
        // time stamp, neither marked as repeated.
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_2}) {
            constexpr quint64 RepeatedAt = 5000;
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
            release.setTimestamp(RepeatedAt);
            QCoreApplication::sendEvent(BoardWidget(), &release);
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            press.setTimestamp(RepeatedAt);
            QCoreApplication::sendEvent(BoardWidget(), &press);
            QVERIFY(!window.Game.Busy());
            QCOMPARE(PitCounts(window.Game.Board), played);
        }
        const int marked = window.Keys->Current();
        repeated(Qt::Key_Right);
        repeated(Qt::Key_Right);
        QVERIFY(window.Keys->Current() != marked);
        Press(Qt::Key_2);  // pressed anew, a key plays
        QVERIFY(window.Game.Busy());
    }

    // Ctrl+Q closes the window as its close button does, also in the middle of a move; it is
    // the key of "Kilépés", the last entry of "Játszma", after a line, which does the same.
    void ctrlQQuits()
    {
        {
            TMainForm& window = Start();
            const QList<QAction*> entries = window.GameMenu.Menu->actions();
            QCOMPARE(entries.last(), window.GameMenu.QuitMenuItem);
            QVERIFY(entries[entries.size() - 2]->isSeparator());
            QCOMPARE(ShownText(window.GameMenu.QuitMenuItem->text()), QStringLiteral("Kilépés"));
            QCOMPARE(window.GameMenu.QuitMenuItem->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
            window.GameMenu.QuitMenuItem->trigger();
            QVERIFY(window.Game.Closing());
            QVERIFY(!window.isVisible());
        }
        TMainForm& window = Start();
        bool closed = false;
        DuringTheAnimation([&] { Press(Qt::Key_Q, Qt::ControlModifier); closed = window.Game.Closing(); });
        Press(Qt::Key_1);
        QVERIFY(EventsUntil([&] { return closed || !window.Game.Busy(); }));
        QVERIFY(closed);
        QVERIFY(!window.isVisible());
        QVERIFY(!window.Game.Play.Running());
        QVERIFY(!window.Game.Timer.isActive());

        // From the rules window too, with nothing running.
        TMainForm& again = Start();
        TRulesForm* rules = ShowRulesOf(again);
        QVERIFY(QTest::qWaitForWindowActive(rules));
        QTest::keyClick(rules->windowHandle(), Qt::Key_Q, Qt::ControlModifier);
        QVERIFY(again.Game.Closing());
    }

    // F1 shows the rules beside the board, during a move as well, one window however often.
    void f1ShowsTheRules()
    {
        TMainForm& window = Start();
        TRulesForm* shown = nullptr;
        DuringTheAnimation([&] {
            Press(Qt::Key_F1);
            shown = window.findChild<TRulesForm*>();
        });
        Press(Qt::Key_1);
        Settle();
        QVERIFY(shown);
        QVERIFY(shown->isVisible());
        QCOMPARE(shown->windowTitle(), QStringLiteral("Szabályok"));
        QCOMPARE(shown->Text->text(), RulesText());
        QVERIFY(!shown->isModal());
        QCOMPARE(window.Game.Board.Stores[0].Count(), 1);  // the move went on to its end
        shown->close();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        Press(Qt::Key_F1);
        QCOMPARE(window.findChildren<TRulesForm*>().size(), 1);
        QVERIFY(shown->isVisible());
        QTest::keyClick(shown, Qt::Key_Escape);
        QVERIFY(!shown->isVisible());
    }

    // The rules window tells each rule of the game.
    void theRulesHoldEveryRule_data()
    {
        QTest::addColumn<QString>("phrase");
        QTest::newRow("the sowing direction") << QStringLiteral("az óramutató járásával ellentétes irányban");
        QTest::newRow("along the rows") << QStringLiteral("lent balról jobbra, fent jobbról balra");
        QTest::newRow("the stores are passed over") << QStringLiteral("A vetés a tárakat kihagyja");
        QTest::newRow("12 balls or more") << QStringLiteral("12 vagy több golyó volt, a vetés körbeér, és a kiürített gödör is kap golyót");
        QTest::newRow("player 1's store") << QStringLiteral("jobb szélen álló tár az első játékosé");
        QTest::newRow("player 2's store") << QStringLiteral("bal szélen álló tár a másodiké");
        QTest::newRow("the last ball into the store") << QStringLiteral("saját tárába kerül, és ugyanő lép újra");
        QTest::newRow("no captures") << QStringLiteral("Nincs ütés");
        QTest::newRow("the end") << QStringLiteral("amikor a soron következő játékos minden gödre üres");
        QTest::newRow("only the stores count") << QStringLiteral("Csak a tárak számítanak");
        QTest::newRow("balls left in the pits") << QStringLiteral("a gödrökben maradt golyók senkinek sem számítanak");
        QTest::newRow("the keys") << QStringLiteral("Ctrl+Q: kilépés");
        QTest::newRow("both keys of redo") << QStringLiteral("Ctrl+Shift+Z vagy Ctrl+Y: újra");
        QTest::newRow("a game comes back") << QStringLiteral("az új játékot és a megnyitást is visszavonja");
        QTest::newRow("the kept game") << QStringLiteral("a következő indításkor egy Ctrl+Z visszahozza");
    }

    void theRulesHoldEveryRule()
    {
        QFETCH(QString, phrase);
        QVERIFY2(RulesText().contains(phrase), qPrintable(phrase));
    }

    // The picture is the board at half size, a number on every pit.
    void theRulesPictureNumbersThePits()
    {
        TMainForm& window = Start();
        TRulesForm* rules = ShowRulesOf(window);
        const QImage sketch = rules->Picture->pixmap().toImage();
        QCOMPARE(sketch.size(), window.Screen->Pictures.Board.size() / 2);
        const QImage plain = window.Screen->Pictures.Board.scaled(sketch.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        for (int pit = 0; pit < 12; ++pit) {
            const QPoint centre = PitBox(pit)->geometry().center() / 2;
            QVERIFY2(sketch.pixel(centre + QPoint(0, 8)) != plain.pixel(centre + QPoint(0, 8)), qPrintable(QString::number(pit)));
        }
        sketch.save(QDir::temp().filePath("mirvel-rules-sketch.png"));
        rules->grab().save(QDir::temp().filePath("mirvel-rules.png"));
    }

    void theAboutBoxNamesTheProgram()
    {
        TMainForm& window = Start();
        Press(Qt::Key_1);
        window.findChild<QAction*>("AboutMenuItem")->trigger();  // in the middle of the move
        auto* box = window.findChild<QMessageBox*>("AboutBox");
        QVERIFY(box);
        QVERIFY(box->isVisible());
        QCOMPARE(box->windowTitle(), QStringLiteral("Névjegy"));
        QCOMPARE(ProgramVersion(), QStringLiteral(MIRVEL_VERSION));
        for (const QString& line : {QStringLiteral("Mirvel ") + QStringLiteral(MIRVEL_VERSION), QStringLiteral("Licenc: MIT"),
                                    QStringLiteral("Qt ") + QString::fromLatin1(qVersion())})
            QVERIFY2(box->text().contains(line), qPrintable(box->text()));
        QVERIFY(window.Game.Busy());
        Settle();  // the move goes on behind it
        QCOMPARE(window.Game.Board.Stores[0].Count(), 1);
        QVERIFY(box->isVisible());
        box->button(QMessageBox::Ok)->click();
        QVERIFY(QTest::qWaitFor([&window] { return !window.findChild<QMessageBox*>("AboutBox"); }));  // and gone
    }

    // Every menu of the bar (whoever adds it) gives each entry its own letter; "Súgó" is
    // last. The texts show without the marks.
    void everyMenuEntryHasALetterOfItsOwn()
    {
        TMainForm& window = Start();
        const QStringList faults = MnemonicFaults(*window.Form.MainMenu1);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        const QList<QAction*> bar = window.Form.MainMenu1->actions();
        QCOMPARE(ShownText(bar.last()->text()), QStringLiteral("Súgó"));
        QStringList help;
        for (const QAction* entry : bar.last()->menu()->actions())
            help << ShownText(entry->text());
        QCOMPARE(help, (QStringList{"Szabályok", "Névjegy"}));
        QCOMPARE(bar.last()->menu()->actions()[0]->shortcut(), QKeySequence(Qt::Key_F1));
    }

    // The rule's check itself finds an entry without a letter and two that share one, in a menu
    // however deep; separators do not count.
    void theLetterRuleFindsItsBreaks()
    {
        QMenuBar bar;
        bar.addAction("&Egy");
        QMenu* menu = bar.addMenu("&Kettő");
        menu->addAction("&Alma");
        menu->addSeparator();
        QMenu* inner = menu->addMenu("&Belső");
        inner->addAction("&Cseresznye");
        inner->addAction("Dinnye");
        inner->addAction("&Citrom");
        QCOMPARE(MnemonicFaults(bar), (QStringList{
                                          "the menu bar > Kettő > Belső: \"Dinnye\" has no shortcut letter",
                                          "the menu bar > Kettő > Belső: \"Cseresznye\" and \"Citrom\" share the letter C",
                                      }));
        bar.addAction("Há&rom &&");
        bar.addAction("&égő");
        bar.addAction("&Ég");
        QCOMPARE(MnemonicFaults(bar).size(), 3);
        QCOMPARE(MnemonicFaults(bar).last(), QStringLiteral("the menu bar: \"égő\" and \"Ég\" share the letter É"));
        QCOMPARE(ShownText("Há&rom &&"), QStringLiteral("Három &"));
        // The letter is the one Qt's menus take: none after "&&", none that cannot be printed.
        QCOMPARE(MnemonicOf("&&x"), QChar());
        QCOMPARE(MnemonicOf("&\tx &ő"), QChar(u'Ő'));
    }

    // Alt with a letter runs the command or opens the menu that has it; the underlines show
    // only while the letters can be used.
    void altWithALetterReachesItsEntry()
    {
        TMainForm& window = Start();
        auto* style = qobject_cast<TMnemonicStyle*>(QApplication::style());
        QVERIFY(style);
        QVERIFY(!style->MnemonicsShown());
        Press(Qt::Key_3);
        Settle();
        Press(Qt::Key_J, Qt::AltModifier);  // Új játék
        QCOMPARE(PitCounts(window.Game.Board), (std::array<int, 12>{6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6}));
        QMenu* help = window.findChild<QMenu*>("HelpMenu");
        Press(Qt::Key_S, Qt::AltModifier);  // Súgó
        QVERIFY(QTest::qWaitFor([help] { return help->isVisible(); }));
        QVERIFY(style->MnemonicsShown());
        // Esc closes the menu, and again gives the keyboard back to the board; also after the
        // letter of another menu while the bar had the keyboard.
        Press(Qt::Key_Escape);
        QVERIFY(QTest::qWaitFor([help] { return !help->isVisible(); }));
        QVERIFY(window.Form.MainMenu1->hasFocus());
        QMenu* game = window.findChild<QMenu*>("GameMenu");
        Press(Qt::Key_T, Qt::AltModifier);
        QVERIFY(QTest::qWaitFor([game] { return game->isVisible(); }));
        Press(Qt::Key_Escape);
        QVERIFY(QTest::qWaitFor([game] { return !game->isVisible(); }));
        Press(Qt::Key_Escape);
        QVERIFY(BoardWidget()->hasFocus());
        Press(Qt::Key_S, Qt::AltModifier);
        QVERIFY(QTest::qWaitFor([help] { return help->isVisible(); }));
        QTest::keyClick(help, Qt::Key_S);  // Szabályok
        QVERIFY(QTest::qWaitFor([&] { return window.findChild<TRulesForm*>() && window.findChild<TRulesForm*>()->isVisible(); }));
        QVERIFY(!help->isVisible());
    }

    // F10, or a tap of Alt, gives the keyboard to the menu bar at its first entry; Right goes
    // along it, Enter runs a command, Esc gives the keyboard back to the board.
    void f10AndAltReachTheMenuBar()
    {
        TMainForm& window = Start();
        QMenuBar* bar = window.Form.MainMenu1;
        for (bool alt : {false, true}) {
            if (alt)
                Press(Qt::Key_Alt);
            else
                Press(Qt::Key_F10);
            QVERIFY(bar->hasFocus());
            QCOMPARE(bar->activeAction(), window.Form.NewGameMenuItem);
            QVERIFY(qobject_cast<TMnemonicStyle*>(QApplication::style())->MnemonicsShown());
            Press(Qt::Key_Right);
            QCOMPARE(bar->activeAction(), window.Form.OptionsMenuItem);
            Press(Qt::Key_Escape);
            QVERIFY(BoardWidget()->hasFocus());
            QVERIFY(!bar->activeAction());
        }
        // Enter on "Új játék" starts a new game and gives the keyboard back to the board.
        Press(Qt::Key_2);
        Settle();
        Press(Qt::Key_F10);
        Press(Qt::Key_Return);
        QCOMPARE(PitCounts(window.Game.Board), (std::array<int, 12>{6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6}));
        QVERIFY(BoardWidget()->hasFocus());
        // F10 again, while the bar has the keyboard, gives it back too.
        Press(Qt::Key_F10);
        QVERIFY(bar->hasFocus());
        Press(Qt::Key_F10);
        QVERIFY(BoardWidget()->hasFocus());
    }

    // The texts of a field: its owner's name, its number in his row in sowing order, its count.
    void fieldTexts()
    {
        TPlayerNames names = TSettings{}.PlayerNames;
        QCOMPARE(PitTexts(names, 0, 6).Name, QStringLiteral("Játékos 1, 1. gödör, 6 golyó"));
        QCOMPARE(PitTexts(names, 5, 0).Name, QStringLiteral("Játékos 1, 6. gödör, 0 golyó"));
        QCOMPARE(PitTexts(names, 6, 7).Name, QStringLiteral("Játékos 2, 1. gödör, 7 golyó"));
        QCOMPARE(PitTexts(names, 11, 12).Name, QStringLiteral("Játékos 2, 6. gödör, 12 golyó"));
        QCOMPARE(PitTexts(names, 9, 1).Description,
                 QStringLiteral("Játékos 2 sorának 4. gödre, 1 golyó. A 4-es billentyű játssza, amikor Játékos 2 lép."));
        // "Az" before the numbers read with a vowel first.
        QCOMPARE(PitTexts(names, 0, 6).Description,
                 QStringLiteral("Játékos 1 sorának 1. gödre, 6 golyó. Az 1-es billentyű játssza, amikor Játékos 1 lép."));
        QCOMPARE(PitTexts(names, 10, 0).Description,
                 QStringLiteral("Játékos 2 sorának 5. gödre, 0 golyó. Az 5-ös billentyű játssza, amikor Játékos 2 lép."));
        QCOMPARE(StoreTexts(names, 1, 3).Name, QStringLiteral("Játékos 2 tára, 3 golyó"));
        names[0] = "  ";
        QCOMPARE(StoreTexts(names, 0, 0).Name, QStringLiteral("1. játékos tára, 0 golyó"));
    }

    // The one rule for a name as the game shows it (PlayerName.h) takes away what Qt's own
    // trimming takes, and nothing else: for every character of the Basic Multilingual Plane and
    // every 97th beyond it, before and after a name and as a name by itself.
    void aNameIsTrimmedAsQtTrimsIt()
    {
        for (char32_t c = 1; c <= 0x10ffff; c += c < 0x10000 ? 1 : 97) {
            if (c >= 0xd800 && c <= 0xdfff)
                continue;  // no character: a surrogate
            const QString character = QString::fromUcs4(&c, 1);
            for (const QString& name : {character + QStringLiteral("a") + character, character}) {
                const std::string bytes = name.toStdString();
                const std::string_view shown = ShownName(bytes);
                if (QString::fromUtf8(shown.data(), static_cast<qsizetype>(shown.size())) != name.trimmed())
                    QFAIL(qPrintable(QStringLiteral("U+%1").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0'))));
            }
        }
        const TPlayerNames names{"\u00a0Anna\u3000", "\t \u2028"};
        QCOMPARE(SpokenPlayerName(names[0], 0), QStringLiteral("Anna"));
        QCOMPARE(SpokenPlayerName(names[1], 1), QStringLiteral("2. játékos"));
    }

    // A screen reader reads every field's count as it changes, and follows the mark as the
    // board's current item.
    void aScreenReaderReadsTheCounts()
    {
        TMainForm& window = Start();
        QAccessibleInterface* pit2 = QAccessible::queryAccessibleInterface(PitBox(2));
        QAccessibleInterface* store0 = QAccessible::queryAccessibleInterface(window.Form.PaintBox14);
        QCOMPARE(pit2->text(QAccessible::Name), QStringLiteral("Játékos 1, 3. gödör, 6 golyó"));
        QCOMPARE(pit2->role(), QAccessible::Button);
        QCOMPARE(store0->text(QAccessible::Name), QStringLiteral("Játékos 1 tára, 0 golyó"));
        QCOMPARE(store0->role(), QAccessible::StaticText);

        Press(Qt::Key_1);  // pits 1 .. 5 gain a ball each, the sixth goes into store 0
        QCOMPARE(PitBox(0)->accessibleName(), QStringLiteral("Játékos 1, 1. gödör, 0 golyó"));  // emptied at once
        Settle();
        QCOMPARE(pit2->text(QAccessible::Name), QStringLiteral("Játékos 1, 3. gödör, 7 golyó"));
        QVERIFY(pit2->text(QAccessible::Description).contains(QStringLiteral("7 golyó")));
        QCOMPARE(QAccessible::queryAccessibleInterface(PitBox(0))->text(QAccessible::Name),
                 QStringLiteral("Játékos 1, 1. gödör, 0 golyó"));
        QCOMPARE(store0->text(QAccessible::Name), QStringLiteral("Játékos 1 tára, 1 golyó"));
        QCOMPARE(QAccessible::queryAccessibleInterface(PitBox(6))->text(QAccessible::Name),
                 QStringLiteral("Játékos 2, 1. gödör, 6 golyó"));

        // The mark is the board's current item: the pit after the one played.
        QAccessibleInterface* board = QAccessible::queryAccessibleInterface(BoardWidget());
        QCOMPARE(board->focusChild(), QAccessible::queryAccessibleInterface(PitBox(1)));
        QVERIFY(QAccessible::queryAccessibleInterface(PitBox(1))->state().focused);
        Press(Qt::Key_Right);
        QCOMPARE(board->focusChild(), pit2);
        QVERIFY(pit2->state().focused);
        QVERIFY(!QAccessible::queryAccessibleInterface(PitBox(1))->state().focused);
        QVERIFY(pit2->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        QVERIFY(!QAccessible::queryAccessibleInterface(PitBox(7))->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::pressAction()));
        // Pressing it as the reader does plays it.
        pit2->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(window.Game.Busy());
        QCOMPARE(window.Game.Board.Pits[2].Count(), 0);
        Settle();
    }
};

QTEST_MAIN(KeysTest)
#include "KeysTest.moc"
