// A game kept in a file (".mirvel"): the history with the board's own position in it, the steps
// between its positions with the moves played in them, the players' names and the computer
// player. Versioned JSON, written through the checked writer, so that a crash or a full disk
// while saving leaves the old file (or none), never half of one. A saved game and the game kept
// between runs (KeptGames.h) are files of this format alike.
//
// Version 2, which the program writes:
//
//   {"format": "mirvel", "version": 2,
//    "names": ["Játékos 1", "Játékos 2"], "computerPlayer": 1, "computerStrength": 2,
//    "computerMaster": false,
//    "current": 3,
//    "positions": [
//      {"playerToMove": 0, "counts": [14 numbers], "stopped": [fields whose balls are held still],
//       "balls": "base64 of every ball, field by field",
//       "next": "move", "moves": [[2, 0, 0], [8, 1, 1]]},
//      {..., "next": "newGame", "from": {"playerToMove": 0, "counts": [...]}, "moves": []},
//      {..., "next": "open", "from": {...}, "moves": [],
//       "opened": {"before": SETTINGS, "after": SETTINGS}},
//      ...]}
//
// Fields are numbered 0 .. 11 for the pits and 12, 13 for stores 0 and 1; "counts" holds each
// field's balls. A ball is BallFileBytes bytes: its picture 0 .. 3 (blue, yellow, red, green)
// in one byte, then its centre x and y relative to the centre of its field in pixels (y
// downward), its speed in pixels per tick and its direction in radians, each an IEEE 754
// single-precision number in 4 bytes, least significant byte first: exactly as the game holds
// it, and a quarter the size of the numbers written out.
//
// "current" is the board's position in "positions"; the ones before it are what undo goes back
// to, the ones after it what redo lays on the board again. Each position holds the step that
// led from it to the next one: "move", a human's move with the computer's answer; "newGame",
// "Új játék" (or a new start of the program after this game); "open", another game opened,
// with the settings in force before it and the opened game's ("opened", each SETTINGS an
// object of "names", "computerPlayer", "computerStrength" and "computerMaster" as above).
// "moves" are the moves played in the step, in order, each [pit, player, computer]: the pit,
// the player whose pit it is, and 1 when the computer chose it. They begin at the position
// itself, or for a new game or an opening at "from" (the counts of the new game's first
// position, of the opened game's first); replayed by the sowing rule they lead to the next
// position. A step without "moves" does not know its moves.
//
// Version 1, which the program reads too, kept the balls of each position as numbers, in
// "pits" (12 lists) and "stores" (2 lists) of [picture, x, y, speed, direction], and neither
// steps nor moves nor the master switch: its steps are moves not known.
#pragma once

#include "GameStore.h"
#include "NameLength.h"
#include "History.h"
#include "SavedGame.h"
#include "Table.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <optional>
#include <string>
#include <vector>

// A position holds at most this many balls: 12 pits of the most a new game puts in one.
constexpr int MaxGameBalls = PitCount * MaxPiecesPerPit;
// The format this program writes; it reads version 1 too.
constexpr int GameFileVersion = 2;
// A ball's bytes in "balls": its picture, then x, y, speed and direction.
constexpr int BallFileBytes = 1 + 4 * 4;

// A game file is at most this large: the largest the program writes, which the bound of the
// history makes (History.h). A file holds at most MaxKeptPositions positions (the board's own
// among them), MaxKeptBalls balls, MaxKeptMoves moves, and MaxKeptNameBytes bytes of the
// openings' names, in all. Compact JSON as the program writes it
// takes at most:
//   a ball         BallFileBytes in base64: 4/3 as many                        68 / 3
//   a position     beside its balls and moves: its keys, 2 x 14 counts of
//                  4 digits at most, 14 stopped fields, the base64's 4 bytes
//                  of padding, "from", "opened" and the two settings' keys     <= 500
//   a move         "[11,1,1],"                                                  9
//   a name's byte  in an opening: at most 6 ("\u001f")                         6
//   the rest       two names of at most 2 + 6 * MaxNameLength, the keys       <= 2 * (2 + 6 * MaxNameLength) + 200
// Reading a larger file is refused before it is read: so the reader takes every file the
// program writes, and no file makes it read more than that.
constexpr qint64 MaxPositionTextBytes = 500;
constexpr qint64 MaxGameFileBytes =
    static_cast<qint64>(MaxKeptPositions) * MaxPositionTextBytes +
    static_cast<qint64>(MaxKeptBalls) * BallFileBytes * 4 / 3 + static_cast<qint64>(MaxKeptMoves) * 9 +
    static_cast<qint64>(MaxKeptNameBytes) * 6 + 2 * (2 + 6 * MaxNameLength) + 200;
// The limit as the reader says it: whole megabytes (MiB) below it, so that "larger than" holds.
constexpr qint64 MaxGameFileMegabytes = MaxGameFileBytes / (1024 * 1024);

// The sizes of the board's fields, which a game's balls are checked against: a plain value, to
// be read on any thread.
struct TFieldSizes {
    std::array<int, FieldCount> Width{};
    std::array<int, FieldCount> Height{};

    static TFieldSizes Of(const TMirvelTable& board);
};

// The file's text, compact JSON of version 2, at most MaxGameFileBytes, written in one pass.
// Plain data in, bytes out: it may run on any thread.
QByteArray GameFileText(const TSavedGame& game);
// Writes the game to the file (CheckedWrite.h), replacing it whole or not at all; the reason,
// in the interface's language, when it cannot.
std::optional<QString> WriteGameFile(const QString& file, const TSavedGame& game);
// Reads the game kept in the file (a name from the command line keeps its very bytes, see
// FileName.h) and checks every value against the board it is to be laid on (its fields' sizes)
// and the settings' ranges; the reason (one sentence) when it is not a game this program can
// play, or the file cannot be read.
std::optional<TSavedGame> ReadGameFile(const QString& file, const TFieldSizes& fields, QString& reason);
std::optional<TSavedGame> ReadGameFile(const QString& file, const TMirvelTable& board, QString& reason);
// The game of a file's text (GameFileReader.cpp), read in one pass and every value checked as
// ReadGameFile says.
std::optional<TSavedGame> ReadGameText(QByteArrayView text, const TFieldSizes& fields, QString& reason);

// The game controller's store of games: game files of this format.
struct TGameFileStore : TGameStore {
    bool Write(const QString& file, const TSavedGame& game, QString& reason) override;
    std::optional<TSavedGame> Read(const QString& file, const TMirvelTable& board, QString& reason) override;
};
