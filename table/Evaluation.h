// The master search's estimate of a position at the end of its lines.
//
// The search values a position by what the rest of the game brings the player to move, less
// what it brings his opponent: the store lead he gains from here (Master.h). Where the game is
// over that is 0, whatever lies in the pits, since those balls count for nobody. Where the
// search stops before the end, the stores have not moved yet below the position, and this
// estimate counts what is in sight, in two parts.
//
// The chain. The player to move takes every ball that a chain of his own extra turns brings him.
// A pit at distance d from his store (d = 1 for the pit next to it) whose count is d, or d + 12,
// d + 24 ..., sows its last ball into the store, and he plays again. He plays the one nearest the
// store first: a pit sows only into the pits after it, so the pits farther away stay as they
// were, and the pits it passes gain a ball each, which may make one of them such a pit in turn.
// The estimate follows that chain, nearest pit first, to its end (the longest chain may take
// another order; the search looks at the others). Each link is a whole ball, BallValue, and it
// is as good as in the store: nothing can stop it.
//
// The pits. What the pits hold after the chain is worth something to each side: the sum over
// the twelve pits of the worth of the pit's count at its distance d from its owner's store, in
// the mover's row or his opponent's (a count of 15 or more as 15). A worth depends on how many
// balls are left in the pits too: PitWorth has a table for FewBalls, one for ManyBalls, and
// between them the estimate goes from the first to the second in proportion to the balls.
//
// The worths were fitted, not reasoned out. In 3,000 games of the master against itself
// (300,000 positions a decision, 4 to 6 balls a pit, 4 or 6 random moves first) each position
// the master decided in, 171,000 of them, was set against the store lead that the rest of its
// game brought the player to move, less his chain. The worths are the least-squares fit of that
// lead (with a ridge of 5 positions' weight, which keeps the rare counts near 0), in points: a
// worth for each table, side, distance and count, each position weighing on the two tables in
// the proportion the estimate takes them. The positions of at most KeptEndgameBalls balls were
// left out, since the endgame table values those. The mean square error of the lead, 14.0 balls
// squared with no estimate and 13.6 with the one before (the chain, and three quarters of a ball
// for each ready pit of the opponent), is 8.6 with this one; the rest is mostly the course of
// the games, which the search does not foresee either. (Each estimate played some of the games.)
//
// What the fit found, read along a row: a pit's balls short of its ready count (c < d) are worth
// nearly a ball each to its owner with few balls left (0.9 on the average), a fifth of a ball or
// less with many: balls that his sowing can still bring to his store; the ready count of the
// opponent's pit (c = d) goes on that line, a ball he takes next unless the mover spoils it; one
// ball more (c = d + 1) loses most of the pit's worth, for its sowing will cross into the other
// row, and from there the worth grows again slowly with the count (a pit that sows round the
// board feeds its owner's row too). The
// mover's own pits are never ready here, the chain has played them: those entries (c = d, and
// c = d + 12 where that is below 15) are never read, and are 0.
//
// Checked by matches, both masters with the endgame table, 4 to 6 balls a pit, 4 random moves
// first, sides alternating, at 30,000 positions a decision: against the master with the estimate
// before, 93.3 % of 800 games; the two tables against one table of worths fitted to the same
// games, 61.6 % of 800. And against itself at ten times the positions, which shows how near it
// plays to what more search would find: 300,000 positions against 3 million scored 21.8 % of 200
// games with the estimate before, 32.5 % of 300 with this one (README, "How near the master
// plays to more search", for 50 ms against 500 ms).
//
// A ball is BallValue points, so that those parts are whole numbers. The values of a whole game
// stay within +-MaxBallsInPlay balls (the chain takes balls that are in the pits) and the worths
// of the twelve pits within +-MostPitWorth each, which keeps them within the 16 bits the
// transposition table stores.
#pragma once

#include "EndgameTable.h"
#include "MasterPosition.h"

#include <algorithm>
#include <climits>

constexpr int BallValue = 24;

