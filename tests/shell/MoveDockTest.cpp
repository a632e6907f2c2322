// "Lépések", the list of moves beside the board: hidden by default, shown from "Nézet" (Ctrl+L),
// its switch kept in the settings; shown, it widens the window and the board keeps its scale
// (on a screen too narrow for both the window takes the screen's width and the board shrinks).
// Its lines follow the game, the screen reader reads them, and choosing one lays its position.
// The window runs offscreen, on a large screen and on the platform's own small one.
#include "AnalysisChart.h"
#include "BoardKeys.h"
#include "Main.h"
#include "PlainText.h"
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
        QVERIFY(EventsUntil([&] { return !View()->model()->index(0, 0).data(Qt::DecorationRole).isNull() && !window.Game.Analysis.Busy(); }));
        QVERIFY(window.Game.Analysis.Kept() > 0);

        window.ViewMenu->MoveListItem->trigger();
        QVERIFY(!item->isChecked());
        QVERIFY(!window.Game.Analysis.Busy());
        QCOMPARE(TShellFixture::Stored("ProgramOptions/ShowAnalysis").toInt(), 0);
        window.ViewMenu->MoveListItem->trigger();  // the list alone: no mark, no picture
        QVERIFY(window.MoveDock->isVisible());
        QVERIFY(window.MoveDock->Chart->isHidden());
        QVERIFY(View()->model()->index(0, 0).data(Qt::DecorationRole).isNull());
        QVERIFY(!View()->model()->index(0, 0).data(Qt::AccessibleTextRole).toString().contains(';'));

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
        QCoreApplication::processEvents();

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
        QVERIFY2(second.data(Qt::AccessibleTextRole).toString().endsWith("; " + better), qPrintable(second.data(Qt::AccessibleTextRole).toString()));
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
