// The board picture's hollows hold the balls: the window's fields lie where the picture
// generator carved their hollows (Hollows.h, from which tools/datagen draws data/'s pictures, as
// tests/data/regenerates.sh checks), and every ball of whole games, drawn as the window draws
// it, lies inside its field's hollow. The window runs offscreen.
#include "Drawing.h"
#include "Hollows.h"
#include "Main.h"
#include "PaintBox.h"
#include "Play.h"
#include "ShellFixture.h"

#include <QTest>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace {

// A pit of the player to move that holds balls, chosen at random.
int RandomPit(const TMirvelTable& board)
{
    std::vector<int> pits;
    for (int pit = FirstPit(board.PlayerToMove); pit <= LastPit(board.PlayerToMove); ++pit)
        if (board.Pits[pit].Count() > 0)
            pits.push_back(pit);
    return pits[RandomBelow(static_cast<int>(pits.size()))];
}

} // namespace

class HollowsTest : public QObject, TWindowUnderTest {
    Q_OBJECT

    std::unique_ptr<TShellFixture> Fixture;

    // The designed places of the window's paint boxes, by field.
    std::array<QRect, FieldCount> Places;

    // Every ball of every field drawn as the window draws it, at the place of its box: its
    // picture's square, whose inscribed disc the window shows, lies inside the field's hollow
    // at least HollowClearance from its rim. Counts the balls looked at.
    void LookAt(const TMirvelTable& board, long long& balls, double& nearest) const
    {
        for (int field = 0; field < FieldCount; ++field) {
            const TField& shown = board.Field(field);
            const THollow hollow = HollowOf(field);
            for (const TBall& ball : shown.Balls) {
                const TBallSpot spot = SpotOf(ball, shown.Width, shown.Height, Places[field].topLeft());
                const double radius = (spot.Right - spot.Left) / 2.0;
                const double x = Places[field].left() + spot.Left + radius;
                const double y = Places[field].top() + spot.Top + radius;
                nearest = std::min(nearest, -hollow.Distance(x, y) - radius);
                if (!hollow.Holds(x, y, radius, HollowClearance))
                    QFAIL(qPrintable(QStringLiteral("a ball of field %1 at %2, %3 (drawn at %4, %5) lies %6 from the rim")
                                         .arg(field).arg(ball.X).arg(ball.Y).arg(x).arg(y)
                                         .arg(-hollow.Distance(x, y) - radius)));
                ++balls;
            }
        }
    }

private slots:
    void initTestCase()
    {
        Fixture = std::make_unique<TShellFixture>();
        NewWindow(Fixture->Store);
        for (int field = 0; field < FieldCount; ++field)
            Places[field] = Window->Screen->Boxes.Field(field)->Designed;
        Window.reset();
    }
    void cleanupTestCase() { Fixture.reset(); }

    // The window's form puts each field's paint box where the board picture's hollow of that
    // field lies.
    void theFieldsLieOverTheirHollows()
    {
        for (int field = 0; field < FieldCount; ++field) {
            const TFieldPlace& carved = FieldPlaces[field];
            QCOMPARE(Places[field], QRect(carved.Left, carved.Top, carved.Width, carved.Height));
        }
    }

    // A whole game at 6 balls a pit, whose stores fill, and the first moves at 20, whose pits
    // are crowded from the start (a whole game there takes some 2000 moves): between players
    // who choose at random, every ball of every field after each drop and each tick of its
    // animation.
    void everyBallLiesInItsHollow_data()
    {
        QTest::addColumn<int>("pieces");
        QTest::addColumn<int>("moves");
        QTest::addColumn<int>("crowdedPit");    // balls one pit at least comes to hold
        QTest::addColumn<int>("crowdedStore");  // and one store
        QTest::newRow("6 a pit, a whole game") << 6 << 100000 << 15 << 23;
        QTest::newRow("20 a pit, 300 moves") << 20 << 300 << 40 << 10;
    }
    void everyBallLiesInItsHollow()
    {
        QFETCH(int, pieces);
        QFETCH(int, moves);
        QFETCH(int, crowdedPit);
        QFETCH(int, crowdedStore);
        SeedRandom(32);
        TGivenSettings settings;
        settings.Values.ComputerPlayerIndex = -1;
        TMirvelTable board;
        TGameHistory history;
        // A field keeps the size of its box in the window.
        for (int field = 0; field < FieldCount; ++field) {
            board.Field(field).Width = Places[field].width();
            board.Field(field).Height = Places[field].height();
        }
        board.NewGame(pieces);

        long long balls = 0;
        double nearest = 1e9;
        int mostInPit = 0, mostInStore = 0;
        TPlay play(board);
        LookAt(board, balls, nearest);
        for (int move = 0; move < moves && !board.IsGameOver(); ++move) {
            play.Start(PlayHumanMove(board, history, settings, RandomPit(board)));
            while (play.Running()) {
                LookAt(board, balls, nearest);  // a ball has just been dropped
                while (play.Tick() == TPlay::TTick::Rolling)
                    LookAt(board, balls, nearest);
            }
            LookAt(board, balls, nearest);
            if (QTest::currentTestFailed())
                return;
            for (const TField& pit : board.Pits)
                mostInPit = std::max(mostInPit, pit.Count());
            mostInStore = std::max({mostInStore, board.Stores[0].Count(), board.Stores[1].Count()});
        }
        QVERIFY(moves < 100000 || board.IsGameOver());
        qInfo("%lld balls looked at, the nearest %.2f from its rim; a pit of %d, a store of %d at most", balls, nearest,
              mostInPit, mostInStore);
        QVERIFY(mostInPit >= crowdedPit);
        QVERIFY(mostInStore >= crowdedStore);
    }
};

QTEST_MAIN(HollowsTest)
#include "HollowsTest.moc"
