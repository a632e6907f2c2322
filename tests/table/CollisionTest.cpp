// Contacts between balls: when two balls touch, which pair a pit's search picks, how a knock
// shares out the velocities, the chain of knocks through touching balls, and their messages.
//
// Tolerances: contact times come out of a quadratic solved in single precision (with wider
// arithmetic between the stores), so they are compared to 2e-6; the quoted figures themselves
// are given to five or six digits.
#include "SimulationFixture.h"

#include <cmath>

namespace {

// The pair the messages of the head-on example show: ball 0 runs right into ball 1 at rest.
TField HeadOn()
{
    return Pit({BallAt(-7.6f, 0, 2.89f, 0), BallAt(15, 0)});
}

TEST_F(SimulationTest, HeadOnTheMovingBallStopsAndTheOtherTakesItsSpeed)
{
    TField pit = HeadOn();
    const float time = pit.TouchingTime(1, &Log);
    EXPECT_NEAR(time, 0.8996444, 2e-6);
    EXPECT_EQ(pit.TouchingBall1, 0);
    EXPECT_EQ(pit.TouchingBall2, 1);

    for (TBall& ball : pit.Balls)
        ball.Advance(time, pit.Width, pit.Height);
    EXPECT_NEAR(pit.Balls[0].X, -5.0, 0.0001);
    EXPECT_EQ(pit.Balls[1].X, 15);  // at rest, it does not advance

    pit.Balls[0].Knock(pit.Balls[1]);
    EXPECT_EQ(pit.Balls[0].Speed, 0);
    EXPECT_NEAR(pit.Balls[1].Speed, 2.89, 1e-6);
    EXPECT_EQ(pit.Balls[1].Direction, 0);
}

// Everything the head-on tick logs, in order: the contact found, the sub-step up to it, the
// knock, and the rest of the tick, in which the balls move apart.
TEST_F(SimulationTest, TheHeadOnTickLogsEveryStepInOrder)
{
    TField pit = HeadOn();
    Tick(pit);

    const std::vector<std::string> expected = {
        "TouchingTime:0.89964",
        "\t0\t-7.600\t0.000\t2.890\t0",
        "\t1\t15.000\t0.000\t0.000\t0",
        "MovingTime:0.89964",
        "\t0\t-5.000\t0.000\t2.890\t0",
        "\t1\t15.000\t0.000\t0.000\t0",
        "Before first knocking:",
        "\t0\t-5.000\t0.000\t2.890\t0",
        "\t1\t15.000\t0.000\t0.000\t0",
        "After knocking:",
        "\t0\t-5.000\t0.000\t0.000\t0",
        "\t1\t15.000\t0.000\t2.890\t0",
        "MovingTime:0.10036",
        "\t0\t-5.000\t0.000\t0.000\t0",
        "\t1\t15.290\t0.000\t2.890\t0",
    };
    EXPECT_EQ(Log.Lines, expected);
    EXPECT_EQ(Log.OtherMessages, 0);
}

// A ball's line: a tab before each of index, X, Y, Speed (three decimals) and Direction in
// whole degrees, with the user's separator; nothing at all while "Ball" is off.
TEST_F(SimulationTest, ABallsLineShowsItsPlaceAndMotion)
{
    BallAt(-5, 0).Log(0, &Log);
    BallAt(26.99996f, -40, 0.7351768f, 2 * Pi / 3).Log(11, &Log);
    BallAt(0.0004f, -0.0004f, 5, -Pi).Log(3, &Log);
    Log.Separator = ",";
    BallAt(15.435f, 0, 2.89f, Pi).Log(1, &Log);
    Log.Separator = "";
    BallAt(15.435f, 0, 2.89f, Pi).Log(1, &Log);
    EXPECT_EQ(Log.Lines, (std::vector<std::string>{
                             "\t0\t-5.000\t0.000\t0.000\t0",
                             "\t11\t27.000\t-40.000\t0.735\t120",
                             "\t3\t0.000\t0.000\t5.000\t-180",
                             "\t1\t15,435\t0,000\t2,890\t180",
                             "\t1\t15.435\t0.000\t2.890\t180",
                         }));

    Log.BallOn = false;
    Log.Lines.clear();
    Log.SeparatorAsked = 0;
    Log.Lookups = 0;
    BallAt(1, 2, 3, 4).Log(0, &Log);
    EXPECT_TRUE(Log.Lines.empty());
    EXPECT_EQ(Log.SeparatorAsked, 0);
    EXPECT_EQ(Log.Lookups, 1);
}

// The time just before ball A (moving) and ball B touch, within the time step given.
TEST_F(SimulationTest, TouchingTimeIsJustBeforeTheContactWithinTheStep)
{
    struct PairCase {
        const char* Name;
        TBall A, B;
        float Dt;
        double Expected;
    };
    const PairCase cases[] = {
        {"apart and approaching", BallAt(-7.6f, 0, 2.89f, 0), BallAt(15, 0), 1, 0.8996444},
        {"both moving, meeting halfway", BallAt(-15, 0, 5, 0), BallAt(15, 0, 5, Pi), 2, 0.99999},
        {"moving away", BallAt(0, 0, 3, Pi), BallAt(25, 0), 1, 1},
        {"passing too far to the side", BallAt(0, 0, 5, 0), BallAt(30, 25), 1, 1},
        {"the contact lies beyond the step", BallAt(-30, 0, 2, 0), BallAt(15, 0), 1, 1},
        {"side by side with the same velocity", BallAt(0, 0, 4, 0.3f), BallAt(0, 20, 4, 0.3f), 1, 1},
        {"overlapping: when they would come apart", BallAt(0, 0, 3, 0), BallAt(10, 0), 20, 9.99999},
        {"overlapping: coming apart beyond the step", BallAt(0, 0, 3, 0), BallAt(10, 0), 1, 1},
        {"exactly touching and approaching: only the passing through counts", BallAt(0, 0, 4, 0), BallAt(20, 0), 20,
         9.99999},
        {"exactly touching and approaching, a short step", BallAt(0, 0, 4, 0), BallAt(20, 0), 1, 1},
        {"exactly touching and parting", BallAt(0, 0, 4, Pi), BallAt(20, 0), 1, 1},
    };
    for (const PairCase& c : cases) {
        EXPECT_NEAR(c.A.TouchingTime(c.Dt, c.B), c.Expected, 2e-6) << c.Name;
        EXPECT_NEAR(c.B.TouchingTime(c.Dt, c.A), c.Expected, 2e-6) << c.Name << ", seen from the other ball";
    }

    // A contact nearer than the margin gives a time below zero: the sub-step then moves the
    // balls back a hair's breadth.
    const TBall near = BallAt(0, 0, 1, 0);
    const TBall other = BallAt(std::nextafter(std::nextafter(20.0f, 21.0f), 21.0f), 0);
    const float time = near.TouchingTime(1, other);
    EXPECT_LT(time, 0);
    EXPECT_GT(time, -0.00001);
}

// Each pair is tried against the best time so far, and only a strictly earlier contact
// replaces it: the log shows the improvements in the order found.
TEST_F(SimulationTest, TheSearchKeepsTheEarliestContactInVisitingOrder)
{
    TField pit = Pit({BallAt(-25, 0, 10, 0), BallAt(3, 0), BallAt(0, 0), BallAt(10, 0)});
    EXPECT_NEAR(pit.TouchingTime(1, &Log), 0.49999, 2e-6);
    EXPECT_EQ(pit.TouchingBall1, 0);
    EXPECT_EQ(pit.TouchingBall2, 2);
    EXPECT_EQ(Log.Lines, (std::vector<std::string>{
                             "TouchingTime:0.79999",
                             "\t0\t-25.000\t0.000\t10.000\t0",
                             "\t1\t3.000\t0.000\t0.000\t0",
                             "TouchingTime:0.49999",
                             "\t0\t-25.000\t0.000\t10.000\t0",
                             "\t2\t0.000\t0.000\t0.000\t0",
                         }));

    // A moving ball is tried against a ball at rest of lower index, with the moving ball first.
    TField reversed = Pit({BallAt(15, 0), BallAt(-7.6f, 0, 2.89f, 0)});
    EXPECT_NEAR(reversed.TouchingTime(1, &Log), 0.8996444, 2e-6);
    EXPECT_EQ(reversed.TouchingBall1, 1);
    EXPECT_EQ(reversed.TouchingBall2, 0);

    // Fewer than two balls, or no contact: the whole step, and no pair.
    for (TField field : {Pit({}), Pit({BallAt(0, 0, 5, 0)}), Pit({BallAt(-20, 0, 1, Pi), BallAt(20, 0, 1, 0)})}) {
        field.TouchingBall1 = field.TouchingBall2 = 3;
        EXPECT_EQ(field.TouchingTime(0.75f, &Log), 0.75f);
        EXPECT_EQ(field.TouchingBall1, -1);
        EXPECT_EQ(field.TouchingBall2, -1);
    }
}

// Two pairs meeting at the same moment: the first pair in the visiting order is knocked, the
// other is found in the next sub-step a moment later and knocked then.
TEST_F(SimulationTest, OfTwoContactsAtTheSameMomentTheFirstPairWins)
{
    TField pit = Pit({BallAt(-25, -30, 5, 0), BallAt(-3, -30), BallAt(-25, 30, 5, 0), BallAt(-3, 30)});
    EXPECT_NEAR(pit.TouchingTime(1, &Log), 0.39999, 2e-6);
    EXPECT_EQ(pit.TouchingBall1, 0);
    EXPECT_EQ(pit.TouchingBall2, 1);

    Log.Lines.clear();
    pit.Step(1, &Log);
    std::vector<std::string> knocked;
    for (std::size_t i = 0; i + 2 < Log.Lines.size(); ++i)
        if (Log.Lines[i] == "Before first knocking:")
            knocked.push_back(Log.Lines[i + 1].substr(0, 3) + Log.Lines[i + 2].substr(0, 3));
    EXPECT_EQ(knocked, (std::vector<std::string>{"\t0\t\t1\t", "\t2\t\t3\t"}));
    const std::vector<std::string> moving = Log.LinesStartingWith("MovingTime:");
    ASSERT_EQ(moving.size(), 3u);
    EXPECT_EQ(moving[0], "MovingTime:0.39999");
    EXPECT_LT(std::abs(std::stod(moving[1].substr(11))), 0.0001);
    EXPECT_EQ(pit.Balls[1].Speed, 5);
    EXPECT_EQ(pit.Balls[3].Speed, 5);
}

// Equal masses: the parts along the line of centres are exchanged, the parts across it kept in
// size and mirrored.
TEST_F(SimulationTest, AKnockExchangesTheMotionAlongTheLineOfCentres)
{
    struct KnockCase {
        const char* Name;
        TBall A, B;
        float SpeedA, DirectionA, SpeedB, DirectionB;
    };
    const float c30 = 17.320508f;  // 20 cos 30°
    const KnockCase cases[] = {
        {"glancing, B below the line of motion", BallAt(0, 0, 1, 0), BallAt(c30, 10), 0.5f, 2 * Pi / 3, 0.866025f, Pi / 6},
        {"glancing, B above it", BallAt(0, 0, 1, 0), BallAt(c30, -10), 0.5f, -2 * Pi / 3, 0.866025f, -Pi / 6},
        {"head-on, both moving", BallAt(0, 0, 2, 0), BallAt(20, 0, 3, Pi), 3, Pi, 2, 0},
        // directions are not brought back into -pi .. pi
        {"the other ball runs into this one", BallAt(0, 0), BallAt(0, 20, 2, -Pi / 2), 2, 3 * Pi / 2, 0, 0},
        {"both at rest", BallAt(0, 0), BallAt(12, 16), 0, 0, 0, 0},
    };
    for (const KnockCase& c : cases) {
        TBall a = c.A, b = c.B;
        a.Knock(b);
        EXPECT_NEAR(a.Speed, c.SpeedA, 1e-6) << c.Name;
        EXPECT_NEAR(b.Speed, c.SpeedB, 1e-6) << c.Name;
        if (c.SpeedA > 0) {
            EXPECT_NEAR(a.Direction, c.DirectionA, 1e-6) << c.Name;
        }
        if (c.SpeedB > 0) {
            EXPECT_NEAR(b.Direction, c.DirectionB, 1e-6) << c.Name;
        }
        EXPECT_EQ(a.X, c.A.X) << c.Name;  // a knock moves nothing
        EXPECT_EQ(b.Y, c.B.Y) << c.Name;
    }
}

TEST_F(SimulationTest, BallsTwentyApartOrCloserTouch)
{
    struct TouchCase {
        float X1, Y1, X2, Y2;
        bool Touches;
    };
    const TouchCase cases[] = {
        {0, 0, 20, 0, true},  {0, 0, 12, 16, true},  {0, 0, 0, -20, true}, {0, 0, 19, 0, true},
        {3, 4, 3, 4, true},   {0, 0, std::nextafter(20.0f, 21.0f), 0, false},
        {0, 0, 12, 16.001f, false}, {-30, 0, 30, 0, false},
    };
    for (const TouchCase& c : cases) {
        EXPECT_EQ(BallAt(c.X1, c.Y1).Touches(BallAt(c.X2, c.Y2)), c.Touches) << c.X2 << "," << c.Y2;
        EXPECT_EQ(BallAt(c.X2, c.Y2).Touches(BallAt(c.X1, c.Y1)), c.Touches) << c.X2 << "," << c.Y2;
    }
}

// A ball runs into the first of a row of two touching balls: the knock passes through the row
// at once, and the far ball moves on with the speed.
TEST_F(SimulationTest, AKnockPassesThroughARowOfTouchingBalls)
{
    TField pit = Pit({BallAt(-27, 0, 4, 0), BallAt(-5, 0), BallAt(15, 0)});
    const float time = pit.TouchingTime(1, &Log);
    EXPECT_NEAR(time, 0.49999, 2e-6);
    EXPECT_EQ(pit.TouchingBall1, 0);
    EXPECT_EQ(pit.TouchingBall2, 1);
    for (TBall& ball : pit.Balls)
        ball.Advance(time, pit.Width, pit.Height);

    Log.Lines.clear();
    pit.Knocking(&Log);
    EXPECT_EQ(Log.Lines, (std::vector<std::string>{
                             "Before first knocking:",
                             "\t0\t-25.000\t0.000\t4.000\t0",
                             "\t1\t-5.000\t0.000\t0.000\t0",
                             "After knocking:",
                             "\t0\t-25.000\t0.000\t0.000\t0",
                             "\t1\t-5.000\t0.000\t4.000\t0",
                             "  Before touching knocking:",
                             "\t1\t-5.000\t0.000\t4.000\t0",
                             "\t2\t15.000\t0.000\t0.000\t0",
                             "  After touching knocking:",
                             "\t1\t-5.000\t0.000\t0.000\t0",
                             "\t2\t15.000\t0.000\t4.000\t0",
                         }));
    EXPECT_EQ(pit.Balls[0].Speed, 0);
    EXPECT_EQ(pit.Balls[1].Speed, 0);
    EXPECT_NEAR(pit.Balls[2].Speed, 4, 1e-6);
    EXPECT_NEAR(pit.Balls[2].Direction, 0, 1e-6);
}

// The chain in detail: a ball touching two knocked balls is knocked once, by the one knocked
// first; balls at rest knock too (and stay at rest); and a ball of lower index drawn in by a
// later knock is reached in a further pass.
TEST_F(SimulationTest, TheChainKnocksEachTouchingBallOnceInListOrder)
{
    // The list is [1, 0]; ball 5 touches both.
    TField pit = Pit({BallAt(0, 0), BallAt(20, 0, 2, Pi), BallAt(-25, -35), BallAt(25, -35), BallAt(-25, 35),
                      BallAt(10, 15)});
    pit.TouchingBall1 = 1;
    pit.TouchingBall2 = 0;
    pit.Knocking(&Log);
    const std::vector<std::string> touching = Log.LinesStartingWith("  Before touching knocking:");
    ASSERT_EQ(touching.size(), 1u);
    const auto at = std::find(Log.Lines.begin(), Log.Lines.end(), "  Before touching knocking:");
    EXPECT_EQ(at[1].substr(0, 3), "\t1\t");
    EXPECT_EQ(at[2].substr(0, 3), "\t5\t");
    EXPECT_EQ(pit.Balls[0].Speed, 2);
    EXPECT_NEAR(pit.Balls[0].Direction, Pi, 1e-6);
    EXPECT_EQ(pit.Balls[1].Speed, 0);
    EXPECT_EQ(pit.Balls[5].Speed, 0);

    // Ball 1 knocks 2, which knocks 3 in the same pass; ball 0 touches only 3 and is reached in
    // the next pass.
    Log.Lines.clear();
    TField row = Pit({BallAt(40, 0), BallAt(-20, 0, 3, 0), BallAt(0, 0), BallAt(20, 0)}, 200, 100);
    row.TouchingBall1 = 1;
    row.TouchingBall2 = 2;
    row.Knocking(&Log);
    std::vector<std::string> pairs;
    for (std::size_t i = 0; i + 2 < Log.Lines.size(); ++i)
        if (Log.Lines[i] == "  Before touching knocking:")
            pairs.push_back(Log.Lines[i + 1].substr(0, 3) + Log.Lines[i + 2].substr(0, 3));
    EXPECT_EQ(pairs, (std::vector<std::string>{"\t2\t\t3\t", "\t3\t\t0\t"}));
    EXPECT_NEAR(row.Balls[0].Speed, 3, 1e-6);
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(row.Balls[i].Speed, 0) << "ball " << i;
}

// Without a pair from the search (or with one that no longer fits the field) a knock does
// nothing, rather than reach past the balls.
TEST_F(SimulationTest, KnockingWithoutAPairDoesNothing)
{
    TField pit = HeadOn();
    EXPECT_EQ(pit.TouchingTime(0.5f, &Log), 0.5f);  // no contact within half a tick
    Log.Lines.clear();
    pit.Knocking(&Log);
    pit.TouchingBall1 = 0;
    pit.TouchingBall2 = 2;
    pit.Knocking(&Log);
    EXPECT_TRUE(Log.Lines.empty());
    EXPECT_EQ(pit.Balls[0].Speed, 2.89f);
    EXPECT_EQ(pit.Balls[1].Speed, 0);
}

} // namespace
