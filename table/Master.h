// The master strength ("Mester"): an alpha-beta search of our own over the ball counts.
//
// Value. A position is worth, to the player to move, the store lead he gains from here to the
// end of the game: the balls the rest of the game puts into his store, less those it puts into
// his opponent's. Only the last ball of a move can go into a store, and then the mover plays
// again, so with v(q) the value of the position q after a move:
//
//     v(p) = 0                                    the game is over (the balls left count
//                                                 for nobody)
//     v(p) = max over the moves m of              otherwise:
//              1 ball + v(q)   if m ends in the mover's store (he is to move in q again)
//              -v(q)           if the turn passes (q is valued from the other side)
//
// An extra turn keeps the side: its value is added, not negated. The search follows that rule
// to a depth that counts the changes of turn (as the degrees do), so a chain of extra turns is
// searched to its end, and values the positions it stops at by Evaluate (Evaluation.h). Since
// the value does not depend on the stores, the positions it searches leave them out
// (MasterPosition.h).
//
// The search: iterative deepening, depth 1, 2, 3 ... , each a negamax alpha-beta search with a
// null window for every move after the first of a position (searched again in full when it
// beats the first); a transposition table (Transposition.h); moves tried in the order: the
// table's best move, moves that end in the mover's store (nearest the store first), then the
// others by how often they cut off the search before (the history heuristic). A search whose
// every line reaches the end of the game gives the exact value (the table keeps such a value
// for every depth); once an iteration finds nothing but such lines, deeper ones would give the
// same, and the search stops. There is no endgame search apart from this: once few balls are
// in play positions come round again, which the game has no rule for, and a line that comes
// round again never ends, so the search values it at its depth like any other line.
//
// The budget: the search stops at its time, at its number of positions, or when its flag is
// raised (from any thread). Stopped by its flag, it answers with the move of its deepest
// finished iteration; stopped by its time or positions, with the best move of the iteration
// under way when that has searched the previous best move already (which it searches first),
// otherwise with that of the deepest finished iteration. Within the time it begins no
// iteration after half of it. Tests give it a number of positions and no time, so that its
// answer does not depend on the machine.
//
// It reads nothing of the program: no settings, no random generator, no board. It works on
// its own copy of the counts and on the table of its own TMaster, so it may run on a thread
// of its own while the window's thread plays on the board; a TMaster runs one search at a
// time.
#pragma once

#include "MasterPosition.h"
#include "Position.h"
#include "Transposition.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <vector>

// The deepest iteration, in changes of turn; no line of the search is longer than this many
// moves either.
constexpr int MaxMasterDepth = 64;

struct TMasterLimits {
    // The time of a decision; zero for no limit of time.
    std::chrono::microseconds Time{50000};
    // The most positions to search; 0 for no limit.
    std::int64_t Nodes = 0;
    // The deepest iteration, 1 .. MaxMasterDepth.
    int Depth = MaxMasterDepth;
    // Raised, the search stops as soon as it sees it; not owned, may be null.
    const std::atomic<bool>* Cancel = nullptr;
    // The transposition table. Off, every position is searched anew.
    bool UseTable = true;
    // A stored value is taken only for a search of the very depth it was found at (not of a
    // smaller one): the search then gives the same value as a plain minimax of its depth.
    bool TableAtEqualDepthOnly = false;
};

struct TMasterResult {
    // The pit to play, -1 when there is none: the row is empty, the position cannot be
    // searched (a negative count, or more than MaxBallsInPlay balls), or the flag stopped the
    // search before its first iteration finished. When the time or the number of positions
    // ran out before that, the move the search would have tried first (Depth 0).
    int Pit = -1;
    // The computer's moves to play, in order: Pit, then the moves of its extra turns after it
    // on the line the search expects, as far as the line is known. Empty when Pit is -1.
    std::vector<int> Line;
    // The value of the position to the player to move, in points (BallValue a ball): the store
    // lead he can expect to gain from here, the stores of the position not counted.
    int Value = 0;
    int Depth = 0;           // the deepest finished iteration, in changes of turn
    int Plies = 0;           // the moves of the principal line of Pit, extra turns included
    std::int64_t Nodes = 0;  // positions searched
    bool Exact = false;      // every line of the deepest iteration reached the end of the game
    bool Cancelled = false;  // the flag stopped the search
};

class TMaster {
public:
    // The decision for the player to move of the position (its stores and line are not read).
    TMasterResult Search(const TPosition& position, const TMasterLimits& limits);
    // Forgets what earlier searches stored (for a new game); keeps the table's memory.
    void Clear();
    // The transposition table's memory has been taken: by the first search that uses it.
    bool TableIsMade() const { return Table.IsMade(); }

private:
    using TClock = std::chrono::steady_clock;

    int Negamax(const TMasterPosition& position, int depth, int alpha, int beta, int ply);
    // The non-empty pits of the row of the player to move, best first; returns how many.
    int OrderedMoves(const TMasterPosition& position, int tableMove, std::array<int, PitsPerRow>& moves) const;
    // Looks at the limits (the time only every TimeCheckInterval positions).
    bool ShouldStop();
    std::vector<int> OwnMovesOfLine(TMasterPosition position) const;

    static constexpr int TimeCheckInterval = 256;

    TTransposition Table;
    // History[player][pit]: how much that move has cut off the search, weighted by depth.
    std::array<std::array<int, PitCount>, PlayerCount> History{};
    // The best line found below each ply: Pv[ply][0 .. PvLength[ply] - 1].
    std::array<std::array<std::int8_t, MaxMasterDepth + 1>, MaxMasterDepth + 1> Pv{};
    std::array<int, MaxMasterDepth + 1> PvLength{};

    // The search under way.
    TMasterLimits Limits;
    TClock::time_point Deadline{};
    std::int64_t Nodes = 0;
    bool Stopped = false;    // a limit stopped the search: the iteration under way stops
    int RootValue = 0;       // the value of the best move of the iteration under way so far
    int PreviousBest = -1;   // the move of the last finished iteration, searched first at the top
    bool Cancelled = false;
    bool Horizon = false;    // some line of the position being searched ended before the end of the game
};
