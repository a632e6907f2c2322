// "Lépések", the list of moves beside the board: hidden by default, shown from "Nézet" (Ctrl+L),
// its switch kept in the settings; shown, it widens the window and the board keeps its scale
// (on a screen too narrow for both the window takes the screen's width and the board shrinks).
// Its lines follow the game, the screen reader reads them, choosing one lays its position, a
// variation stays under the line it leaves, and the list takes only the keys that go from line
// to line, the board's going to the board.
// The window runs offscreen, on a large screen and on the platform's own small one.
#include "AnalysisChart.h"
#include "BoardKeys.h"
#include "Main.h"
#include "PlainText.h"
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
        // After the earlier switches, "Állapotsor" and "Elemzés" after it; "Nyelv" follows after
        // a separator.
        const QList<QAction*> items = window.ViewMenu->Menu->actions();
        QCOMPARE(items.at(items.size() - 5), item);
        QCOMPARE(items.at(items.size() - 4), window.ViewMenu->StatusLineItem);
        QCOMPARE(items.at(items.size() - 3), window.ViewMenu->AnalysisItem);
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

    // "Elemzés", off by default: on, it shows the list, the picture under it, and both are kept;
    // the list hidden takes it along; off, nothing is rated any more and no line is marked. A
    // settings file that holds it without the list shows the list.
    void theAnalysisShowsTheListWithThePictureUnderIt()
    {
        TMainForm& window = Start();
        QAction* item = window.ViewMenu->AnalysisItem;
        QVERIFY(!item->isChecked());
        QCOMPARE(item->text(), QStringLiteral("&Elemzés"));
        window.Game.Analysis.Limits = NodeBudget();
        item->trigger();
        QVERIFY(window.MoveDock && window.MoveDock->isVisible());
        QVERIFY(window.ViewMenu->MoveListItem->isChecked());
        QVERIFY(window.MoveDock->Chart->isVisible());
        QVERIFY(window.MoveDock->Chart->height() >= TAnalysisChart::Height * 2 / 3);
        QCOMPARE(TShellFixture::Stored("ProgramOptions/ShowAnalysis").toInt(), 1);
        QCOMPARE(TShellFixture::Stored("ProgramOptions/ShowMoveList").toInt(), 1);
        Click(2);
        Settle();
        const auto firstMove = [&] { return View()->model()->index(1, 0); };  // under the game's first line
        QCOMPARE(window.MoveDock->List().Lines[1].Kind, TMoveLineKind::Move);
        const auto marked = [&] {
            return firstMove().data(Qt::AccessibleTextRole).toString().contains(';') && !window.Game.Analysis.Busy();
        };
        QVERIFY(EventsUntil(marked));
        QVERIFY(!firstMove().data(Qt::DecorationRole).value<QIcon>().isNull());
        QVERIFY(window.Game.Analysis.Kept() > 0);

        window.ViewMenu->MoveListItem->trigger();
        QVERIFY(!item->isChecked());
        QVERIFY(!window.Game.Analysis.Busy());
        QCOMPARE(TShellFixture::Stored("ProgramOptions/ShowAnalysis").toInt(), 0);
        window.ViewMenu->MoveListItem->trigger();  // the list alone: no mark, no picture
        QVERIFY(window.MoveDock->isVisible());
        QVERIFY(window.MoveDock->Chart->isHidden());
        QVERIFY(View()->model()->index(1, 0).data(Qt::DecorationRole).isNull());
        QVERIFY(!View()->model()->index(1, 0).data(Qt::AccessibleTextRole).toString().contains(';'));

        TShellFixture::Write("ProgramOptions/ShowMoveList", 0);
        TShellFixture::Write("ProgramOptions/ShowAnalysis", 1);
        Window.reset();
        Start();
        QVERIFY(Window->MoveDock && Window->MoveDock->isVisible());
        QVERIFY(Window->MoveDock->Chart->isVisible());
        QVERIFY(Window->ViewMenu->MoveListItem->isChecked() && Window->ViewMenu->AnalysisItem->isChecked());
    }

    // A fixed game of two players: the first plays the best move, the second answers with a
    // blunder that loses twelve balls by the master's values. Each line is marked by its grade,
    // the blunder's tooltip and what the reader hears name the better move and what it gains;
    // the picture's points are the leads the analysis' values give, the board's position
    // marked; a click on a point lays its position, as choosing its line does.
    void aBlunderIsMarkedAndThePictureShowsTheGame()
    {
        TShellFixture::Write("ProgramOptions/ComputerPlayerIndex", -1);
        TShellFixture::Write("ProgramOptions/ShowAnalysis", 1);
        TMainForm& window = Start();
        TGame& game = window.Game;
        game.Analysis.Limits = NodeBudget();
        TCountPosition start;
        const int pits[] = {2, 3, 10, 1, 0, 6, 2, 4, 1, 0, 2, 14};
        std::copy(std::begin(pits), std::end(pits), start.Counts.begin());
        start.Counts[StoreField(1)] = 3;
        game.SetUp(start);
        TCountPosition afterBest = start;
        PlayOn(afterBest, 2);
        TCountPosition afterBlunder = afterBest;
        PlayOn(afterBlunder, 11);
        QCOMPARE(afterBest.PlayerToMove, 1);
        Click(2);
        Settle();
        Click(11);
        Settle();

        const TMoveList& list = window.MoveDock->List();
        std::vector<int> moveRows;
        for (int row = 0; row < Rows(); ++row)
            if (list.Lines[row].Kind == TMoveLineKind::Move)
                moveRows.push_back(row);
        QCOMPARE(moveRows.size(), std::size_t(2));
        const auto rated = [&] {
            return !game.Analysis.Busy() && game.Analysis.Rating(TAnalysedPosition::Of(start)) &&
                   game.Analysis.Rating(TAnalysedPosition::Of(afterBest));
        };
        QVERIFY(EventsUntil(rated));
        // The ratings reach the list as events of their own: until both lines say a grade.
        const auto graded = [&](int row) {
            return View()->model()->index(row, 0).data(Qt::AccessibleTextRole).toString().contains(QStringLiteral("; "));
        };
        QVERIFY(EventsUntil([&] { return graded(moveRows[0]) && graded(moveRows[1]); }));

        // The blunder, by the analysis and by a master of its own at the same budget.
        const std::optional<TMoveRating> best = game.Analysis.RatingOfMove(TAnalysedPosition::Of(start), 2);
        const std::optional<TMoveRating> blunder = game.Analysis.RatingOfMove(TAnalysedPosition::Of(afterBest), 11);
        QVERIFY(best && blunder);
        QCOMPARE(best->Grade, TMoveGrade::Best);
        QCOMPARE(blunder->Grade, TMoveGrade::Blunder);
        TPosition fresh;
        std::copy_n(afterBest.Counts.begin(), PitCount, fresh.Pits.begin());
        fresh.PlayerToMove = 1;
        QCOMPARE(RatingOfMove(TMaster().RateMoves(fresh, NodeBudget()), 11)->Grade, TMoveGrade::Blunder);

        const QModelIndex first = View()->model()->index(moveRows[0], 0);
        const QModelIndex second = View()->model()->index(moveRows[1], 0);
        QVERIFY(!first.data(Qt::DecorationRole).value<QIcon>().isNull());
        QVERIFY(!second.data(Qt::DecorationRole).value<QIcon>().isNull());
        QVERIFY(first.data(Qt::AccessibleTextRole).toString().endsWith(QStringLiteral("; legjobb lépés")));
        const QString better = QStringLiteral("durva hiba – jobb: %1. gödör, +%2 golyó")
                                   .arg(DigitOf(blunder->BestPit))
                                   .arg(WholeBalls(blunder->PointsLost()));
        QVERIFY(WholeBalls(blunder->PointsLost()) >= BlunderBalls);
        QVERIFY2(second.data(Qt::AccessibleTextRole).toString().contains("; " + better), qPrintable(second.data(Qt::AccessibleTextRole).toString()));
        QCOMPARE(second.data(Qt::ToolTipRole).toString(), PlainToolTip(Row(moveRows[1]) + "\n" + better));

        // The picture: before the first move the best move's lead, then the move played's, from
        // the first player's side; the board's position, after both moves, marked.
        const TAnalysisChart& chart = *window.MoveDock->Chart;
        const std::vector<TChartPoint>& points = chart.Points();
        QCOMPARE(points.size(), std::size_t(3));
        QCOMPARE(points[0].Lead, std::optional<double>(ExpectedLead(start, best->Best)));
        QCOMPARE(points[1].Lead, std::optional<double>(ExpectedLead(start, best->Played)));
        QCOMPARE(points[2].Lead, std::optional<double>(ExpectedLead(afterBest, blunder->Played)));
        QCOMPARE(points[1].Grade, std::optional<TMoveGrade>(TMoveGrade::Best));
        QCOMPARE(points[2].Grade, std::optional<TMoveGrade>(TMoveGrade::Blunder));
        QVERIFY(*points[2].Lead >= *points[1].Lead + BlunderBalls);  // the second player's loss is the first's gain
        QCOMPARE(chart.Marked(), 2);

        // A click on a point lays its position.
        for (const auto& [point, position] : {std::pair{1, afterBest}, std::pair{0, start}, std::pair{2, afterBlunder}}) {
            QTest::mouseClick(window.MoveDock->Chart, Qt::LeftButton, {}, chart.PointPlace(point).toPoint());
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            QVERIFY(TCountPosition::Of(TBoardState::Of(game.Board)) == position);
            QCOMPARE(chart.Marked(), point);
        }
    }

private:
    // The analysis' budget in the tests: positions, not time.
    static TMasterLimits NodeBudget()
    {
        TMasterLimits limits;
        limits.Time = {};
        limits.Nodes = 200000;
        return limits;
    }
};

QTEST_MAIN(MoveDockTest)
#include "MoveDockTest.moc"
