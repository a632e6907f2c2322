// A search that a flow asks its host for, and the host's side that runs it.
//
// The computer's turn does not search where it runs: it fills a TSearchJob with a copy of the
// position and the strength, waits for it (co_await TWait::Search), and plays the moves the
// job then holds. The host decides where the search runs: a window hands it to a thread of
// its own, so that it keeps painting and hears the player meanwhile, and resumes the flow on
// its own thread once the moves are there; a host without a window (a test, the match
// runner) runs it at once, in its own thread. Either way the job sees nothing but its copy,
// so the board stays as it was until the moves are played on it.
//
// The degrees' search draws its random factors from the program's one generator (Position.h),
// in the order it always has: whoever runs it on another thread makes sure that nothing else
// draws meanwhile. The master draws none.
#pragma once

#include "Master.h"
#include "Position.h"

#include <atomic>
#include <memory>
#include <vector>

struct TSearchJob {
    // What to search: the position (its counts and the player to move) and how.
    TPosition Start;
    bool Master = false;  // the master search (Master.h) instead of the degree's
    int Degree = 0;       // the degree's search, as the settings give it
    // A hint: the master's move or none. Otherwise a position the master cannot search (more
    // balls than its keys know, from a hand-edited file) is played by the degree's search.
    bool MasterOnly = false;

    // What the search found: the moves the player to move plays, in order, up to the first
    // that passes the turn (or as far as the search saw); empty when his row is empty, or
    // when the search was cancelled.
    std::vector<int> Moves;
    // The master's decision, when it searched.
    TMasterResult MasterResult;
};

// What stops a search that runs. Both may be raised from any thread.
struct TSearchFlags {
    // Esc: a degree's search still runs to its end (the very move it would have played), the
    // master ends with the move of its deepest finished iteration.
    std::atomic<bool> Stop{false};
    // The window closes, or what searched is taken back: every search ends at once and its
    // moves are not played.
    std::atomic<bool> Cancel{false};
};

// Runs the jobs of one host, one at a time, and keeps the master's table from one decision
// to the next. The table is made at the first master search.
class TSearcher {
public:
    // The master's budget of a decision; a test gives it a number of positions instead of a
    // time, so that the moves do not depend on the machine. Its Cancel is the flags' own, its
    // Endgame the one below.
    TMasterLimits MasterLimits;
    // The endgame table the master searches with; none until the host has one (EndgameTable.h).
    std::shared_ptr<const TEndgameTable> Endgame;

    // Fills the job's moves. Without flags nothing stops it.
    void Run(TSearchJob& job, TSearchFlags* flags = nullptr);

private:
    std::unique_ptr<TMaster> Master;
};

// Runs the job at once on this thread, for a host that waits for the search anyway, with the
// searcher this thread keeps for all such jobs: the master's table serves each decision after
// the first, as the window's one searcher serves its game.
void RunSearchHere(TSearchJob& job);
