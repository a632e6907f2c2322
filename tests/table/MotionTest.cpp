// How the balls of a pit move through the ticks of an animation: walls, slope, friction,
// rest, the sub-step budget, and the board's tick.
//
// Tolerances: the figures are those of single-precision storage with wider arithmetic between
// the stores; where the last digit of a quoted figure could depend on that choice, the
// comparison allows half a unit of it.
#include "Play.h"
#include "SimulationFixture.h"

#include <cmath>

namespace {

// A ball at the centre of a pit rolls right, up the slope beyond |x| = 12, slows down, turns
// back in tick 5 and rolls toward the centre; the board's tick moves it and StopAll ends it.
TEST_F(SimulationTest, ASingleBallRollsUpTheSlopeAndBack)
{
    TMirvelTable board;
    FakeWindow window;
    board.BindControls(window.Controls());
    board.Pits[3].Balls = {BallAt(0, 0, 6, 0)};
    const TBall& ball = board.Pits[3].Balls[0];

    struct Expected {
        float X, Speed;
    };
    const Expected ticks[] = {{6, 5.1f}, {11.1f, 4.335f}, {15.435f, 2.582f}, {18.017f, 0.735f}, {18.752f, 0.921f}};
    for (int tick = 0; tick < 5; ++tick) {
        board.SimulateStep(1);
        EXPECT_NEAR(ball.X, ticks[tick].X, 0.0005) << "tick " << tick + 1;
        EXPECT_NEAR(ball.Speed, ticks[tick].Speed, 0.0005) << "tick " << tick + 1;
        EXPECT_NEAR(ball.Y, 0, 1e-6);
    }
    EXPECT_NEAR(ball.Direction, Pi, 1e-6);  // turned round in tick 5

    for (int tick = 6; tick <= 19; ++tick)
        board.SimulateStep(1);
    EXPECT_LT(ball.X, 0);  // back past the centre
    EXPECT_NEAR(ball.Speed, 0.506, 0.0005);
    EXPECT_NEAR(ball.Y, 0, 1e-5);

    board.StopAll();
    EXPECT_EQ(ball.Speed, 0);
    EXPECT_NEAR(ball.Direction, Pi, 1e-6);  // stopping keeps the direction
}

// At speed 2 the ball only just reaches the slope: the push there turns its velocity round
// and what is left of it is below the rest threshold.
TEST_F(SimulationTest, ASlowBallComesToRestWhereTheSlopeTurnsIt)
{
    TField pit = Pit({BallAt(0, 0, 2, 0)});
    for (int tick = 1; tick <= 14; ++tick)
        Tick(pit);
    EXPECT_NEAR(pit.Balls[0].X, 11.963, 0.0005);
    EXPECT_NEAR(pit.Balls[0].Speed, 0.206, 0.0005);

    Tick(pit);
    EXPECT_NEAR(pit.Balls[0].X, 12.169, 0.0005);
    EXPECT_EQ(pit.Balls[0].Speed, 0);
    EXPECT_NEAR(pit.Balls[0].Direction, Pi, 1e-6);

    // At rest it stays: neither the step nor the slope moves it.
    const float x = pit.Balls[0].X;
    for (int tick = 16; tick <= 19; ++tick)
        Tick(pit);
    EXPECT_EQ(pit.Balls[0].X, x);
    EXPECT_EQ(pit.Balls[0].PrevX, x);
}

// The walls hold the centre 10 pixels inside the field, x first, the upper bound before the
// lower; the velocity is left alone.
TEST_F(SimulationTest, TheWallsHoldTheCentreTenPixelsInside)
{
    struct WallCase {
        const char* Name;
        int Width, Height;
        float X, Y, Speed, Direction;
        float EndX, EndY;
    };
    const WallCase cases[] = {
        {"right wall", 74, 100, 26, 0, 5, 0, 27, 0},
        {"left wall", 74, 100, -26, 3, 5, Pi, -27, 3},
        {"bottom wall", 74, 100, 1, 38, 4, Pi / 2, 1, 40},
        {"top wall", 74, 100, -2, -39, 4, -Pi / 2, -2, -40},
        {"a 10 pixels wide field, moving right", 10, 100, 0, 0, 3, 0, 5, 0},
        {"a 10 pixels wide field, moving left", 10, 100, 0, 0, 3, Pi, 5, 0},
        {"a 10 pixels wide field, far out", 10, 100, -50, 0, 1, Pi / 2, 5, 1},
    };
    for (const WallCase& c : cases) {
        TBall ball = BallAt(c.X, c.Y, c.Speed, c.Direction);
        ball.Advance(1, c.Width, c.Height);
        EXPECT_NEAR(ball.X, c.EndX, 1e-5) << c.Name;  // cos(pi / 2) is not quite 0 in floats
        EXPECT_NEAR(ball.Y, c.EndY, 1e-5) << c.Name;
        EXPECT_EQ(ball.Speed, c.Speed) << c.Name;
        EXPECT_EQ(ball.Direction, c.Direction) << c.Name;
    }

    // Held at the wall means exactly at it.
    TBall right = BallAt(26, 0, 5, 0);
    right.Advance(1, 74, 100);
    EXPECT_EQ(right.X, 27);

    // A ball at rest is not held: nothing moves it at all.
    TBall still = BallAt(-50, 0);
    still.Advance(1, 10, 100);
    EXPECT_EQ(still.X, -50);
}

// Three moving balls each run into a ball at rest, one after the other within one tick: the
// fourth sub-step uses up the budget, so the pit is stopped and switched off.
TEST_F(SimulationTest, AFourthSubStepStopsThePitAndSwitchesItOff)
{
    TField pit = Pit({BallAt(-25, -30, 5, 0), BallAt(-3, -30), BallAt(-25, 0, 5, 0), BallAt(-2, 0),
                      BallAt(-25, 30, 5, 0), BallAt(-1, 30)});
    Tick(pit);

    EXPECT_EQ(Log.LinesStartingWith("MovingTime:"),
              (std::vector<std::string>{"MovingTime:0.39999", "MovingTime:0.2", "MovingTime:0.2", "MovingTime:0.20001"}));
    EXPECT_EQ(Log.LinesStartingWith("Before first knocking:").size(), 3u);
    EXPECT_FALSE(pit.SimulationEnabled);
    const float endX[] = {-23, 0, -22, 0, -21, 0};
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(pit.Balls[i].X, endX[i], 0.0001) << "ball " << i;
        EXPECT_EQ(pit.Balls[i].Speed, 0) << "ball " << i;
    }

