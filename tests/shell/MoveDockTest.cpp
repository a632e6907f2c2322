// "Lépések", the list of moves beside the board: hidden by default, shown from "Nézet" (Ctrl+L),
// its switch kept in the settings; shown, it widens the window and the board keeps its scale
// (on a screen too narrow for both the window takes the screen's width and the board shrinks).
// Its lines follow the game, the screen reader reads them, and choosing one lays its position.
// The window runs offscreen, on a large screen and on the platform's own small one.
#include "BoardKeys.h"
#include "Main.h"
#include "ShellFixture.h"

#include <QAccessible>
#include <QListView>
#include <QMenu>
#include <QScreen>
#include <QStyle>
#include <QTest>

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

    // The lines are the list of the game's history, each read by the screen reader, the
    // board's in bold. A click or Up and Down lays a line's position at once, without the
    // computer, the pointing hand over the pits a click plays there; undo, redo and a new game
    // move the board's line; a choice in the middle of a move is ignored; and a pit played from
    // an earlier position drops the later lines.
    void theLinesFollowTheGameAndChoosingOneShowsItsPosition()
    {
        TShellFixture::Write("ProgramOptions/ShowMoveList", 1);
        TMainForm& window = Start();
        TGame& game = window.Game;
        QCOMPARE(Rows(), 1);
        QCOMPARE(Row(0), QStringLiteral("Most Játékos 1 lép"));

        Click(0);  // six balls: the last into the store, again
        Settle();
        Click(1);  // the computer answers
        Settle();
        const TMoveList& list = window.MoveDock->List();
        QVERIFY(list.Lines.size() >= 4);
        QCOMPARE(Rows(), static_cast<int>(list.Lines.size()));
        QCOMPARE(Row(0), QStringLiteral("1. Játékos 1: 1. gödör, 6 golyó, az utolsó a tárba – újra lép"));
        QCOMPARE(Row(1), QStringLiteral("2. Játékos 1: 2. gödör, 7 golyó, az utolsó Játékos 2 3. gödrébe"));
        QVERIFY(Row(2).startsWith(QStringLiteral("3. Játékos 2 (számítógép): ")));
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
        // The computer would be to move where the human chose.
        ChangeSettings([](TSettings& settings) { settings.ComputerPlayerIndex = 0; });
        QVERIFY(!Hands().isEmpty());
        ClickRow(0);
        QVERIFY(TBoardState::Of(game.Board) == *game.History.Positions[0].Board);
        QVERIFY(game.AtRest());
        QCOMPARE(CurrentRow(), 0);
        QVERIFY(Bold(0));
        QCOMPARE(Rows(), lines);  // nothing dropped
        QCOMPARE(Hands(), QList<int>());  // the computer's turn
        QCOMPARE(window.Keys->Current(), -1);
        ChangeSettings([](TSettings& settings) { settings.ComputerPlayerIndex = 1; });
        Key(Qt::Key_Down);
        QVERIFY(TBoardState::Of(game.Board) == *game.History.Positions[1].Board);
        QCOMPARE(Hands(), (QList<int>{1, 2, 3, 4, 5}));
        QCOMPARE(Hands(), Playable());
        QCOMPARE(window.Keys->Current(), 1);  // the first pit the player to move can play
        Key(Qt::Key_Down);  // the computer's answer: the position before the move it answers
        QVERIFY(TBoardState::Of(game.Board) == *game.History.Positions[1].Board);
        QCOMPARE(CurrentRow(), 2);
        Key(Qt::Key_Up);
        Key(Qt::Key_Up);
        QVERIFY(TBoardState::Of(game.Board) == *game.History.Positions[0].Board);

        game.Redo();
        QCOMPARE(CurrentRow(), 1);
        game.Redo();
        QCOMPARE(CurrentRow(), Rows() - 1);
        QVERIFY(TBoardState::Of(game.Board) == end);

        // In the middle of a move the choice is ignored, and the board's line is shown again.
        DuringTheAnimation([this] { ClickRow(0); });
        Click(5);
        Settle();
        QCOMPARE(game.History.Now, game.History.Positions.size());
        QCOMPARE(CurrentRow(), Rows() - 1);
        QVERIFY(Rows() > lines);

        // From the first line a pit is played: the later lines go.
        ClickRow(0);
        Click(2);
        Settle();
        QVERIFY(Rows() < lines);
        QVERIFY(Row(0).startsWith(QStringLiteral("1. Játékos 1: 3. gödör, 6 golyó")));
        QCOMPARE(CurrentRow(), Rows() - 1);

        window.NewGameActionExecute();
        QCOMPARE(Row(Rows() - 2), QStringLiteral("Új játék"));
        QCOMPARE(Row(Rows() - 1), QStringLiteral("Most Játékos 1 lép"));
        QCOMPARE(CurrentRow(), Rows() - 1);
    }
};

QTEST_MAIN(MoveDockTest)
#include "MoveDockTest.moc"
