// Where the game controller counts each game finished on the board (StatisticsFile.h), or in a
// test a counter of its own.
#pragma once

#include "Statistics.h"

struct TGameCounter {
    virtual ~TGameCounter() = default;
    // Counts the game, in place of one of the same identity counted before.
    virtual void Count(const TCountedGame& game) = 0;
};