    // Switched off, the pit only records where its balls are: even a ball given a speed stays,
    // and nothing is logged.
    pit.Balls[1].Speed = 3;
    Log.Lines.clear();
    pit.Balls[1].PrevX = 99;
    Tick(pit);
    EXPECT_NEAR(pit.Balls[1].X, 0, 0.0001);
    EXPECT_EQ(pit.Balls[1].PrevX, pit.Balls[1].X);
    EXPECT_EQ(pit.Balls[1].Speed, 3);
    EXPECT_TRUE(Log.Lines.empty());
}

TEST_F(SimulationTest, TwoContactsInATickEndItNormally)
{
    TField pit = Pit({BallAt(-25, -30, 5, 0), BallAt(-3, -30), BallAt(-25, 0, 5, 0), BallAt(-2, 0)});
    pit.Step(1, &Log);

    EXPECT_EQ(Log.LinesStartingWith("MovingTime:"),
              (std::vector<std::string>{"MovingTime:0.39999", "MovingTime:0.2", "MovingTime:0.40001"}));
    EXPECT_TRUE(pit.SimulationEnabled);
    EXPECT_EQ(pit.Balls[0].Speed, 0);
    EXPECT_EQ(pit.Balls[1].Speed, 5);
    EXPECT_EQ(pit.Balls[2].Speed, 0);
    EXPECT_EQ(pit.Balls[3].Speed, 5);
    EXPECT_NEAR(pit.Balls[1].X, 0, 0.0001);
    EXPECT_NEAR(pit.Balls[3].X, 0, 0.0001);
}

// A ball starting inside another is never stopped by it: the only contact ahead is the moment
// they would come apart, which lies beyond every tick. The overlap is reported each tick.
TEST_F(SimulationTest, OverlappingBallsPassThroughEachOtherAndAreReported)
{
    TField pit = Pit({BallAt(0, 0, 3, 0), BallAt(10, 0)});
    for (int tick = 1; tick <= 19; ++tick) {
        Log.Lines.clear();
        Tick(pit);
        EXPECT_EQ(Log.LinesStartingWith("****** OVERLAP "), std::vector<std::string>{"****** OVERLAP 0, 1"})
            << "tick " << tick;
        EXPECT_TRUE(Log.LinesStartingWith("TouchingTime:").empty()) << "tick " << tick;
        if (tick == 6) {
            EXPECT_GT(pit.Balls[0].Speed, 0);
        }
        if (tick == 7) {
            EXPECT_EQ(pit.Balls[0].Speed, 0);
            EXPECT_NEAR(pit.Balls[0].X, 13.186, 0.0005);
        }
    }
    EXPECT_NEAR(pit.Balls[0].X, 13.186, 0.0005);
    EXPECT_EQ(pit.Balls[1].X, 10);
    EXPECT_EQ(pit.Balls[1].Speed, 0);
}

