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
// same, and the search stops. Once few balls are in play positions come round again, which the
// game has no rule for, and a line that comes round again never ends, so the search values it
// at its depth like any other line.
//
// The endgame table (EndgameTable.h), when the limits give one: a position with no more balls in
// its pits than the table holds is not searched, its exact value is the table's, as that of an
// ended game is 0. A decision in such a position is the table's alone: its winning move for a
// positive value (a move that only keeps the value could let the game go round for ever), else
// the move of the best value, a move into the store or one that ends the game first among equal
// ones, so that the game goes on towards its end where it can.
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

#include "EndgameTable.h"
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
    // The endgame table: the positions it holds are valued from it, not searched. Not owned;
    // may be null, and is by default, so that a search gives the same answer wherever it runs.
    const TEndgameTable* Endgame = nullptr;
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
                             // or the endgame table
    bool Cancelled = false;  // the flag stopped the search
    bool Endgame = false;    // the endgame table holds the position: the answer is its own
};

// The value of each move of a position: what the analysis of a game compares the move played
// with.
struct TMoveValue {
    int Pit = -1;
    int Value = 0;  // in points, for the player to move, as TMasterResult's
};

struct TRatedMoves {
    // Every move of the player to move, in pit order; empty when the search has none (as
    // TMasterResult's Pit -1), or was stopped before its first iteration finished.
    std::vector<TMoveValue> Moves;
    int Best = -1;           // the pit of the best value, the move the search would play
    int Depth = 0;           // the iteration the values come from
    std::int64_t Nodes = 0;
    bool Exact = false;      // every value is that of the whole game
    bool Cancelled = false;
    bool Endgame = false;    // the values are the endgame table's
};

class TMaster {
public:
    // The decision for the player to move of the position (its stores and line are not read).
    TMasterResult Search(const TPosition& position, const TMasterLimits& limits);
    // The value of every move of the player to move, each searched with a full window at every
    // iteration (a decision's search knows only that the others are no better than the best),
    // within the same limits. Dearer than a decision: at a given depth it searches every move
    // as the best one.
    TRatedMoves RateMoves(const TPosition& position, const TMasterLimits& limits);
    // Forgets what earlier searches stored (for a new game); keeps the table's memory.
    void Clear();
    // The transposition table's memory has been taken: by the first search that uses it.
    bool TableIsMade() const { return Table.IsMade(); }

private:
    using TClock = std::chrono::steady_clock;

    // Readies the search of the position within the limits; false when it cannot be searched.
    bool Begin(const TPosition& position, const TMasterLimits& limits, TMasterPosition& root);
    // The decision of a position the endgame table holds.
    TMasterResult EndgameDecision(TMasterPosition position) const;
    // The value of the move from the position by the endgame table, which holds it.
    int EndgameValueOfMove(const TMasterPosition& position, int pit) const;
    int Negamax(const TMasterPosition& position, int depth, int alpha, int beta, int ply);
    // The non-empty pits of the row of the player to move, best first; returns how many.
    int OrderedMoves(const TMasterPosition& position, int tableMove, std::array<int, PitsPerRow>& moves) const;
    // Looks at the limits (the time only every TimeCheckInterval positions).
    bool ShouldStop();
    // The time spent leaves too little for another iteration.
    bool BeginsNoMoreIterations() const;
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
    TClock::time_point Start{};
    // Rating every move: each move at the top is searched with a full window, its value kept in
    // RootValues[pit] (of the iteration under way).
    bool RatingAll = false;
    std::array<int, PitCount> RootValues{};
};
