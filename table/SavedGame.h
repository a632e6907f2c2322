// A game as a file keeps it: the history with the board's own position in it, and the
// settings it was played by. A saved game is one, and so is the game kept between runs; the
// history makes one of the game on the board (TGameHistory::Saved).
#pragma once

#include "GameSettings.h"
#include "KeptPosition.h"

#include <cstddef>
#include <vector>

struct TSavedGame {
    // The history's positions, the board's own at Current: the ones before it are what undo
    // goes back to, the ones after it what redo lays on the board again. Never empty.
    std::vector<TKeptPosition> Positions;
    std::size_t Current = 0;
    TGameSettings Settings;
};
