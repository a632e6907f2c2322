// A game kept in a file (".mirvel"): the tree of the history with the board's own position in
// it, the steps between its positions with the moves played in them, the players' names and the
// computer player. Versioned JSON, written through the checked writer, so that a crash or a full
// disk while saving leaves the old file (or none), never half of one. A saved game and the game
// kept between runs (KeptGames.h) are files of this format alike; a kept game's file goes on
// after the game with a journal of what changed since.
//
// Version 3, which the program writes: the game, compact JSON on one line, then a newline.
//
//   {"format": "mirvel", "version": 3,
//    "names": ["Játékos 1", "Játékos 2"], "computerPlayer": 1, "computerStrength": 2,
//    "computerMaster": false,
//    "current": 3,
//    "positions": [
//      {"playerToMove": 0, "counts": [14 numbers], "stopped": [fields whose balls are held still],
//       "balls": "base64 of every ball, field by field",
//       "step": "newGame", "from": {"playerToMove": 0, "counts": [...]}, "moves": [], "redo": 1},
//      {"parent": 0, ..., "step": "move", "moves": [[2, 0, 0]], "redo": 2},
//      {"parent": 1, ..., "step": "move", "moves": [[8, 1, 1]]},
//      {"parent": 1, ..., "step": "open", "from": {...}, "moves": [],
//       "opened": {"before": SETTINGS, "after": SETTINGS}},
//      ...]}
//
// "positions" is the tree of the history, every position the board came to. The first is its
// root and has no "parent"; every other has one: the number (from 0) of the position it was
// reached from, which comes before it. "redo" names the child (a position whose parent it is)
// that the line played goes on to, which redo lays on the board; without it the line ends there.
// "current" is the board's position.
//
// Fields are numbered 0 .. 11 for the pits and 12, 13 for stores 0 and 1; "counts" holds each
// field's balls. A ball is BallFileBytes bytes: its picture 0 .. 3 (blue, yellow, red, green)
// in one byte, then its centre x and y relative to the centre of its field in pixels (y
// downward), its speed in pixels per tick and its direction in radians, each an IEEE 754
// single-precision number in 4 bytes, least significant byte first: exactly as the game holds
// it, and a quarter the size of the numbers written out.
//
// "step" is what led to the position from its parent: "move", a move; "newGame", "Új játék" (or
// a new start of the program after this game), and the root's, the start of the first game;
// "open", another game opened, with the settings in force before it and the opened game's
// ("opened", each SETTINGS an object of "names", "computerPlayer", "computerStrength" and
// "computerMaster" as above). "moves" are the moves played in the step, in order, each [pit,
// player, computer]: the pit, the player whose pit it is, and 1 when the computer chose it.
// The program writes one move for a move and none for the other steps, whose position is the
// new game's first; a file of version 2 read in may hold more (a human's move with the
// computer's answer), with no position kept between them. They begin at the parent's counts,
// or at "from", which a new game, an opening and a root have (the counts of the new game's first
// position, of the opened game's first); replayed by the sowing rule they lead to the position.
// A step without "moves" does not know its moves. "ownStep": true marks a move of the
// computer's that is a step of its own, where undo and redo stop (the demo's first move);
// otherwise undo and redo pass over the computer's moves to where a human chose.
//
// A kept game's journal: after the game's line, records, each one line of compact JSON and its
// newline, appended and synced one by one (KeptFile.h), each what changed after it:
//
//   {"drop": [4, 5], "positions": [{"parent": 7, ...}], "redo": [[7, 9]], "current": 9,
//    "names": [...], "computerPlayer": 1, "computerStrength": 2, "computerMaster": false}
//
// "drop" (in rising order) takes positions out, those after them moving down in their place;
// a position whose parent goes is the new root, which only the first may be. "positions" are
// added after all the others, each with its "parent" (none is a root). Each pair of "redo" sets
// a position's "redo" (-1 for none); one whose child is dropped has none. Then the board's
// position and the settings, as in the game. Read in order, the records give exactly the game
// that writing it whole would have given. The last record may be torn (a crash while it was
// written): one without its newline, or one that does not read, is left out; any other record
// that does not read makes the file unreadable.
//
// What this version does not know: a key of no meaning here, in the game's object, a
// position, a step's settings or a record, is passed over (its value must still be JSON, and
// no key may stand twice in one object), so that a later version may add keys that this one
// reads past; the game written again leaves them out. A change of what a known key means is a
// new version, which this one refuses.
//
// Version 2, which the program reads too, held the history as a line, not a tree: no "parent"
// or "redo", the positions one after another, each with the step that led from it to the next
// ("next": "move", "newGame" or "open", with "from", "moves" and "opened" as above), the board's
// at "current" (the ones after it what redo laid on the board again). It is read as a tree of
// one line, each step a step of its own for undo and redo. Version 1 kept the balls of each position as numbers, in "pits" (12 lists) and
// "stores" (2 lists) of [picture, x, y, speed, direction], and neither steps nor moves nor the
// master switch: its steps are moves not known.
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
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// A position holds at most this many balls: 12 pits of the most a new game puts in one.
constexpr int MaxGameBalls = PitCount * MaxPiecesPerPit;
// The format this program writes; it reads versions 1 and 2 too.
constexpr int GameFileVersion = 3;
// A ball's bytes in "balls": its picture, then x, y, speed and direction.
constexpr int BallFileBytes = 1 + 4 * 4;