// The balls in the pits at which each of the two tables of PitWorth holds alone; between them
// the worth goes from the one to the other in proportion.
constexpr int FewBalls = KeptEndgameBalls + 1;
constexpr int ManyBalls = PitCount * 6;
// A pit's count from which on it is worth as much as this one.
constexpr int PitWorthCounts = 16;
// PitWorth[table][side][d - 1][count], in points: table 0 at FewBalls balls in the pits, 1 at
// ManyBalls; side 0 the mover's pits, 1 his opponent's.
//              count:   0     1     2     3     4     5     6     7     8     9    10    11    12    13    14   15+    d
inline constexpr int PitWorth[2][2][PitsPerRow][PitWorthCounts] = {{{
            {   0,    0,  -33,  -19,   -7,    0,   15,   32,   45,   57,   73,   80,   92,    0,   87,   94},  // 1
            {   0,   23,    0,  -17,  -12,   -8,  -19,   -7,   12,   11,   37,   42,   49,   56,    0,   49},  // 2
            {   0,   25,   43,    0,    2,    1,   -9,  -10,   -8,   14,   27,   40,   57,   54,   49,  -13},  // 3
            {   0,   27,   44,   62,    0,   19,    8,   -6,   -5,   12,   33,   46,   65,   61,   58,   29},  // 4
            {   0,   32,   49,   67,   85,    0,   44,   33,    8,    9,   35,   52,   72,   77,   79,   32},  // 5
            {   0,   29,   47,   71,   84,  111,    0,   82,   60,   39,   51,   65,   96,  106,  123,   74},  // 6
        }, {
            {   0,  -17,   41,   31,   24,   12,   -4,  -24,  -38,  -52,  -63,  -75,  -80,  -94,  -81,  -75},  // 1
            {   0,  -19,  -35,   30,   31,   37,   33,   13,   -3,   -6,  -26,  -40,  -46,  -45,  -58,  -37},  // 2
            {   0,  -20,  -41,  -59,    9,   21,   24,   22,    2,   -7,  -23,  -35,  -44,  -46,  -42,    0},  // 3
            {   0,  -23,  -42,  -62,  -75,    0,    6,   12,    5,  -14,  -31,  -38,  -59,  -49,  -58,  -25},  // 4
            {   0,  -24,  -44,  -64,  -83,  -89,  -30,  -23,    7,  -12,  -31,  -39,  -60,  -58,  -82,  -23},  // 5
            {   0,  -23,  -44,  -67,  -85, -109, -133,  -76,  -53,  -37,  -46,  -56,  -96,  -93, -121,  -61},  // 6
        }}, {{
            {   0,    0,   10,   12,   17,   17,   17,   20,   25,   29,   27,   30,   29,    0,   12,   11},  // 1
            {   0,    7,    0,   12,    6,    4,   13,   11,    7,   17,   11,   18,   25,   28,    0,   42},  // 2
            {   0,    5,    7,    0,    6,    3,    0,    2,   -6,   -4,   -1,    3,    7,   17,   17,   28},  // 3
            {   0,    6,    9,    9,    0,    8,   -7,   -1,   -1,   -1,   -3,    5,    0,    3,    9,   19},  // 4
            {   0,    6,   13,   13,    9,    0,    3,   -5,    1,    1,   -7,   -2,   -1,   -9,    6,   25},  // 5
            {   0,   12,   18,   17,   24,   14,    0,   -8,  -10,   -3,   -6,   -8,   -8,   -5,  -13,   -3},  // 6
        }, {
            {   0,    0,   11,   -1,   -9,  -10,   -9,  -12,  -20,  -18,  -23,  -21,  -28,  -34,  -15,   -6},  // 1
            {   0,   -6,   -5,    5,    6,   -6,   -8,   -7,   -8,  -11,  -10,  -10,  -19,  -31,  -33,  -42},  // 2
            {   0,   -7,   -8,   -8,   -3,   -2,   -1,   -3,   12,    4,   -1,   -2,   -7,  -17,  -21,  -30},  // 3
            {   0,   -9,  -13,  -14,  -11,   -5,    5,    3,   -4,    2,    3,   -6,   -1,   -8,  -13,  -27},  // 4
            {   0,   -8,  -14,  -13,  -13,   -1,   19,   11,   -5,    8,    6,    0,    4,   -4,    9,  -29},  // 5
            {   0,  -15,  -20,  -20,  -24,  -20,   25,   18,   12,    8,    4,    4,    9,    5,   11,   -9},  // 6
        }}};
// No worth lies farther from 0.
constexpr int MostPitWorth = 135;
static_assert([] {
    for (const auto& table : PitWorth)
        for (const auto& side : table)
            for (const auto& row : side)
                for (const int worth : row)
                    if (worth < -MostPitWorth || worth > MostPitWorth)
                        return false;
    return true;
}());
static_assert(MaxBallsInPlay * BallValue + PitCount * MostPitWorth <= SHRT_MAX);

// The estimate for the player to move in a position with these counts, from his side.
inline int Evaluate(const std::array<int, PitCount>& counts, int player)
{
    const int own = FirstPit(player);
    const int other = FirstPit(1 - player);
    std::array<int, PitCount> pits = counts;
    int value = 0;
    // The pit own + i lies PitsPerRow - i pits before the store.
    for (;;) {
        int chain = PitsPerRow - 1;
        while (chain >= 0 && !EndsInStore(pits[own + chain], PitsPerRow - chain))
            --chain;
        if (chain < 0)
            break;
        SowCounts(pits, own + chain, player);
        value += BallValue;
    }
    int balls = 0;
    int few = 0;   // the worths of the table of FewBalls
    int many = 0;  // and of ManyBalls
    for (int i = 0; i < PitsPerRow; ++i) {
        const int d = PitsPerRow - i;
        const int mine = std::min(pits[own + i], PitWorthCounts - 1);
        const int theirs = std::min(pits[other + i], PitWorthCounts - 1);
        balls += pits[own + i] + pits[other + i];
        few += PitWorth[0][0][d - 1][mine] + PitWorth[0][1][d - 1][theirs];
        many += PitWorth[1][0][d - 1][mine] + PitWorth[1][1][d - 1][theirs];
    }
    // From FewBalls to ManyBalls, the share of the second table grows from 0 to 1.
    constexpr int Span = ManyBalls - FewBalls;
    const int share = std::clamp(balls - FewBalls, 0, Span);
    return value + (few * (Span - share) + many * share) / Span;
}

inline int Evaluate(const TMasterPosition& position)
{
    return Evaluate(position.Pits, position.PlayerToMove);
}
