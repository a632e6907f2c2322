// Where the game controller keeps games: a game file on the player's disk (GameFile.h), or in
// a test a store of its own. The controller asks it only while nothing runs.
#pragma once

#include "SavedGame.h"
#include "Table.h"

#include <QString>

#include <optional>

struct TGameStore {
    virtual ~TGameStore() = default;
    // Writes the game (its history, the board's position and the settings it is played by) to the
    // file, replacing it whole or not at all; false, with the reason, when it cannot.
    virtual bool Write(const QString& file, const TSavedGame& game, QString& reason) = 0;
    // The game kept in the file, every value checked against the board it is to be laid on
    // (its fields' sizes) and the settings' ranges; nothing, with the reason, when the file
    // holds no game this program can play. Lays nothing.
    virtual std::optional<TSavedGame> Read(const QString& file, const TMirvelTable& board, QString& reason) = 0;
};
