// Where a ball lands in a field, and the random numbers behind it.
#include "Fakes.h"

#include <algorithm>
#include <iterator>

#include <cmath>
#include <deque>

namespace {

// Replaces the generator by a script of draws; counts every draw.
struct ScriptedRandom {
    std::deque<std::uint32_t> Script;
    int Draws = 0;
    // The lambda keeps a pointer to this object, so the object must stay at its address until the
    // destructor hands ReplaceRandom an empty function.
    explicit ScriptedRandom(std::initializer_list<std::uint32_t> script) : Script(script)
    {
        ReplaceRandom([this] {
            ++Draws;
            // A script that has run out yields 0 and the draw still counts, so an empty script
            // means zeros throughout. The literal is unsigned to give both returns of the lambda
            // the same type.
            if (Script.empty())
                return 0u;
            const std::uint32_t value = Script.front();
            Script.pop_front();
            return value;
        });
    }
    ~ScriptedRandom() { ReplaceRandom({}); }
};

TBall BallAt(float x, float y)
{
    TBall ball;
    ball.X = x;
    ball.Y = y;
    return ball;
}

TEST_F(TableTest, RandomBelowStaysBelowItsBound)
{
    // No number lies below a bound of 0; the answer is then 0, the same as for a bound of 1.
    EXPECT_EQ(RandomBelow(0), 0);
    EXPECT_EQ(RandomBelow(1), 0);
    int seen[5] = {};
    for (int i = 0; i < 1000; ++i) {
        const int r = RandomBelow(5);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 5);
        ++seen[r];
    }
    // The standard deviation of each count is about 12.6, so 150 lies some four deviations below
    // the mean.
    for (int count : seen)
        EXPECT_GT(count, 150);  // uniform: about 200 each
}

TEST_F(TableTest, SeedingReplaysTheSameDraws)
{
    SeedRandom(99);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i)
        first.push_back(RandomBelow(1000));
    SeedRandom(99);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(RandomBelow(1000), first[i]);
}

TEST_F(TableTest, OverlapMeansCentresCloserThanTwenty)
{
    struct Case {
        float X1, Y1, X2, Y2;
        bool Overlaps;
    };
    // Touching is not overlapping: (12, 16) is exactly 20 away, as 144 + 256 = 400, while (12,
    // 15.99) gives about 399.7 and overlaps.
    const Case cases[] = {
        {0, 0, 20, 0, false},       {0, 0, 19.99f, 0, true},  {0, 0, 12, 16, false},
        {0, 0, 12, 15.99f, true},   {-5, 3, -5, 3, true},     {0, 0, 0, -20, false},
        {100, 100, -100, -100, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BallAt(c.X1, c.Y1).Overlaps(BallAt(c.X2, c.Y2)), c.Overlaps) << c.X2 << "," << c.Y2;
        EXPECT_EQ(BallAt(c.X2, c.Y2).Overlaps(BallAt(c.X1, c.Y1)), c.Overlaps);
    }
}

TEST_F(TableTest, ABallInAnEmptyPitGetsAWholePixelSpotAndARandomMotion)
{
    // Each extreme starts beyond any spot the pit offers, so the first ball replaces all four.
    int minX = 1000, maxX = -1000, minY = 1000, maxY = -1000;
    for (int i = 0; i < 3000; ++i) {
        TField pit;
        pit.Width = 74;
        pit.Height = 100;
        pit.AddNewBall();
        const TBall& ball = pit.Ball(0);
        ASSERT_EQ(ball.X, std::floor(ball.X));
        ASSERT_EQ(ball.Y, std::floor(ball.Y));
        minX = std::min(minX, int(ball.X));
        maxX = std::max(maxX, int(ball.X));
        minY = std::min(minY, int(ball.Y));
        maxY = std::max(maxY, int(ball.Y));
        ASSERT_TRUE(ball.Speed == 2 || ball.Speed == 3 || ball.Speed == 4 || ball.Speed == 5 || ball.Speed == 6);
        // Direction is in radians. Half the degrees must be nearly whole, so directions come in
        // steps of two degrees, 358 the largest; the tolerance absorbs float rounding.
        const double degrees = ball.Direction * 180 / 3.141592653589793;
        ASSERT_NEAR(degrees / 2, std::round(degrees / 2), 1e-4);
        ASSERT_GE(degrees, 0);
        ASSERT_LT(degrees, 359);
        ASSERT_GE(ball.ImageIndex, 0);
        ASSERT_LT(ball.ImageIndex, 4);
        ASSERT_TRUE(pit.SimulationEnabled);
    }
    // A side offers its length less 20 whole spots, from minus half of that up to one below plus
    // half: 74 gives 54 spots, -27 to 26, and 100 gives 80, -40 to 39.
    EXPECT_EQ(minX, -27);
    EXPECT_EQ(maxX, 26);
    EXPECT_EQ(minY, -40);
    EXPECT_EQ(maxY, 39);
}

