// "Lépések", the list of moves beside the board: hidden by default, shown from "Nézet" (Ctrl+L),
// its switch kept in the settings; shown, it widens the window and the board keeps its scale
// (on a screen too narrow for both the window takes the screen's width and the board shrinks).
// Its lines follow the game, the screen reader reads them, choosing one lays its position, a
// variation stays under the line it leaves, and the list takes only the keys that go from line
// to line, the board's going to the board.
// The window runs offscreen, on a large screen and on the platform's own small one.
#include "BoardKeys.h"
#include "Main.h"
#include "ShellFixture.h"

#include <QAccessible>
#include <QApplication>
#include <QListView>
#include <QMenu>
#include <QScreen>
#include <QStyle>
#include <QTest>

#include <cstdlib>

#include <memory>

class MoveDockTest : public QObject, TWindowUnderTest {
    Q_OBJECT

    std::unique_ptr<TShellFixture> Fixture;

    TMainForm& Start()
    {
        NewWindow(Fixture->Store).show();
        QCoreApplication::processEvents();
        return *Window;
    }

    QListView* View() const { return Window->MoveDock->View; }
    int Rows() const { return View()->model()->rowCount(); }
    QString Row(int row) const { return View()->model()->index(row, 0).data().toString(); }
    int CurrentRow() const { return View()->currentIndex().row(); }
    bool Bold(int row) const
    {
        return View()->model()->index(row, 0).data(Qt::FontRole).value<QFont>().bold();
    }