// Without a host (or with "Ball" off) the simulation gives the very same numbers, composes no
// message and never asks for the decimal separator.
TEST_F(SimulationTest, LoggingOffChangesNothingButTheLog)
{
    auto crowded = [] {
        return Pit({BallAt(-25, -30, 5, 0), BallAt(-3, -30), BallAt(-25, 0, 5, 0), BallAt(-2, 0), BallAt(-25, 30, 5, 0),
                    BallAt(-1, 30), BallAt(0, 0, 1, 2)});
    };
    TField logged = crowded();
    for (int tick = 0; tick < 3; ++tick)
        Tick(logged);
    ASSERT_FALSE(Log.Lines.empty());

    MessageHost off;
    off.BallOn = false;
    TField quiet = crowded();
    for (int tick = 0; tick < 3; ++tick)
        Tick(quiet, &off);
    EXPECT_TRUE(off.Lines.empty());
    EXPECT_EQ(off.SeparatorAsked, 0);
    EXPECT_GT(off.Lookups, 0);  // the category is still asked for, message by message
    for (int i = 0; i < quiet.Count(); ++i) {
        EXPECT_EQ(quiet.Balls[i].X, logged.Balls[i].X);
        EXPECT_EQ(quiet.Balls[i].Y, logged.Balls[i].Y);
        EXPECT_EQ(quiet.Balls[i].Speed, logged.Balls[i].Speed);
    }
}

// The board steps its twelve pits and nothing else; StopAll brings the pits to rest and
// leaves the stores and every pit's switch as they are.
TEST_F(SimulationTest, TheBoardMovesAndStopsThePitsOnly)
{
    TMirvelTable board;
    FakeWindow window;
    board.BindControls(window.Controls());
    board.Log = &Log;
    for (int p = 0; p < 12; ++p)
        board.Pits[p].Balls = {BallAt(0, 0, 2 + p % 3, 0.5f * p)};
    board.Pits[4].SimulationEnabled = false;
    board.Stores[0].Balls = {BallAt(5, 6, 4, 1)};
    board.Stores[1].Balls = {BallAt(-5, -6, 3, 2)};

    board.SimulateStep(1);
    for (int p = 0; p < 12; ++p) {
        const TBall& ball = board.Pits[p].Balls[0];
        EXPECT_EQ(ball.PrevX, 0) << "pit " << p;
        EXPECT_EQ(ball.X != 0 || ball.Y != 0, p != 4) << "pit " << p;
    }
    EXPECT_EQ(board.Stores[0].Balls[0].X, 5);
    EXPECT_EQ(board.Stores[1].Balls[0].Speed, 3);

    board.StopAll();
    for (int p = 0; p < 12; ++p) {
        EXPECT_EQ(board.Pits[p].Balls[0].Speed, 0) << "pit " << p;
        EXPECT_EQ(board.Pits[p].SimulationEnabled, p != 4) << "pit " << p;
    }
    EXPECT_EQ(board.Stores[0].Balls[0].Speed, 4);
    EXPECT_EQ(board.Stores[1].Balls[0].Speed, 3);
    EXPECT_TRUE(board.Stores[0].SimulationEnabled);
}

// A whole game's drops animated as the window runs them (TPlay: 19 ticks and a stop per ball).
// Balls stay inside their pits and every one is at rest when a drop's animation ends.
TEST_F(SimulationTest, AnimatedMovesKeepEveryBallInsideItsPit)
{
    TMirvelTable board;
    FakeWindow window;
    board.BindControls(window.Controls());
    board.Log = &Log;
    board.NewGame(6);

    Log.BallOn = false;
    TGivenSettings humans = TwoHumans();  // each flow is one move
    TGameHistory history;
    TPlay play(board);
    int drops = 0;

    for (int move = 0; move < 40 && !board.IsGameOver(); ++move) {
        const int first = FirstPit(board.PlayerToMove);
        int pit = first;
        while (board.Pits[pit].Count() == 0)
            ++pit;
        play.Start(PlayHumanMove(board, history, humans, pit));
        while (play.Running()) {
            ASSERT_EQ(play.Waiting().Kind, TWait::TKind::Ball);
            ++drops;
            while (play.Tick() == TPlay::TTick::Rolling) {
            }
        }
        for (const TField& field : board.Pits)
            for (const TBall& ball : field.Balls) {
                ASSERT_LE(std::abs(ball.X), 27);
                ASSERT_LE(std::abs(ball.Y), 40);
                ASSERT_EQ(ball.Speed, 0);
            }
    }
    EXPECT_GT(drops, 40);
}

} // namespace
