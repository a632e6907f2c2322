// A move's grade by the balls it lost, at the thresholds' edges; its rating from the values of
// its position; and the store difference a game is expected to end with, from player 0's side.
#include "Evaluation.h"
#include "MoveRating.h"

#include <gtest/gtest.h>

namespace {

TEST(MoveRatingTest, TheGradeIsByTheBallsLost)
{
    const struct {
        int Points;
        TMoveGrade Grade;
    } cases[] = {
        {0, TMoveGrade::Best},
        {BallValue - 1, TMoveGrade::Best},
        {BallValue, TMoveGrade::Inaccuracy},
        {3 * BallValue - 1, TMoveGrade::Inaccuracy},
        {3 * BallValue, TMoveGrade::Mistake},
        {6 * BallValue - 1, TMoveGrade::Mistake},
        {6 * BallValue, TMoveGrade::Blunder},
        {40 * BallValue, TMoveGrade::Blunder},
    };
    for (const auto& each : cases)
        EXPECT_EQ(GradeOf(each.Points), each.Grade) << each.Points << " points";
}

TEST(MoveRatingTest, AMoveIsSetAgainstTheBestOne)
{
    TRatedMoves rated;
    rated.Moves = {{6, 1 * BallValue}, {8, 5 * BallValue}, {9, 5 * BallValue}, {11, -4 * BallValue}};
    rated.Best = 9;
    rated.Exact = true;
    const std::optional<TMoveRating> worst = RatingOfMove(rated, 11);
    ASSERT_TRUE(worst);
    EXPECT_EQ(worst->Played, -4 * BallValue);
    EXPECT_EQ(worst->Best, 5 * BallValue);
    EXPECT_EQ(worst->BestPit, 9);  // the search's own among equal values
    EXPECT_EQ(worst->PointsLost(), 9 * BallValue);
    EXPECT_EQ(worst->Grade, TMoveGrade::Blunder);
    EXPECT_TRUE(worst->Exact);
    EXPECT_EQ(RatingOfMove(rated, 8)->Grade, TMoveGrade::Best);
    EXPECT_EQ(RatingOfMove(rated, 6)->Grade, TMoveGrade::Mistake);
    rated.Best = -1;  // a search that named none: the first of the best value
    EXPECT_EQ(RatingOfMove(rated, 6)->BestPit, 8);
    EXPECT_FALSE(RatingOfMove(rated, 7));  // an empty pit
    EXPECT_FALSE(RatingOfMove(TRatedMoves{}, 6));
}

TEST(MoveRatingTest, TheLeadExpectedIsTheStoresAndTheValueFromPlayer0sSide)
{
    TCountPosition position;
    position.Counts[StoreField(0)] = 10;
    position.Counts[StoreField(1)] = 7;
    EXPECT_DOUBLE_EQ(ExpectedLead(position, 2 * BallValue), 5.0);
    EXPECT_DOUBLE_EQ(ExpectedLead(position, -BallValue / 2), 2.5);
    position.PlayerToMove = 1;
    EXPECT_DOUBLE_EQ(ExpectedLead(position, 2 * BallValue), 1.0);
    EXPECT_DOUBLE_EQ(ExpectedLead(position, -5 * BallValue), 8.0);
}

} // namespace
