// The thread the game's searches run on, so that the window's thread goes on painting and
// hearing the player while the computer thinks.
//
// A search runs on its own copy of the job; its result comes back to the thread of this
// object through its event loop, and only if the search was not cancelled meanwhile. The
// searches run one at a time, in the order they were started, and share one searcher, so the
// master's table serves the computer's decisions and the hints alike. The first master search
// asks the endgame loader for its table, and each search takes the table once it is there.
#pragma once

#include "EndgameLoader.h"
#include "SearchJob.h"

#include <QObject>
#include <QThreadPool>

#include <functional>
#include <memory>
#include <vector>

class TSearchThread : public QObject {
    Q_OBJECT

public:
    // What comes back: the search's flags (as Start gave them) and the job with its moves.
    using TDone = std::function<void(const std::shared_ptr<TSearchFlags>& flags, const TSearchJob& job)>;

    TSearchThread();
    // Cancels what still runs and waits for it.
    ~TSearchThread() override;

    // The master's budget; set it before the first search.
    TMasterLimits& MasterLimits() { return Searcher.MasterLimits; }

    // Runs a copy of the job on the thread; done is called on this object's thread with the
    // filled job, unless the flags' Cancel was raised before it could be. The flags are the
    // search's own: raise them to stop it.
    std::shared_ptr<TSearchFlags> Start(const TSearchJob& job, TDone done);
    // Waits until every search started has ended (raise their Cancel first to make it quick).
    void Wait();
    // Cancels every search started, and waits until they have ended.
    void CancelAll();

    // Called on the thread before each search begins, with its flags; a test holds the search
    // there until it lets it go or the search is cancelled.
    std::function<void(const TSearchFlags& flags)> BeforeSearch;
    // Where the master's endgame table comes from; not owned, may be null (no table).
    TEndgameLoader* Endgame = nullptr;

private:
    TSearcher Searcher;  // touched by the thread alone while a search runs
    QThreadPool Pool;
    // The flags of the searches started, as long as someone keeps them.
    std::vector<std::weak_ptr<TSearchFlags>> Started;
};
