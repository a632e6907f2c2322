// The analysis of the game ("Nézet" › "Elemzés"): the master's value of every move of the
// positions the window asks for (TMaster::RateMoves), rated on a worker thread of its own, a
// position at a time, at AnalysisTime a position, and kept by position.
//
// The window asks for the positions of the game on the board whenever it changes (Follow),
// the ones it wants first at the front. What is kept is not rated again; the search under way
// goes on if its position is still wanted and is cancelled if it is not; the rest wait their
// turn. Going back to a game or a position whose search was cancelled takes it up again. Each
// rating that comes is kept and told (Rated) on the thread the analysis was made on, the
// window's, which alone reads what is kept (Rating).
//
// The worker runs at the lowest priority (AnalysisNice): it takes little of the time that the
// window, the computer's own search and everything else on the machine want, so that it never slows a
// move (a search of its own at a budget four times a move's). So that the window's thread
// never waits for a worker held back that way, the two share only the queue of positions and
// the one under way, which either holds for a few instructions and no allocation; a rating
// comes to the window's thread as an event of its own. A position the endgame table holds is
// rated from it at once, exactly, once the table is there (the first Follow asks for it).
//
// A position is known by its pits' counts and the player to move: the values do not depend on
// the stores (Master.h). The positions kept are bounded (MaxAnalysedPositions); beyond, all but
// the ones last asked for are forgotten.
#pragma once

#include "EndgameLoader.h"
#include "KeptPosition.h"
#include "Master.h"
#include "MoveRating.h"

#include <QObject>

#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class QThread;

// The worker's nice value: the lowest priority of the ordinary scheduling, so that the master's
// own search and the window take the cores before it. Not the idle scheduling: a thread of it
// on a machine whose cores are all busy waits a second or more for a moment of its own, and a
// process ends only once each of its threads has had one (the end of a window's close took
// 0.7-1.4 s so, against 31 ms at this value).
constexpr int AnalysisNice = 19;

// The most positions kept: twice the history's own, so that the positions of every game it
// holds fit.
constexpr std::size_t MaxAnalysedPositions = 10000;

// A position as the analysis knows it: the counts of its pits and the player to move.
struct TAnalysedPosition {
    std::array<int, PitCount> Pits{};
    int Player = 0;

    static TAnalysedPosition Of(const TCountPosition& position);
    bool operator==(const TAnalysedPosition&) const = default;
};

struct TAnalysedPositionHash {
    std::size_t operator()(const TAnalysedPosition& position) const;
};

class TAnalysis : public QObject {
    Q_OBJECT

public:
    // The analysis with the game's endgame table (not owned; may be null: none). Its thread
    // starts at the first position asked for.
    explicit TAnalysis(TEndgameLoader* endgame = nullptr);
    // Cancels the search under way and waits a moment for the thread (EndWaitMs); a worker
    // that the system keeps from running that long is left to end by itself, with what it
    // shares.
    ~TAnalysis() override;

    // The budget of a position: AnalysisTime, no limit of positions. A test gives a number of
    // positions or a depth instead, so that the values do not depend on the machine. Its
    // Cancel and Endgame are the analysis' own. Set it before the first Follow.
    TMasterLimits Limits;

    // The positions to rate, those wanted first in front; what is kept already is skipped.
    // Replaces what was asked before.
    void Follow(const std::vector<TAnalysedPosition>& wanted);
    // Nothing more to rate: the search under way is cancelled. What is kept stays.
    void Stop();

    // The values of the moves of the position, when it has been rated: of every move of its
    // player to move (none when he has no move, or the position cannot be searched); null
    // before. Valid until the next rating comes.
    const TRatedMoves* Rating(const TAnalysedPosition& position) const;
    // The rating of the move from the pit in the position, when the position has been rated.
    std::optional<TMoveRating> RatingOfMove(const TAnalysedPosition& position, int pit) const;
    // Positions are waiting, being rated, or rated and not kept yet.
    bool Busy() const;
    // The positions kept.
    std::size_t Kept() const { return Ratings.size(); }

signals:
    // Some positions asked for have been rated since this was last told.
    void Rated();

private:
    // What the analysis and its worker share (Analysis.cpp): held by both, so that a worker
    // left to finish its search at the end has it still.
    struct TShared;

    // The worker: rates the positions in the queue, one at a time, until the analysis goes.
    static void Work(const std::shared_ptr<TShared>& shared);
    // On the analysis' thread: the rating has come. It is kept (beyond the bound the positions
    // not wanted any more go first) and told, once for all that came together.
    void Came(const TAnalysedPosition& position, TRatedMoves rating);

    TEndgameLoader* Endgame;
    QThread* Thread = nullptr;
    std::shared_ptr<TShared> Shared;
    // The analysis' thread's alone: what is kept, the positions last asked for, and whether a
    // Rated is on its way.
    std::unordered_map<TAnalysedPosition, TRatedMoves, TAnalysedPositionHash> Ratings;
    std::unordered_set<TAnalysedPosition, TAnalysedPositionHash> Wanted;
    bool TellPending = false;
};
