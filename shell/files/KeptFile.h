// The file of a game kept between runs (KeptGames.h): the game written whole, then a journal of
// records, one for each change of the game at rest (GameFile.h shows both). A move costs the
// file what the move adds: its record appended, checked and synced; the positions played before
// are not written again. Now and then (when the journal would grow beyond as much as the game
// takes, at least MinJournalBytes and at most MaxJournalBytes), the game is written whole in
// its place through the checked writer, and so it is at the end of the run (Compact).
//
// An append that fails leaves the file's end as it was where it can (the file is cut back to
// the length it had), and the game is then written whole at once; until a whole write has
// worked, nothing is appended again, so that a record never follows one that was torn.
//
// Plain system calls, no event loop: the kept games' thread calls it after every change, a
// benchmark or a test at will.
#pragma once

#include "GameFile.h"

#include <QByteArrayView>
#include <QString>

#include <optional>

// A journal may grow at least this far before the game is written whole again, whatever the
// game takes.
constexpr qint64 MinJournalBytes = 256 * 1024;

// The step from the game written to the game now, when a record can tell it: the positions
// that remain, in their order, each as it was, and those added after them, none a root.
std::optional<TJournalStep> JournalStep(const TSavedGame& written, const TSavedGame& now);

class TKeptFile {
public:
    explicit TKeptFile(const QString& file) : File(file) {}

    // Keeps the game in the file: its record appended when the file holds the game written
    // last and its journal has room, otherwise the game whole. The reason, in one phrase of the
    // interface's language, when it cannot be kept.
    std::optional<QString> Write(const TSavedGame& game);
    // The game written last, whole again, when a journal follows it.
    std::optional<QString> Compact();

    const QString File;
    // What the file holds: the bytes of its game, and of the journal after it.
    qint64 GameBytes() const { return Game; }
    qint64 JournalBytes() const { return Journal; }

private:
    std::optional<QString> WriteWhole(const TSavedGame& game);
    // The record at the end of the file, synced; the system's error number when it fails.
    int Append(QByteArrayView record) const;

    // The game the file holds, journal and all, while a record may be appended to it.
    std::optional<TSavedGame> Written;
    qint64 Game = 0;
    qint64 Journal = 0;
};
