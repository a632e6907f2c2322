// How good a move was: the master's values of the moves of the position it was chosen in
// (TMaster::RateMoves), the move played set against the best one.
//
// The values are the store lead the mover gains from the position to the end of the game (in
// points, BallValue a ball: Master.h), so what a move cost him is the difference:
//
//     lost = (value of the best move - value of the move played) / BallValue   balls
//
// and the move's grade is by that loss: under InaccuracyBalls it counts as the best (the
// estimate is no finer than a ball or so), then an inaccuracy, from MistakeBalls a mistake,
// from BlunderBalls a blunder.
//
// The picture of a game follows the same values: the store difference a game is expected to
// end with, from player 0's side, after each move. The stores of the position a move was
// chosen in are the lead so far, the value of the move played the lead the rest brings:
//
//     expected (S0 - S1 at the end) = S0 - S1  +  value of the move played / BallValue
//                                                  (negated when player 1 played it)
//
// so that from one point to the next the line falls (for the mover) by exactly what the move
// lost, and the expectation before the first move is that of the best move.
#pragma once

#include "KeptPosition.h"
#include "Master.h"

#include <chrono>
#include <optional>

// The time the analysis gives one position: four times a move of the master.
constexpr std::chrono::milliseconds AnalysisTime{200};

// The balls lost from which a move is an inaccuracy, a mistake, a blunder.
constexpr int InaccuracyBalls = 1;
constexpr int MistakeBalls = 3;
constexpr int BlunderBalls = 6;

enum class TMoveGrade {
    Best,        // less than InaccuracyBalls lost
    Inaccuracy,  // InaccuracyBalls up to MistakeBalls
    Mistake,     // MistakeBalls up to BlunderBalls
    Blunder,     // BlunderBalls or more
};

// The grade of a move that lost so many points against the best one.
TMoveGrade GradeOf(int pointsLost);

struct TMoveRating {
    int Played = 0;   // the value of the move played, in points, for the mover
    int Best = 0;     // the value of the best move
    int BestPit = -1; // the best move (the search's own among equal values)
    bool Exact = false;   // both values are those of the whole game
    TMoveGrade Grade = TMoveGrade::Best;

    int PointsLost() const { return Best - Played; }
    bool operator==(const TMoveRating&) const = default;
};

// The values of every move of the position by the master within the limits, as the analysis
// takes them: should the time end before the first iteration does (a thread held back that
// long), the values of depth 1, searched with no limit of time. Cancelled, whatever came.
TRatedMoves AnalysePosition(TMaster& master, const TPosition& position, TMasterLimits limits);

// The rating of the move from the pit in the position the values are of; none when they hold
// no value for that pit (a search stopped before it had one, an empty pit).
std::optional<TMoveRating> RatingOfMove(const TRatedMoves& rated, int pit);

// Points in whole balls, rounded half away from zero: how the window says a value.
int WholeBalls(int points);

// The store difference the game is expected to end with, from player 0's side, in balls, when
// the player to move in the position (its stores counted) plays a move of that value.
double ExpectedLead(const TCountPosition& position, int value);
