// The games kept between runs of the program: the game on the board with its history, written
// after every change of the game at rest, and read again at the next start.
//
// They lie in the program's data folder (QStandardPaths::AppDataLocation of the organisation
// Quildar and the application Mirvel: ~/.local/share/Quildar/Mirvel/), one file for each run of
// the program, named by the time it started and its
// process id ("kept-20250114-093015.042-4711.mirvel"), so that two programs running at once
// never write each other's. They are game files like any other (GameFile.h): "Megnyitás…"
// opens one. A start reads the newest (the one written last) that opens, and once its own file
// is written the oldest beyond KeptFileCount are removed.
//
// Reading and writing run on a thread of their own, so that neither start-up nor a move waits
// for the disk: the game is handed over as it is (its positions are shared, not copied) and is
// turned into the file's text there. A game handed over while the one before is still being
// written replaces any that waits: only the newest is written. The file is the game written
// whole, then a record appended for each change (KeptFile.h), so that a move writes what it
// adds; a crash or a full disk leaves the game kept before, or the one of the last record
// whole. At the end the game is written whole again, without its journal.
#pragma once

#include "GameFile.h"
#include "GameKeeper.h"
#include "KeptFile.h"

#include <QObject>
#include <QString>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

// The kept files of earlier runs that are left beside this run's.
constexpr int KeptFileCount = 5;

// The folder of the kept games: the program's data folder.
QString KeptGamesFolder();

class TKeptGames : public QObject, public TGameKeeper {
    Q_OBJECT

public:
    // This run's file in the folder; nothing is read or written yet.
    explicit TKeptGames(const QString& folder);
    // Waits for the file being written, and for the game that waits to be written; then writes
    // the last game whole, its journal gone.
    ~TKeptGames() override;

    // The newest kept game that opens, checked against the fields, is read on the thread, and
    // then handed to found on this object's thread (nothing when there is none). A file that is
    // missing is passed over silently; one that cannot be read or holds no game, with a line on
    // standard error. The folder is first rid of what writes ended in the middle left there
    // (TemporaryFiles.h).
    void ReadNewest(const TFieldSizes& fields, std::function<void(std::optional<TSavedGame>)> found);
    void Keep(TSavedGame game) override;
    // While held, a game handed over waits to be written (the newest replacing the one before),
    // so that start-up's first paint does not share its core with the writing of a long game.
    // The release writes what waits; so does the end of this object, when it was never released.
    void HoldWrites();
    void ReleaseWrites();

    // This run's file.
    const QString File;

private:
    void Work();
    std::optional<TSavedGame> Newest(const TFieldSizes& fields) const;
    void Write(const TSavedGame& game);
    // Removes the oldest kept files beyond KeptFileCount, never this run's.
    void RemoveOldest() const;

    const QString Folder;
    std::mutex Lock;
    std::condition_variable Wake;
    // What the thread is to do next, under Lock.
    std::optional<TFieldSizes> ReadAsked;
    std::function<void(std::optional<TSavedGame>)> Found;
    std::optional<TSavedGame> Waiting;
    bool Stopping = false;
    bool WritesHeld = false;
    // The thread's own: this run's file; it has been written; the reason of the last failure
    // said.
    TKeptFile Kept;
    bool Written = false;
    QString SaidFailure;
    std::thread Thread;
};
