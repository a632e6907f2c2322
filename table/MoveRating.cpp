/*
 * Turns the master's values for a position's moves into grades and balls. AnalysePosition gets
 * those values, RatingOfMove sets the played move's value against the highest and has GradeOf
 * judge the difference. WholeBalls and ExpectedLead convert a value from points to balls. None of
 * them keeps state between calls.
 */
#include "MoveRating.h"

#include "Evaluation.h"
#include "Geometry.h"

#include <climits>

TMoveGrade GradeOf(int pointsLost)
{
    // Thresholds run from the highest down, so the first one reached decides. A loss one point
    // short of 3 balls stays an inaccuracy.
    if (pointsLost >= BlunderBalls * BallValue)
        return TMoveGrade::Blunder;
    if (pointsLost >= MistakeBalls * BallValue)
        return TMoveGrade::Mistake;
    if (pointsLost >= InaccuracyBalls * BallValue)
        return TMoveGrade::Inaccuracy;
    return TMoveGrade::Best;
}

TRatedMoves AnalysePosition(TMaster& master, const TPosition& position, TMasterLimits limits)
{
    TRatedMoves rated = master.RateMoves(position, limits);
    // An iteration of depth 1 is a few hundred positions at most.
    if (!rated.Cancelled && rated.Moves.empty() && rated.Depth == 0 && !position.IsGameOver()) {
        limits.Time = {};
        limits.Nodes = 0;
        limits.Depth = 1;
        rated = master.RateMoves(position, limits);
    }
    return rated;
}

std::optional<TMoveRating> RatingOfMove(const TRatedMoves& rated, int pit)
{
    // Optional, because 0 is a real value and could not mark a pit without one.
    std::optional<int> played;
    TMoveRating rating;
    rating.Best = INT_MIN;
    for (const TMoveValue& move : rated.Moves) {
        if (move.Pit == pit)
            played = move.Value;
        // The search's best move where it has the best value; otherwise the first that has it.
        if (move.Value > rating.Best || (move.Value == rating.Best && move.Pit == rated.Best)) {
            rating.Best = move.Value;
            rating.BestPit = move.Pit;
        }
    }
    if (!played)
        return std::nullopt;
    rating.Played = *played;
    rating.Exact = rated.Exact;
    rating.Grade = GradeOf(rating.PointsLost());
    return rating;
}

int WholeBalls(int points)
{
    const int half = BallValue / 2;
    // Integer division truncates toward zero, so negative points are negated first and mirror
    // positive ones.
    return points >= 0 ? (points + half) / BallValue : -((-points + half) / BallValue);
}

double ExpectedLead(const TCountPosition& position, int value)
{
    const int lead = position.Counts[StoreField(0)] - position.Counts[StoreField(1)];
    const double gained = static_cast<double>(value) / BallValue;
    // With stores 10 and 8, a 3-ball value for player 1 gives 2 - 3 = -1.
    return position.PlayerToMove == 0 ? lead + gained : lead - gained;
}
