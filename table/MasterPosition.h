// A position of the master search: the ball counts of the pits, the player to move and the
// position's hash key, kept up to date move by move.
//
// The stores are not part of it. A move puts at most its last ball into a store, the mover's,
// and no rule looks at the stores before the end, so what the rest of a game brings each
// player from here is the same whatever the stores hold. The search values that gain (Master.h)
// and adds the stores only at the top.
#pragma once

#include "RowSowing.h"
#include "Sowing.h"
#include "Zobrist.h"

#include <array>
#include <cstdint>

// A pit at this distance from its player's store (1 for the pit next to it, 6 for the first
// of his row) sows its last ball into the store when it holds this many balls: the distance,
// or the distance and whole rounds of 12.
constexpr bool EndsInStore(int count, int distance)
{
    return count == distance || (count > PitCount && count % PitCount == distance);
}

struct TMasterPosition {
    std::array<int, PitCount> Pits{};
    int PlayerToMove = 0;
    std::uint64_t Key = KeyOf({}, 0);  // KeyOf(Pits, PlayerToMove)
    int Balls = 0;                     // the balls in the pits

    // The position with these counts; each count must lie within 0 .. MaxBallsInPlay.
    static TMasterPosition Of(const std::array<int, PitCount>& pits, int playerToMove)
    {
        int balls = 0;
        for (const int count : pits)
            balls += count;
        return {pits, playerToMove, KeyOf(pits, playerToMove), balls};
    }

    // Every pit of the player to move is empty: the game is over.
    bool IsGameOver() const
    {
        return RowIsEmpty(PlayerToMove, [this](int pit) { return Pits[pit]; });
    }

    // The pit, one of the player to move, sows its last ball into his store.
    bool GivesExtraTurn(int pit) const { return EndsInStore(Pits[pit], LastPit(PlayerToMove) + 1 - pit); }

    // The move from a non-empty pit of the player to move. True when its last ball went into
    // the mover's store, so that he plays again.
    //
    // The key: a move of n balls from pit p changes the counts of p and of the pits after it,
    // p + 1 .. p + min(n, 11): all twelve when n >= 11.
    bool Play(int pit)
    {
        const std::array<int, PitCount> before = Pits;
        const int count = Pits[pit];
        const TSown sown = SowCounts(Pits, pit, PlayerToMove);
        const int changed = count >= PitCount - 1 ? PitCount : count + 1;
        for (int k = 0, i = pit; k < changed; ++k, i = PitAfter(i))
            Key ^= Zobrist.Pit[i][before[i]] ^ Zobrist.Pit[i][Pits[i]];
        if (sown.PassesTurn) {
            PlayerToMove = 1 - PlayerToMove;
            Key ^= Zobrist.SecondPlayer;
        }
        Balls -= sown.IntoStore;
        return sown.IntoStore;
    }
};
