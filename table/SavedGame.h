// A game as a file keeps it: the history with the board's own position in it, and the
// settings in force. A saved game is one, and so is the game kept between runs.
#pragma once

#include "GameSettings.h"
#include "History.h"

#include <cstddef>
#include <vector>

struct TMirvelTable;

struct TSavedGame {
    // The history's positions, the board's own at Current: the ones before it are what undo
    // goes back to, the ones after it what redo lays on the board again. Never empty.
    std::vector<TKeptPosition> Positions;
    std::size_t Current = 0;
    TGameSettings Settings;

    // The game on the board with its history, and the settings in force. The positions are
    // shared with the history, not copied: cheap enough to take after every move.
    static TSavedGame Of(const TMirvelTable& board);
};