TEST_F(TableTest, AStoreSpansItsOwnSize)
{
    int minX = 1000, maxX = -1000, minY = 1000, maxY = -1000;
    // The longer side has 220 - 20 = 200 spots, so 5000 tries make missing either end very
    // unlikely.
    for (int i = 0; i < 5000; ++i) {
        TBall ball;
        ball.Reposition(80, 220);
        minX = std::min(minX, int(ball.X));
        maxX = std::max(maxX, int(ball.X));
        minY = std::min(minY, int(ball.Y));
        maxY = std::max(maxY, int(ball.Y));
    }
    EXPECT_EQ(minX, -30);
    EXPECT_EQ(maxX, 29);
    EXPECT_EQ(minY, -100);
    EXPECT_EQ(maxY, 99);
}

TEST_F(TableTest, PlacementTriesAgainUntilTheSpotIsFree)
{
    TField pit;
    pit.Width = 74;
    pit.Height = 100;
    // Put straight into Balls, this ball skips the placement of AddBall and stays at the centre.
    pit.Balls.push_back(BallAt(0, 0));
    const TBall ball = BallAt(0, 0);
    // Speed 2, direction 0, then the spot (0, 0) twice, then (-27, -40), which is free:
    // X = draw % 54 - 27, Y = draw % 80 - 40.
    ScriptedRandom random{0, 0, 27, 40, 27, 40, 0, 0, 27, 40};
    pit.AddBall(ball);
    // Two draws for the motion and two for each of three spots. The script's last pair stays
    // unused: a needless further try would take it, count 10 draws and land on the centre again.
    EXPECT_EQ(random.Draws, 8);
    ASSERT_EQ(pit.Count(), 2);
    EXPECT_EQ(pit.Ball(1).X, -27);
    EXPECT_EQ(pit.Ball(1).Y, -40);
    EXPECT_EQ(pit.Ball(1).Speed, 2);
    EXPECT_TRUE(pit.SimulationEnabled);
}

TEST_F(TableTest, PlacementGivesUpAfterThirtyOneChecks)
{
    // A field 40 x 40 offers only spots within 10 pixels of the centre: every one overlaps the
    // ball lying there.
    TField field;
    field.Width = 40;
    field.Height = 40;
    TBall resting = BallAt(0, 0);
    field.Balls.push_back(resting);
    // The lying ball gets a speed so that the zero expected below proves that giving up stops the
    // balls already there too.
    field.Balls[0].Speed = 3;
    TBall ball;
    ball.ImageIndex = 2;
    // With zeros for every draw each try lands on (-10, -10), about 14.1 from the centre and so
    // always overlapping. Both balls are built before this line, which keeps anything their
    // construction draws out of the count.
    ScriptedRandom random{};
    field.AddBall(ball);

    // The drop's four draws, then two for each of the 31 repositionings.
    EXPECT_EQ(random.Draws, 4 + 31 * 2);
    ASSERT_EQ(field.Count(), 2);
    EXPECT_EQ(field.Ball(1).ImageIndex, 2);
    EXPECT_FALSE(field.SimulationEnabled);
    EXPECT_EQ(field.Ball(0).Speed, 0);
    EXPECT_EQ(field.Ball(1).Speed, 0);
}

TEST_F(TableTest, AFieldSwitchedOffTakesBallsAtRest)
{
    TField pit;
    pit.Width = 74;
    pit.Height = 100;
    pit.SimulationEnabled = false;
    pit.AddNewBall();
    EXPECT_EQ(pit.Ball(0).Speed, 0);
    EXPECT_FALSE(pit.SimulationEnabled);
    // Clear empties the field and also switches the simulation back on, so the next ball is the
    // field's first and moves again.
    pit.Clear();
    EXPECT_TRUE(pit.SimulationEnabled);
    pit.AddNewBall();
    EXPECT_GT(pit.Ball(0).Speed, 0);
}

TEST_F(TableTest, ANewBallTakesOneOfTheWindowsPictures)
{
    bool seen[BallColourCount] = {};
    for (int i = 0; i < 200; ++i) {
        const TBall ball;
        ASSERT_GE(ball.ImageIndex, 0);
        ASSERT_LT(ball.ImageIndex, BallColourCount);
        seen[ball.ImageIndex] = true;
        EXPECT_EQ(ball.X, 0);
        EXPECT_EQ(ball.Speed, 0);
    }
    EXPECT_TRUE(std::all_of(std::begin(seen), std::end(seen), [](bool picture) { return picture; }));
}

} // namespace
