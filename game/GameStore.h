// Where the game controller keeps games: a game file on the player's disk (GameFile.h), or in
// a test a store of its own. The controller asks it only while nothing runs.
#pragma once

#include "Table.h"

#include <QString>

struct TGameStore {
    virtual ~TGameStore() = default;
    // Writes the game on the board, with its history and the settings in force, to the file,
    // replacing it whole or not at all; false, with the reason, when it cannot.
    virtual bool Write(const QString& file, const TMirvelTable& board, QString& reason) = 0;
    // Lays the game kept in the file on the board (its position and its history) and makes its
    // names, computer player and strength the settings; false, with the reason, when the file
    // holds no game this program can play: then the board and the settings stay as they were.
    virtual bool Read(const QString& file, TMirvelTable& board, QString& reason) = 0;
};
