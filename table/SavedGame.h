// A game as a file keeps it: the tree of the history with the board's own position in it, and
// the settings it was played by. A saved game is one, and so is the game kept between runs; the
// history makes one of the game on the board (TGameHistory::Saved).
#pragma once

#include "GameSettings.h"
#include "KeptPosition.h"

#include <cstddef>
#include <vector>

struct TSavedGame {
    // The history's positions as a tree (TKeptPosition: each with its parent and the child its
    // line goes on to), the root first and every parent before its children; every board kept.
    // The board's own position is Current. Never empty.
    std::vector<TKeptPosition> Positions;
    std::size_t Current = 0;
    TGameSettings Settings;
};