    // The row chosen with the mouse, as a player clicks it; the choice is taken up after the
    // click.
    void ClickRow(int row) const
    {
        const QRect place = View()->visualRect(View()->model()->index(row, 0));
        QTest::mouseClick(View()->viewport(), Qt::LeftButton, {}, place.center());
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    void Key(Qt::Key key) const
    {
        QTest::keyClick(View(), key);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    // The pits that show the pointing hand, and those that a click would play.
    QList<int> Hands() const
    {
        QList<int> pits;
        for (int pit = 0; pit < 12; ++pit)
            if (PitBox(pit)->cursor().shape() == Qt::PointingHandCursor)
                pits << pit;
        return pits;
    }
    QList<int> Playable() const
    {
        QList<int> pits;
        for (int pit = 0; pit < 12; ++pit)
            if (Window->Game.HumanMayPlay() && Window->Game.Board.IsPlayable(pit))
                pits << pit;
        return pits;
    }

    // The window's width with the list beside a board at the designed size, as far as the
    // screen allows.
    int BothWidth() const
    {
        const int separator = Window->style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, Window.get());
        return DesignedClientWidth + TMoveDock::Width + separator;
    }
    int WideWidth() const
    {
        const int frame = Window->frameGeometry().width() - Window->width();
        return std::min(BothWidth(), Window->screen()->availableGeometry().width() - frame);
    }

private slots:
    void init() { Fixture = std::make_unique<TShellFixture>(); }
    void cleanup()
    {
        Window.reset();
        Fixture.reset();
    }

    // Off by default (and not made), the last entry of "Nézet" with Ctrl+L; shown it widens the
    // window by its room and the board keeps its size and scale, hidden it gives the room back;
    // its own close button turns the switch off. The switch is kept and read back at the next start.
    void theListIsASwitchOfTheViewMenuAndWidensTheWindow()
    {
        TMainForm& window = Start();
        QAction* item = window.ViewMenu->MoveListItem;
        QVERIFY(!window.MoveDock);  // made when it is first shown
        QVERIFY(!item->isChecked());
        // After the earlier switches, "Állapotsor" after it; "Nyelv" follows after a separator.
        const QList<QAction*> items = window.ViewMenu->Menu->actions();
        QCOMPARE(items.at(items.size() - 4), item);
        QCOMPARE(items.at(items.size() - 3), window.ViewMenu->StatusLineItem);
        QVERIFY(items.at(items.size() - 2)->isSeparator());
        QCOMPARE(items.last()->menu(), window.ViewMenu->LanguageMenu);
        QCOMPARE(item->text(), QStringLiteral("&Lépések"));
        QCOMPARE(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
        QCOMPARE(window.width(), DesignedClientWidth);
        const QSize board = window.Form.ClientArea->size();

        for (int round = 0; round < 2; ++round) {
            item->trigger();
            QVERIFY(EventsUntil([&] { return window.width() == WideWidth(); }, 3000));
            QVERIFY(window.MoveDock->isVisible());
            QCOMPARE(TShellFixture::Stored("ProgramOptions/ShowMoveList").toInt(), 1);
            if (WideWidth() == BothWidth()) {
                QCOMPARE(window.Form.ClientArea->size(), board);
                QCOMPARE(window.Screen->Layout.Scale, 1.0);
            } else {
                // A screen too narrow for both: the window takes its width, the board the rest.
                QVERIFY(window.Screen->Layout.Scale < 1.0);
                QVERIFY(window.frameGeometry().right() <= window.screen()->availableGeometry().right());
            }
            if (round == 0)
                item->trigger();
            else
                window.MoveDock->close();
            QVERIFY(EventsUntil([&] { return window.width() == DesignedClientWidth; }, 3000));
            QVERIFY(window.MoveDock->isHidden());
            QVERIFY(!item->isChecked());
            QCOMPARE(TShellFixture::Stored("ProgramOptions/ShowMoveList").toInt(), 0);
            QVERIFY(EventsUntil([&] { return window.Form.ClientArea->size() == board; }, 3000));
        }

        TShellFixture::Write("ProgramOptions/ShowMoveList", 1);
        Window.reset();
        Start();
        QVERIFY(Window->MoveDock->isVisible());
        QVERIFY(Window->ViewMenu->MoveListItem->isChecked());
        // (Before the window shows, its frame is not known yet.)
        QCOMPARE(Window->width(), std::min(BothWidth(), Window->screen()->availableGeometry().width()));
    }

    // The list keeps its width through any resize of the window, the board taking the rest:
    // shrunk until the board is at its smallest and the list has to give way, then enlarged,
    // the list is as wide as before; its width is the one the player gave it by dragging the
    // line between it and the board, also when it is hidden and shown again.
    void theListKeepsItsWidthThroughAnyResize()
    {
        TMainForm& window = Start();
        window.ViewMenu->MoveListItem->trigger();
        QVERIFY(EventsUntil([&] { return window.width() == WideWidth(); }, 3000));
        const int wide = TMoveDock::Width;
        if (WideWidth() == BothWidth())
            QCOMPARE(window.MoveDock->width(), wide);
        for (const int width : {DesignedClientWidth / 2 + 100, DesignedClientWidth + 800, DesignedClientWidth + 100}) {
            window.resize(width, window.height());
            QVERIFY(EventsUntil([&] { return window.width() == width; }, 3000));
            if (width > DesignedClientWidth)
                QVERIFY(EventsUntil([&] { return window.MoveDock->width() == wide; }, 3000));
            else
                QVERIFY(EventsUntil([&] { return window.MoveDock->width() < wide; }, 3000));  // the board at its smallest
        }

        // The line between board and list dragged 60 pixels to the right.
        const QPoint line((window.centralWidget()->geometry().right() + window.MoveDock->geometry().left()) / 2,
                          window.MoveDock->geometry().center().y());
        const auto mouse = [&window](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
            QMouseEvent event(type, at, window.mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                              buttons, Qt::NoModifier);
            QCoreApplication::sendEvent(&window, &event);
            QCoreApplication::processEvents();  // the layout follows each step
        };
        mouse(QEvent::MouseButtonPress, line, Qt::LeftButton);
        mouse(QEvent::MouseMove, line + QPoint(30, 0), Qt::LeftButton);
        mouse(QEvent::MouseMove, line + QPoint(60, 0), Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, line + QPoint(60, 0), Qt::NoButton);
        QCoreApplication::processEvents();
        const int chosen = window.MoveDock->width();
        QVERIFY2(std::abs(chosen - (wide - 60)) <= 2, qPrintable(QString::number(chosen)));
        window.resize(DesignedClientWidth / 2 + 100, window.height());
        QVERIFY(EventsUntil([&] { return window.MoveDock->width() < chosen; }, 3000));
        window.resize(DesignedClientWidth + 600, window.height());
        QVERIFY(EventsUntil([&] { return window.width() == DesignedClientWidth + 600; }, 3000));
        QVERIFY(EventsUntil([&] { return window.MoveDock->width() == chosen; }, 3000));
        window.ViewMenu->MoveListItem->trigger();
        QVERIFY(EventsUntil([&] { return window.MoveDock->isHidden(); }, 3000));
        window.ViewMenu->MoveListItem->trigger();
        QVERIFY(EventsUntil([&] { return window.MoveDock->isVisible(); }, 3000));
        QVERIFY(EventsUntil([&] { return window.MoveDock->width() == chosen; }, 3000));
    }

    // The lines are the list of the game's history, each read by the screen reader, the
    // board's in bold. A click or Up and Down lays the position after a line's move at once,
    // without the computer even where it is to move there, the pointing hand over the pits a
    // click plays; the lines that redo would bring are greyed; undo, redo and a new game move
    // the board's line; a choice in the middle of a move is ignored.
    void theLinesFollowTheGameAndChoosingOneShowsItsPosition()
    {
        TShellFixture::Write("ProgramOptions/ShowMoveList", 1);
        TMainForm& window = Start();
        TGame& game = window.Game;
        QCOMPARE(Rows(), 1);
        QCOMPARE(Row(0), QStringLiteral("Új játék"));

        Click(0);  // six balls: the last into the store, again
        Settle();
        Click(1);  // the computer answers
        Settle();
        const TMoveList& list = window.MoveDock->List();
        QVERIFY(list.Lines.size() >= 4);
        QCOMPARE(Rows(), static_cast<int>(list.Lines.size()));
        QCOMPARE(Row(0), QStringLiteral("Új játék"));
        QCOMPARE(Row(1), QStringLiteral("1. Játékos 1: 1. gödör, 6 golyó, az utolsó a tárba – újra lép"));
        QCOMPARE(Row(2), QStringLiteral("2. Játékos 1: 2. gödör, 7 golyó, az utolsó Játékos 2 3. gödrébe"));
        QVERIFY(Row(3).startsWith(QStringLiteral("3. Játékos 2 (számítógép): ")));
        QCOMPARE(CurrentRow(), Rows() - 1);
        QVERIFY(Bold(Rows() - 1));
        QVERIFY(!Bold(0));
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(View());
        QVERIFY(reader);
        QCOMPARE(reader->text(QAccessible::Name), QStringLiteral("Lépések"));
        QStringList heard;
        for (int child = 0; child < reader->childCount(); ++child)
            heard << reader->child(child)->text(QAccessible::Name);
        QVERIFY2(heard.contains(Row(1)), qPrintable(heard.join(" | ")));
        QVERIFY2(heard.contains(Row(Rows() - 1) + QStringLiteral(" (ez az állás van a táblán)")), qPrintable(heard.join(" | ")));

        const int lines = Rows();
        const TBoardState end = TBoardState::Of(game.Board);
        const auto position = [&](int row) { return *game.History.Positions[list.Lines[row].Position].Board; };
        ClickRow(0);
        QVERIFY(TBoardState::Of(game.Board) == position(0));
        QCOMPARE(game.Board.Pits[0].Count(), 6);  // the start
        QVERIFY(game.AtRest());
        QCOMPARE(CurrentRow(), 0);
        QVERIFY(Bold(0));
        QCOMPARE(Rows(), lines);  // nothing dropped
        QCOMPARE(Hands(), Playable());
        for (int row = 1; row < Rows(); ++row)
            QVERIFY(View()->model()->index(row, 0).data(Qt::ForegroundRole).isValid());  // greyed: to be redone
        Key(Qt::Key_Down);
        QVERIFY(TBoardState::Of(game.Board) == position(1));
        QCOMPARE(game.Board.Pits[0].Count(), 0);  // after the first move
        QCOMPARE(Hands(), (QList<int>{1, 2, 3, 4, 5}));
        QCOMPARE(Hands(), Playable());
        QCOMPARE(window.Keys->Current(), 1);  // the first pit the player to move can play
        Key(Qt::Key_Down);  // after the human's second move: the computer to move, and it waits
        QVERIFY(TBoardState::Of(game.Board) == position(2));
        QCOMPARE(game.Board.PlayerToMove, 1);
        QCOMPARE(CurrentRow(), 2);
        QCOMPARE(Hands(), QList<int>());
        QCOMPARE(window.Keys->Current(), -1);
        QCoreApplication::processEvents();
        QVERIFY(game.AtRest());
        QVERIFY(!View()->model()->index(1, 0).data(Qt::ForegroundRole).isValid());
        Key(Qt::Key_Up);
        Key(Qt::Key_Up);
        QVERIFY(TBoardState::Of(game.Board) == position(0));

        game.Redo();
        QCOMPARE(CurrentRow(), 1);
        game.Redo();
        QCOMPARE(CurrentRow(), Rows() - 1);
        QVERIFY(TBoardState::Of(game.Board) == end);

        // In the middle of a move the choice is ignored, and the board's line is shown again.
        DuringTheAnimation([this] { ClickRow(0); });
        Click(5);
        Settle();
        QCOMPARE(CurrentRow(), Rows() - 1);
        QVERIFY(Rows() > lines);

        window.NewGameActionExecute();
        QCOMPARE(Row(Rows() - 1), QStringLiteral("Új játék"));
        QCOMPARE(CurrentRow(), Rows() - 1);
    }

    // A move from a chosen line begins a variation: the line that was there stays, under the
    // line it leaves from, indented and marked, and the screen reader says so; choosing a line
    // of either lays its position, and the history keeps both.
    void aVariationStaysUnderTheLineItLeaves()
    {
        TShellFixture::Write("ProgramOptions/ShowMoveList", 1);
        TShellFixture::Write("ProgramOptions/ComputerPlayerIndex", -1);
        TMainForm& window = Start();
        TGame& game = window.Game;
        for (const int pit : {2, 7, 1})
            Click(pit), Settle();
        const QStringList first = {Row(2), Row(3)};
        const TBoardState firstEnd = TBoardState::Of(game.Board);
        ClickRow(1);  // after the first move: player 1 to move
        Click(8);
        Settle();
        QCOMPARE(Rows(), 5);
        QCOMPARE(Row(1).left(3), QStringLiteral("1. "));
        QCOMPARE(Row(2), QStringLiteral("↳ ") + first[0]);
        QCOMPARE(Row(3), first[1]);
        QVERIFY(Row(4).startsWith(QStringLiteral("2. Játékos 2: 3. gödör")));
        QCOMPARE(View()->model()->index(2, 0).data(Qt::UserRole).toInt(), 1);
        QCOMPARE(View()->model()->index(3, 0).data(Qt::UserRole).toInt(), 1);
        QCOMPARE(View()->model()->index(4, 0).data(Qt::UserRole).toInt(), 0);
        QCOMPARE(View()->model()->index(2, 0).data(Qt::AccessibleTextRole).toString(), first[0] + QStringLiteral(" (változat)"));
        QCOMPARE(View()->model()->index(3, 0).data(Qt::AccessibleTextRole).toString(), first[1] + QStringLiteral(" (változat)"));
        QCOMPARE(CurrentRow(), 4);
        const TBoardState secondEnd = TBoardState::Of(game.Board);

        ClickRow(3);
        QVERIFY(TBoardState::Of(game.Board) == firstEnd);
        QCOMPARE(CurrentRow(), 3);
        ClickRow(4);
        QVERIFY(TBoardState::Of(game.Board) == secondEnd);
        QCOMPARE(Rows(), 5);
    }

    // With the list focused it takes Up, Down, Home, End, Page Up and Page Down only: a digit
    // plays its pit of the player to move, Left and Right move the board's mark, Enter plays
    // it, and typing searches nothing; the list stays on the board's line.
    void theListTakesOnlyItsOwnKeys()
    {
        TShellFixture::Write("ProgramOptions/ShowMoveList", 1);
        TShellFixture::Write("ProgramOptions/ComputerPlayerIndex", -1);
        TMainForm& window = Start();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        Click(0);
        Settle();
        Click(7);
        Settle();
        ClickRow(Rows() - 1);
        QCOMPARE(QApplication::focusWidget(), View());
        const int rows = Rows();
        QTest::keyClick(View(), Qt::Key_1);  // would search for the first line beginning with 1
        Settle();
        QCOMPARE(window.Game.Board.Pits[0].Count(), 0);  // pit 0 is empty: nothing is played
        QCOMPARE(Rows(), rows);
        QCOMPARE(CurrentRow(), rows - 1);
        QTest::keyClick(View(), Qt::Key_2);
        QVERIFY(!window.Game.AtRest());  // the second pit is being played
        Settle();
        QCOMPARE(window.Game.Board.Pits[1].Count(), 0);
        QCOMPARE(Rows(), rows + 1);
        QCOMPARE(CurrentRow(), rows);
        QCOMPARE(QApplication::focusWidget(), View());

        // Left or Right moves the mark on the board, Enter plays the pit it is on.
        const int marked = window.Keys->Current();
        QVERIFY(marked >= 6);
        const bool rightmost = window.Keys->PlayablePitsOnScreen().back() == marked;
        QTest::keyClick(View(), rightmost ? Qt::Key_Left : Qt::Key_Right);
        const int next = window.Keys->Current();
        QVERIFY(next >= 6 && next != marked);
        QVERIFY(window.Keys->Marks(PitBox(next)));  // drawn, the list keeping the focus
        QTest::keyClick(View(), Qt::Key_Return);
        Settle();
        QCOMPARE(window.Game.Board.Pits[next].Count(), 0);
        QCOMPARE(Rows(), rows + 2);
        QTest::keyClicks(View(), QStringLiteral("Új"));
        QCOMPARE(CurrentRow(), rows + 1);
        QTest::keyClick(View(), Qt::Key_Home);
        QCOMPARE(CurrentRow(), 0);
        QTest::keyClick(View(), Qt::Key_End);
        QCOMPARE(CurrentRow(), rows + 1);
        QVERIFY(window.Game.History.Now == window.MoveDock->List().Lines.back().Position);
    }
};

QTEST_MAIN(MoveDockTest)
#include "MoveDockTest.moc"