// A game's text (the file without its journal) is at most this large: the largest the program
// writes, which the bound of the history makes (History.h). A game holds at most
// MaxKeptPositions positions (the board's own among them), MaxKeptBalls balls, MaxKeptMoves
// moves, and MaxKeptNameBytes bytes of the openings' names, in all. Compact JSON as the program
// writes it takes at most:
//   a ball         BallFileBytes in base64: 4/3 as many                        68 / 3
//   a position     beside its balls and moves: its keys, "parent" and "redo" of
//                  4 digits, 2 x 14 counts of 4 digits at most, 14 stopped
//                  fields, the base64's 4 bytes of padding, "from", "opened"
//                  and the two settings' keys (512 counted)                     <= 540
//   a move         "[11,1,1],"                                                  9
//   a name's byte  in an opening: at most 6 ("\u001f")                         6
//   the rest       two names of at most 2 + 6 * MaxNameLength, the keys, the
//                  newline                                                     <= 2 * (2 + 6 * MaxNameLength) + 200
constexpr qint64 MaxPositionTextBytes = 540;
constexpr qint64 MaxGameTextBytes =
    static_cast<qint64>(MaxKeptPositions) * MaxPositionTextBytes +
    static_cast<qint64>(MaxKeptBalls) * BallFileBytes * 4 / 3 + static_cast<qint64>(MaxKeptMoves) * 9 +
    static_cast<qint64>(MaxKeptNameBytes) * 6 + 2 * (2 + 6 * MaxNameLength) + 200;
// A kept game's journal takes at most this much after its game: the keeper writes the game
// whole again rather than let it grow beyond (KeptFile.h).
constexpr qint64 MaxJournalBytes = 4 * 1024 * 1024;
// A file is at most this large. Reading a larger file is refused before it is read: so the
// reader takes every file the program writes, and no file makes it read more than that.
constexpr qint64 MaxGameFileBytes = MaxGameTextBytes + MaxJournalBytes;
// The limit as the reader says it: whole megabytes (MiB) below it, so that "larger than" holds.
constexpr qint64 MaxGameFileMegabytes = MaxGameFileBytes / (1024 * 1024);

// The sizes of the board's fields, which a game's balls are checked against: a plain value, to
// be read on any thread.
struct TFieldSizes {
    std::array<int, FieldCount> Width{};
    std::array<int, FieldCount> Height{};

    static TFieldSizes Of(const TMirvelTable& board);
};

// The file's text, compact JSON of version 3 and its newline, at most MaxGameTextBytes, written
// in one pass. Plain data in, bytes out: it may run on any thread.
QByteArray GameFileText(const TSavedGame& game);

// What a record of a kept game's journal takes the game last written to: the positions that
// go, and those of the game now from the first added on; the rest is the game now's.
struct TJournalStep {
    std::vector<std::size_t> Dropped;  // in the game written, rising
    std::size_t FirstAdded = 0;        // in the game now
    // The positions that remain whose "redo" changes, in the game now, with it.
    std::vector<std::pair<std::size_t, std::size_t>> Redo;
};
// The record's line, and its newline.
QByteArray JournalRecordText(const TSavedGame& now, const TJournalStep& step);
// Writes the game to the file (CheckedWrite.h), replacing it whole or not at all; the reason,
// in the interface's language, when it cannot.
std::optional<QString> WriteGameFile(const QString& file, const TSavedGame& game);
// Reads the game kept in the file (a name from the command line keeps its very bytes, see
// FileName.h) and checks every value against the board it is to be laid on (its fields' sizes)
// and the settings' ranges; the reason (one sentence) when it is not a game this program can
// play, or the file cannot be read.
std::optional<TSavedGame> ReadGameFile(const QString& file, const TFieldSizes& fields, QString& reason);
std::optional<TSavedGame> ReadGameFile(const QString& file, const TMirvelTable& board, QString& reason);
// The game of a file's text (GameFileReader.cpp), its journal's records applied, read in one
// pass and every value checked as ReadGameFile says.
std::optional<TSavedGame> ReadGameText(QByteArrayView text, const TFieldSizes& fields, QString& reason);

// The game controller's store of games: game files of this format.
struct TGameFileStore : TGameStore {
    bool Write(const QString& file, const TSavedGame& game, QString& reason) override;
    std::optional<TSavedGame> Read(const QString& file, const TMirvelTable& board, QString& reason) override;
};
