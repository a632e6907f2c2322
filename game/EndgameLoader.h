// The endgame table of the game's master (EndgameTable.h): read from its file in the user's cache
// folder, or built and kept there, on a thread of its own, the first time the master needs it.
//
// The first search of the master (a decision of the computer or a hint) asks for it (Need). A
// table kept by an earlier run is read in a fraction of a second; when there is none, or it is
// damaged or of another version, it is built (some 9 s on one core for the 17 balls of
// KeptEndgameBalls) and written into the file for the next runs, through the checked writing
// of EndgameFile.h. Until it is there, the master searches as it does without one; once it is,
// every later search takes it (Table), from any thread. What went wrong is said on standard
// error, in one line: a file that had to be built again, one that cannot be written (the table
// is used all the same, and built again at the next run).
//
// Destroyed while it builds, it stops the build and waits for its thread, which then writes
// nothing.
#pragma once

#include "EndgameTable.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

class TEndgameLoader : public QObject {
    Q_OBJECT

public:
    // A loader of the table of up to balls balls, with no file yet.
    explicit TEndgameLoader(int balls = KeptEndgameBalls);
    ~TEndgameLoader() override;

    // The file the table is kept in; empty for none, when the master never has a table. Set it
    // before the first Need.
    void SetFile(const QString& file);
    // Reads or builds the table on a thread of the loader's own, unless it has begun to already
    // or there is no file. Returns at once. On the thread the loader was made on, as SetFile.
    void Need();
    // The table, once it is there; null before, and when there is none.
    std::shared_ptr<const TEndgameTable> Table() const;
    // Whether the table had to be built (the file held none), once it is there.
    bool Built() const { return WasBuilt.load(); }
    // Waits until the loader's thread has ended, if one was started.
    void Wait();

signals:
    // The table is there; told on the loader's own thread (the one it was made on).
    void Ready();

private:
    // On the loader's thread: the table of the file, then Ready.
    void Load(const QString& file);

    const int Balls;
    QString File;
    std::atomic<bool> Cancel{false};
    std::atomic<bool> WasBuilt{false};
    mutable std::mutex Lock;  // guards Loaded
    std::shared_ptr<const TEndgameTable> Loaded;
    std::thread Thread;
};
