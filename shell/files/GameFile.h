// A game kept in a file (".mirvel"): the positions of its history with the board's own among
// them, the players' names, and which side the computer played at what strength. Versioned
// JSON, written through QSaveFile, so that a crash while saving leaves the old file (or none),
// never half of one.
//
//   {"format": "mirvel", "version": 1,
//    "names": ["Játékos 1", "Játékos 2"], "computerPlayer": 1, "computerStrength": 2,
//    "current": 3,
//    "positions": [{"playerToMove": 0, "pits": [12 lists of balls], "stores": [2 lists],
//                   "stopped": [fields whose balls are held still]}, ...]}
//
// A ball is [picture, x, y, speed, direction]: its picture 0 .. 3 (blue, yellow, red, green),
// its centre relative to the centre of its field in pixels, y downward, its speed in pixels
// per tick and its direction in radians. Fields are numbered 0 .. 11 for the pits and 12, 13 for
// stores 0 and 1. "current" is the board's position in "positions"; the ones before it are
// what undo goes back to, each the position in which a human chose a move, the ones after it
// what redo lays on the board again.
#pragma once

#include "GameStore.h"
#include "Table.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>
#include <vector>

// What a game file holds.
struct TSavedGame {
    std::vector<TBoardState> Positions;  // the history, with the board's position at Current
    std::size_t Current = 0;
    std::string Names[2];
    int ComputerPlayer = -1;             // -1: two humans
    int ComputerStrength = 0;

    // The game on the board with its history, and the settings in force.
    static TSavedGame Of(const TMirvelTable& board);
    // Lays the game on the board (its position and its history) and makes its names, its
    // computer player and strength the settings. Draws nothing and stores nothing.
    void PutOn(TMirvelTable& board) const;
};

// A game file is at most this large; a larger one is refused before it is read. Saving leaves
// out the oldest undo steps (and then the last redo steps) of a history that would not fit,
// so that every saved game opens again.
constexpr qint64 MaxGameFileBytes = 1024 * 1024;
// A position holds at most this many balls: 12 pits of the most a new game puts in one.
constexpr int MaxGameBalls = PitCount * MaxPiecesPerPit;
// The format this program writes and reads.
constexpr int GameFileVersion = 1;

// The file's text, compact JSON, at most MaxGameFileBytes.
QByteArray GameFileText(const TSavedGame& game);
// Writes the game to the file, replacing it whole or not at all; the reason when it cannot.
std::optional<QString> WriteGameFile(const QString& file, const TSavedGame& game);
// Reads the game kept in the file and checks every value against the board it is to be laid on
// (its fields' sizes) and the settings' ranges; the reason (one sentence) when it is not a
// game this program can play.
std::optional<TSavedGame> ReadGameFile(const QString& file, const TMirvelTable& board, QString& reason);

// The game controller's store of games: game files of this format.
struct TGameFileStore : TGameStore {
    bool Write(const QString& file, const TMirvelTable& board, QString& reason) override;
    bool Read(const QString& file, TMirvelTable& board, QString& reason) override;
};
