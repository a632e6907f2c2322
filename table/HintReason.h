// Why the hint ("Tipp") names its pit, in values the window words in one line: what the move
// does (its last ball falls into the mover's store and he plays again, or it ends the game) and
// what the master expects it to gain: the store lead the player gains from here to the end of
// the game, by its search (Master.h), exact when every line reached the end or the endgame
// table.
#pragma once

#include "Master.h"
#include "Position.h"

struct THintReason {
    int Pit = -1;           // the pit the hint names, -1 for none
    bool Again = false;     // its last ball falls into the mover's store: he plays again
    bool EndsGame = false;  // after it the player to move has no ball left: the game is over
    int Value = 0;          // the lead expected, in points (BallValue a ball)
    bool Exact = false;     // the value is that of the whole game

    // The reason of the master's decision in the position; none (Pit -1) when it has no move.
    static THintReason Of(const TPosition& position, const TMasterResult& decision);
    // The lead expected, in whole balls, rounded half away from zero.
    int Balls() const;
};
