// The sowing rule, written once for the animated move and the computer's search.
//
// A move from a pit takes all its balls and drops them one at a time into the following pits
// (the stores are passed by, the opponent's pits take balls like the mover's own, and with 12
// or more balls the emptied pit takes balls again when the sowing comes round). Only the last
// ball is different: when it would land in the mover's LastBallPit it goes into the mover's
// store instead and the mover plays again; otherwise the turn passes.
#pragma once

#include "KeptPosition.h"
#include "Table.h"

// One ball of a move.
struct TDrop {
    int Ball;         // its index in the emptied pit: balls leave from the last one down to 0
    int Pit;          // the pit it reaches
    bool IntoStore;   // the last ball goes into the mover's store instead of Pit
    bool PassesTurn;  // the last ball lands in Pit and the turn passes
};

// The balls of a move, one drop at a time, in the order they fall.
struct TSowing {
    int Pit;     // the pit the latest ball reached; at the start the emptied pit
    int Left;    // balls still to drop
    int Player;  // the mover

    // The next ball's drop; false when every ball has dropped.
    bool Next(TDrop& drop)
    {
        if (Left <= 0)
            return false;
        Pit = PitAfter(Pit);
        const bool last = Left == 1;
        const bool intoStore = last && Pit == LastBallPit[Player];
        drop = TDrop{Left - 1, Pit, intoStore, last && !intoStore};
        --Left;
        return true;
    }
};

// Calls onDrop for each of the count balls of a move from pit by player, in the order they
// fall. Returns whether the turn passes; false for an empty pit.
template <typename OnDrop>
bool Sow(int pit, int count, int player, OnDrop&& onDrop)
{
    TSowing sowing{pit, count, player};
    bool passes = false;
    for (TDrop drop; sowing.Next(drop);) {
        passes = drop.PassesTurn;
        onDrop(drop);
    }
    return passes;
}

// The game is over when every pit of the player to move is empty; the other player's pits may
// still hold balls. countOf(pit) is the number of balls in a pit.
template <typename CountOf>
bool RowIsEmpty(int player, CountOf&& countOf)
{
    for (int pit = FirstPit(player); pit <= LastPit(player); ++pit)
        if (countOf(pit) > 0)
            return false;
    return true;
}

// The move from the pit on the counts of a position, by the sowing rule: how the moves the
// history keeps are replayed, to show what each sowed and where its last ball went. Returns
// the field that took the last ball (a pit, or the mover's store); -1 for an empty pit.
inline int PlayOn(TCountPosition& position, int pit)
{
    const int player = position.PlayerToMove;
    const int count = position.Counts[pit];
    position.Counts[pit] = 0;
    int last = -1;
    const bool passes = Sow(pit, count, player, [&position, &last, player](const TDrop& drop) {
        last = drop.IntoStore ? StoreField(player) : drop.Pit;
        ++position.Counts[last];
    });
    if (passes)
        position.PlayerToMove = 1 - player;
    return last;
}
