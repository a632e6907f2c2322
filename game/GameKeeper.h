// Where the game controller keeps the game at rest for the next run of the program
// (KeptGames.h), or in a test a keeper of its own.
#pragma once

#include "SavedGame.h"

struct TGameKeeper {
    virtual ~TGameKeeper() = default;
    // Keeps the game in place of the one kept before. Returns at once: the writing must not
    // make the window wait.
    virtual void Keep(TSavedGame game) = 0;
};
