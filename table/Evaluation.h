// The master search's estimate of a position at the end of its lines.
//
// The search values a position by what the rest of the game brings the player to move, less
// what it brings his opponent: the store lead he gains from here (Master.h). Where the game is
// over that is 0, whatever lies in the pits, since those balls count for nobody. Where the
// search stops before the end, the stores have not moved yet below the position, and this
// estimate counts the gains that are in sight:
//
//   - The player to move takes every ball that a chain of his own extra turns brings him. A
//     pit at distance d from his store (d = 1 for the pit next to it) whose count is d, or
//     d + 12, d + 24 ..., sows its last ball into the store, and he plays again. He plays the
//     one nearest the store first: a pit sows only into the pits after it, so the pits farther
//     away stay as they were, and the pits it passes gain a ball each, which may make one of
//     them such a pit in turn. The estimate follows that chain, nearest pit first, to its end
//     (the longest chain may take another order; the search looks at the others). Each link is
//     a whole ball, BallValue, and it is as good as in the store: nothing can stop it.
//   - A pit of the opponent that sows into his store is a ball he takes at his next turn, in
//     the position the chain leaves, unless the player to move spoils it first by sowing a
//     ball into it (with the one move that passes the turn, he spoils a pit only if his sowing
//     reaches it), or the game ends first. Three quarters of a ball each,
//     OpponentExtraTurnValue: in matches of the master against strength 4 with 4 balls a pit
//     (400 games each, 100,000 positions a decision) it won 397 games with three quarters,
//     393 with a half and 394 with a quarter.
//
// A ball is BallValue points, so that those parts are whole numbers. The values of a whole game
// stay within +-MaxBallsInPlay balls (the chain takes balls that are in the pits), which keeps
// them within the 16 bits the transposition table stores.
#pragma once

#include "MasterPosition.h"

#include <climits>

constexpr int BallValue = 24;
constexpr int OpponentExtraTurnValue = BallValue * 3 / 4;
static_assert((MaxBallsInPlay + PitsPerRow) * BallValue <= SHRT_MAX);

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
    for (int i = 0; i < PitsPerRow; ++i)
        if (EndsInStore(pits[other + i], PitsPerRow - i))
            value -= OpponentExtraTurnValue;
    return value;
}

inline int Evaluate(const TMasterPosition& position)
{
    return Evaluate(position.Pits, position.PlayerToMove);
}
