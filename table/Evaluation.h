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
// the twelve pits of PitWorth[side][d - 1][count], side 0 for the mover's pits and 1 for his
// opponent's, d the pit's distance from its owner's store, a count of 15 or more as 15. The
// worths were fitted, not reasoned out. In 1,800 games of the master against itself (300,000
// positions a decision, 4 to 6 balls a pit, 4 or 6 random moves first), each position the
// master decided in, 99,000 of them, was set against the store lead that the rest of its game
// brought the player to move, less his chain; the worths are the least-squares fit of that lead
// over the pits' counts, one worth for each side, distance and count (192 in all, with a ridge
// of 5 positions' weight, which keeps the rare counts near 0), in points. The positions of at
// most KeptEndgameBalls balls were left out: the endgame table values those. The mean square
// error of the lead, 14.7 balls squared with no estimate and 14.3 with the one before (the chain
// and three quarters of a ball for each ready pit of the opponent), is 9.7 with this one; what
// is left is mostly the games' own course, which the search itself does not foresee either.
//
// What the fit found, read along a row: a pit's balls short of its ready count (c < d) are worth
// about half a ball each to its owner, balls that his sowing can still bring to his store; the
// ready count of the opponent's pit (c = d) goes on that line, a ball he takes next unless the
// mover spoils it; one ball more (c = d + 1) loses most of the pit's worth, for its sowing will
// cross into the other row, and from there the worth grows again slowly with the count (a pit
// that sows round the board feeds its owner's row too). The mover's own pits are never ready
// here, the chain has played them: those entries (c = d, and c = d + 12 where that is below 15)
// are never read, and are 0.
//
// Checked by matches of the master with this estimate against the master with the one before,
// both with the endgame table, 4 to 6 balls a pit, 4 random moves first, sides alternating: at
// 30,000 positions a decision it scored 74.6 % of 800 games. And against itself at ten times the
// positions, which shows how near it plays to what more search would find: 300,000 positions
// against 3 million scored 21.8 % of 200 games with the estimate before, 31.3 % of 300 with this
// one.
//
// A ball is BallValue points, so that those parts are whole numbers. The values of a whole game
// stay within +-MaxBallsInPlay balls (the chain takes balls that are in the pits) and the worths
// of the twelve pits within +-MostPitWorth each, which keeps them within the 16 bits the
// transposition table stores.
#pragma once

#include "MasterPosition.h"

#include <algorithm>
#include <climits>

constexpr int BallValue = 24;

// A pit's count from which on it is worth as much as this one.
constexpr int PitWorthCounts = 16;
// PitWorth[side][d - 1][count], in points: side 0 the mover's pits, 1 his opponent's.
//           count:  0    1    2    3    4    5    6    7    8    9   10   11   12   13   14  15+    d
inline constexpr int PitWorth[2][PitsPerRow][PitWorthCounts] = {{
        {  0,   0,  -5,   2,  11,  15,  22,  30,  38,  44,  51,  53,  61,   0,  41,  55},  // 1
        {  0,  17,   0,   3,   3,   1,   2,   5,   8,  17,  22,  27,  34,  41,   0,  51},  // 2
        {  0,  16,  26,   0,  10,   7,   1,  -2,  -5,   8,  12,  17,  28,  32,  28,  22},  // 3
        {  0,  18,  29,  38,   0,  20,   8,  -1,   4,  14,  19,  29,  32,  35,  40,  43},  // 4
        {  0,  22,  33,  44,  52,   0,  31,  18,  11,  11,  16,  24,  28,  29,  39,  35},  // 5
        {  0,  22,  35,  48,  58,  67,   0,  42,  28,  24,  26,  27,  36,  49,  55,  30},  // 6
    }, {
        {  0, -12,  23,   8,   2,  -3, -14, -19, -30, -33, -43, -45, -52, -61, -36, -38},  // 1
        {  0, -14, -25,  14,  11,   8,   8,   4,  -8, -11, -17, -20, -30, -40, -43, -44},  // 2
        {  0, -15, -26, -36,  -3,  -1,   8,   8,   4,  -4, -13, -16, -22, -32, -29, -20},  // 3
        {  0, -17, -29, -41, -47,  -7,   1,   3,  -6, -12, -18, -29, -28, -30, -41, -42},  // 4
        {  0, -17, -31, -40, -52, -49,  -9,  -3,  -5,  -3, -13, -17, -23, -27, -25, -31},  // 5
        {  0, -19, -33, -47, -57, -67, -61, -30, -22, -18, -22, -25, -30, -41, -46, -25},  // 6
    }};
// No worth lies farther from 0.
constexpr int MostPitWorth = 70;
static_assert([] {
    for (const auto& side : PitWorth)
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
    for (int i = 0; i < PitsPerRow; ++i) {
        const int d = PitsPerRow - i;
        value += PitWorth[0][d - 1][std::min(pits[own + i], PitWorthCounts - 1)];
        value += PitWorth[1][d - 1][std::min(pits[other + i], PitWorthCounts - 1)];
    }
    return value;
}

inline int Evaluate(const TMasterPosition& position)
{
    return Evaluate(position.Pits, position.PlayerToMove);
}
