// A game kept in a file (".mirvel"): the positions of its history with the board's own among
// them, the players' names, and which side the computer played at what strength. Versioned
// JSON, written through the checked writer, so that a crash or a full disk while saving leaves
// the old file (or none), never half of one.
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
#include "NameLength.h"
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

// The largest file of one position, which saving cannot shorten, fits within that with room for
// a history. Compact JSON writes a number in its shortest form that reads back the same, at
// most 24 characters (a sign, 17 digits, a point and an exponent such as "e-308"), and a
// character of a name as at most 6 ("\u001f"):
//   a ball      "[c,x,y,s,d]," = 1 + 1 + 4 * (1 + 24) + 1 + 1          =    104
//   a position  its balls, its 14 lists and keys, "stopped" with 14 fields  <= 104 * MaxGameBalls + 300
//   the rest    two names of 2 + 6 * MaxNameLength, the other keys      <= 2 * (2 + 6 * MaxNameLength) + 300
constexpr qint64 MaxBallBytes = 104;
constexpr qint64 MaxPositionBytes = MaxBallBytes * MaxGameBalls + 300;
constexpr qint64 MaxFileBytesBesidePositions = 2 * (2 + 6 * MaxNameLength) + 300;
static_assert(MaxPositionBytes + MaxFileBytesBesidePositions <= MaxGameFileBytes / 4,
              "a file of one position, with the longest names, must leave room for a history");

// The file's text, compact JSON, at most MaxGameFileBytes.
QByteArray GameFileText(const TSavedGame& game);
// Writes the game to the file (CheckedWrite.h), replacing it whole or not at all; the reason,
// in Hungarian, when it cannot.
std::optional<QString> WriteGameFile(const QString& file, const TSavedGame& game);
// Reads the game kept in the file (a name from the command line keeps its very bytes, see
// FileName.h) and checks every value against the board it is to be laid on (its fields' sizes)
// and the settings' ranges; the reason (one sentence) when it is not a game this program can
// play, or the file cannot be read.
std::optional<TSavedGame> ReadGameFile(const QString& file, const TMirvelTable& board, QString& reason);

// The game controller's store of games: game files of this format.
struct TGameFileStore : TGameStore {
    bool Write(const QString& file, const TMirvelTable& board, QString& reason) override;
    bool Read(const QString& file, TMirvelTable& board, QString& reason) override;
};
