// The sowing rule of Sowing.h on ball counts alone, as whole-row additions: the form the
// computer's searches use, where only the counts matter and a move is made millions of times.
//
// Derivation. A move from pit p with n balls drops ball k (k = 1 .. n) into pit (p + k) mod 12.
// Write n = 12 q + r with 0 <= r < 12. The first 12 q balls go round the row q whole times,
// one ball into each of the twelve pits (p itself included) per lap; the last r balls go one
// each into p + 1 .. p + r. So, after p has been emptied, every pit gains q, and the pits
// p + 1 .. p + r gain one more: the row RowAdditions[p][r], which is made from the rule itself
// (the pit each ball of Sow reaches); the emptied pit keeps the q balls of the laps. The last
// ball is ball n, in pit (p + n) mod 12; when that is the mover's LastBallPit it goes into his
// store instead, so that pit gives it back, and the mover plays again; otherwise the turn
// passes. Twelve additions and one correction, without a branch, whatever the count.
#pragma once

#include "Table.h"

#include <array>

// RowAdditions[p][r][i]: the balls pit i gains from the last r (r < PitCount) balls sown from
// pit p.
using TRow = std::array<int, PitCount>;
extern const std::array<std::array<TRow, PitCount>, PitCount> RowAdditions;

// Where the last ball of a move went.
struct TSown {
    bool IntoStore;   // into the mover's store: the mover plays again
    bool PassesTurn;  // into a pit: the turn passes
};

// The move from pit by player on the counts: the same counts, store and turn as Sow gives.
// An empty pit sows nothing: neither into the store nor passing the turn.
inline TSown SowCounts(std::array<int, PitCount>& pits, int pit, int player)
{
    const int count = pits[pit];
    if (count == 0)
        return {false, false};
    const int laps = count / PitCount;
    const TRow& rest = RowAdditions[pit][count % PitCount];
    for (int i = 0; i < PitCount; ++i)
        pits[i] += laps + rest[i];
    // The emptied pit keeps only what the laps brought back (its row entry is 0). Set after the
    // whole-row additions, not before them, so that they read the counts in one piece.
    pits[pit] = laps;
    const int last = (pit + count) % PitCount;
    const bool intoStore = last == LastBallPit[player];
    pits[last] -= intoStore;
    return {intoStore, !intoStore};
}
