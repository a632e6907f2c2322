// The master search: iterative deepening over a negamax alpha-beta search.
#include "Master.h"

#include "Evaluation.h"

#include <algorithm>
#include <climits>

namespace {

// Beyond every value a game can have (Evaluation.h).
constexpr int Infinity = 32000;

// The depth the table keeps for a value that no horizon touched: it holds at any depth.
constexpr int SolvedDepth = 255;

// All iterations up to the next one search about three times the positions of all before it:
// from one depth to the next the count grows by 2 to 6 times, 3 on the average (the positions
// of bench_master, depths 1 to 14). An iteration is begun only while the time spent is below
// 1 / IterationGrowth of the time: one begun later would end after it. One begun before may
// not end either, but what it found by then counts (Search).
constexpr int IterationGrowth = 2;

// The search stops this share of its time before the time is up, so that a decision stopped
// at its deadline, with the unwinding of its lines and the return of its answer, ends within
// its time (the deadline is looked at every TimeCheckInterval positions, some 25 us).
constexpr int TimeMarginShare = 50;

// Move ordering scores: the table's move, then extra turns (nearest the store first), then
// the history counts, which stay below ExtraTurnScore.
constexpr int TableMoveScore = 1 << 30;
constexpr int ExtraTurnScore = 1 << 29;
constexpr int MaxHistory = ExtraTurnScore - 1;

} // namespace

void TMaster::Clear()
{
    Table.Clear();
    History = {};
}

bool TMaster::Begin(const TPosition& position, const TMasterLimits& limits, TMasterPosition& root)
{
    Limits = limits;
    Limits.Depth = std::clamp(Limits.Depth, 1, MaxMasterDepth);
    Nodes = 0;
    Stopped = false;
    Cancelled = false;

    // Counts that no game can hold would reach beyond the hash keys.
    int balls = 0;
    for (const int count : position.Pits) {
        if (count < 0 || count > MaxBallsInPlay)
            return false;
        balls += count;
    }
    if (balls > MaxBallsInPlay)
        return false;
    root = TMasterPosition::Of(position.Pits, position.PlayerToMove == 1 ? 1 : 0);
    if (root.IsGameOver())
        return false;
    if (Limits.Cancel && Limits.Cancel->load(std::memory_order_relaxed)) {
        Cancelled = true;
        return false;
    }

    Start = TClock::now();
    Deadline = Start + Limits.Time - Limits.Time / TimeMarginShare;
    if (Limits.UseTable)
        Table.NewSearch();
    // What cut off the search in earlier decisions still tells something, but less.
    for (auto& player : History)
        for (int& count : player)
            count /= 2;
    PreviousBest = -1;
    return true;
}

bool TMaster::BeginsNoMoreIterations() const
{
    return Limits.Time.count() > 0 && (TClock::now() - Start) * IterationGrowth > Limits.Time;
}

TMasterResult TMaster::Search(const TPosition& position, const TMasterLimits& limits)
{
    TMasterResult result;
    TMasterPosition root;
    if (!Begin(position, limits, root)) {
        result.Cancelled = Cancelled;
        return result;
    }
    if (Limits.Endgame && Limits.Endgame->Holds(root.Balls))
        return EndgameDecision(root);

    for (int depth = 1; depth <= Limits.Depth; ++depth) {
        Horizon = false;
        const int value = Negamax(root, depth, -Infinity, Infinity, 0);
        if (Stopped) {
            // Stopped by its time or its positions, an iteration that has searched its first
            // moves, the previous best among them, knows a move at least as good as the last
            // finished one found: the best of them. Stopped by the flag, the search keeps the
            // deepest finished iteration.
            if (!Cancelled && PvLength[0] > 0) {
                result.Pit = Pv[0][0];
                result.Value = RootValue;
                result.Plies = PvLength[0];
                result.Line = OwnMovesOfLine(root);
            }
            break;
        }
        result.Pit = Pv[0][0];
        PreviousBest = result.Pit;
        result.Value = value;
        result.Depth = depth;
        result.Plies = PvLength[0];
        result.Exact = !Horizon;
        result.Line = OwnMovesOfLine(root);
        if (result.Exact || BeginsNoMoreIterations())
            break;
    }
    result.Nodes = Nodes;
    result.Cancelled = Cancelled;
    // A budget too small for the first iteration (a long chain of extra turns can make that
    // one large) still leaves a move to play: the first in the search's order.
    if (result.Pit < 0 && !Cancelled) {
        const TTableEntry* entry = Limits.UseTable ? Table.Find(root.Key) : nullptr;
        const int tableMove =
            entry && entry->Move != TTableEntry::NoMove ? FirstPit(root.PlayerToMove) + entry->Move : -1;
        std::array<int, PitsPerRow> moves;
        OrderedMoves(root, tableMove, moves);
        result.Pit = moves[0];
        result.Line = {moves[0]};
    }
    return result;
}

TRatedMoves TMaster::RateMoves(const TPosition& position, const TMasterLimits& limits)
{
    TRatedMoves rated;
    TMasterPosition root;
    if (!Begin(position, limits, root)) {
        rated.Cancelled = Cancelled;
        return rated;
    }
    const int first = FirstPit(root.PlayerToMove);
    if (Limits.Endgame && Limits.Endgame->Holds(root.Balls)) {
        for (int pit = first; pit < first + PitsPerRow; ++pit)
            if (root.Pits[pit] > 0)
                rated.Moves.push_back({pit, EndgameValueOfMove(root, pit) * BallValue});
        rated.Best = EndgameDecision(root).Pit;
        rated.Exact = rated.Endgame = true;
        return rated;
    }

    RatingAll = true;
    for (int depth = 1; depth <= Limits.Depth; ++depth) {
        Horizon = false;
        Negamax(root, depth, -Infinity, Infinity, 0);
        if (Stopped)
            break;  // the values of the last finished iteration stand
        rated.Moves.clear();
        for (int pit = first; pit < first + PitsPerRow; ++pit)
            if (root.Pits[pit] > 0)
                rated.Moves.push_back({pit, RootValues[pit]});
        rated.Best = PreviousBest = Pv[0][0];
        rated.Depth = depth;
        rated.Exact = !Horizon;
        if (rated.Exact || BeginsNoMoreIterations())
            break;
    }
    RatingAll = false;
    rated.Nodes = Nodes;
    rated.Cancelled = Cancelled;
    return rated;
}

int TMaster::EndgameValueOfMove(const TMasterPosition& position, int pit) const
{
    TMasterPosition next = position;
    const bool again = next.Play(pit);
    const int after = Limits.Endgame->Value(next.Pits, next.PlayerToMove);
    return again ? 1 + after : -after;
}

TMasterResult TMaster::EndgameDecision(TMasterPosition position) const
{
    const TEndgameTable& table = *Limits.Endgame;
    TMasterResult result;
    result.Value = table.Value(position.Pits, position.PlayerToMove) * BallValue;
    result.Exact = true;
    result.Endgame = true;
    const int player = position.PlayerToMove;
    while (position.PlayerToMove == player && !position.IsGameOver()) {
        int pit = table.Find(position.Pits, player).WinningPit;
        if (pit < 0) {
            // The best value; among equal ones a move into the store or one that ends the game,
            // then the first in the row.
            int best = INT_MIN;
            for (int candidate = FirstPit(player); candidate <= LastPit(player); ++candidate) {
                if (position.Pits[candidate] == 0)
                    continue;
                TMasterPosition next = position;
                const bool onward = next.Play(candidate) || next.IsGameOver();
                const int score = 2 * EndgameValueOfMove(position, candidate) + (onward ? 1 : 0);
                if (score > best) {
                    best = score;
                    pit = candidate;
                }
            }
        }
        result.Line.push_back(pit);
        if (!position.Play(pit))
            break;
    }
    result.Pit = result.Line.front();
    result.Plies = static_cast<int>(result.Line.size());
    return result;
}

bool TMaster::ShouldStop()
{
    if (Limits.Cancel && Limits.Cancel->load(std::memory_order_relaxed)) {
        Cancelled = true;
        return true;
    }
    if (Limits.Nodes > 0 && Nodes >= Limits.Nodes)
        return true;
    return Limits.Time.count() > 0 && Nodes % TimeCheckInterval == 0 && TClock::now() >= Deadline;
}

// The principal line, from its first move up to the first move that passes the turn: the
// moves the computer makes before its opponent is to move.
std::vector<int> TMaster::OwnMovesOfLine(TMasterPosition position) const
{
    std::vector<int> line;
    const int player = position.PlayerToMove;
    for (int j = 0; j < PvLength[0] && position.PlayerToMove == player; ++j) {
        const int pit = Pv[0][j];
        line.push_back(pit);
        position.Play(pit);
    }
    return line;
}

int TMaster::OrderedMoves(const TMasterPosition& position, int tableMove, std::array<int, PitsPerRow>& moves) const
{
    const int first = FirstPit(position.PlayerToMove);
    std::array<int, PitsPerRow> scores;
    int count = 0;
    for (int i = 0; i < PitsPerRow; ++i) {
        const int pit = first + i;
        if (position.Pits[pit] == 0)
            continue;
        int score = History[position.PlayerToMove][pit];
        if (pit == tableMove)
            score = TableMoveScore;
        else if (position.GivesExtraTurn(pit))
            score = ExtraTurnScore + i;
        // Insertion by score, the best first; equal scores keep pit order.
        int j = count++;
        for (; j > 0 && scores[j - 1] < score; --j) {
            scores[j] = scores[j - 1];
            moves[j] = moves[j - 1];
        }
        scores[j] = score;
        moves[j] = pit;
    }
    return count;
}

// Fail-soft negamax over the value of Master.h. depth >= 1 at every call from the top; a
// position at depth 0, or MaxMasterDepth moves below the top, is valued by Evaluate. A chain of
// extra turns is at most as long as the balls in play, so every line comes to an end.
int TMaster::Negamax(const TMasterPosition& position, int depth, int alpha, int beta, int ply)
{
    PvLength[ply] = 0;
    if (ShouldStop()) {
        Stopped = true;
        return 0;
    }
    ++Nodes;
    if (position.IsGameOver())
        return 0;
    if (Limits.Endgame && Limits.Endgame->Holds(position.Balls))
        return Limits.Endgame->Value(position.Pits, position.PlayerToMove) * BallValue;
    if (depth == 0 || ply == MaxMasterDepth) {
        Horizon = true;
        return Evaluate(position);
    }

    const int alphaAtStart = alpha;
    const bool pvNode = beta - alpha > 1;
    int tableMove = -1;
    const bool tabled = Limits.UseTable && depth > 1;
    if (tabled) {
        if (const TTableEntry* entry = Table.Find(position.Key)) {
            if (entry->Move != TTableEntry::NoMove)
                tableMove = FirstPit(position.PlayerToMove) + entry->Move;
            const bool deepEnough = Limits.TableAtEqualDepthOnly ? entry->Depth == depth : entry->Depth >= depth;
            if (deepEnough && !pvNode) {
                const int value = entry->Value;
                const auto bound = static_cast<TBound>(entry->Bound);
                if (bound == TBound::Exact || (bound == TBound::Lower && value >= beta) ||
                    (bound == TBound::Upper && value <= alpha)) {
                    Horizon = Horizon || entry->Depth != SolvedDepth;
                    return value;
                }
            }
        }
    }

    // At the top the last iteration's move comes first even when the table has lost it, so
    // that an iteration stopped after that move knows a move at least as good (Search).
    if (ply == 0 && PreviousBest >= 0)
        tableMove = PreviousBest;

    // The horizon of this position's own lines, the search above keeping its own.
    const bool horizonAbove = Horizon;
    Horizon = false;

    std::array<int, PitsPerRow> moves;
    const int count = OrderedMoves(position, tableMove, moves);
    int best = -Infinity;
    int bestMove = -1;
    for (int k = 0; k < count; ++k) {
        const int pit = moves[k];
        TMasterPosition next = position;
        const bool again = next.Play(pit);
        // An extra turn: the same side moves in next, so its value is added to the ball taken,
        // within the window moved by that ball, and the depth stays. Otherwise the other side
        // moves: negated, one change of turn deeper.
        const auto search = [&](int low, int high) {
            return again ? BallValue + Negamax(next, depth, low - BallValue, high - BallValue, ply + 1)
                         : -Negamax(next, depth - 1, -high, -low, ply + 1);
        };
        int value;
        // After the first move, a null window only asks whether a move beats the best so far;
        // when it does, it is searched again in full. A move that passes the turn at depth 1
        // leads to a position valued at once, where a full window costs no more. Rating every
        // move, each at the top has the whole window.
        if (ply == 0 && RatingAll) {
            value = search(alphaAtStart, beta);
            RootValues[pit] = value;
        } else if (k == 0 || (depth == 1 && !again)) {
            value = search(alpha, beta);
        } else {
            value = search(alpha, alpha + 1);
            if (value > alpha && value < beta && !Stopped)
                value = search(alpha, beta);
        }
        if (Stopped)
            return 0;
        if (value > best) {
            best = value;
            bestMove = pit;
        }
        if (value > alpha) {
            alpha = value;
            if (ply == 0)
                RootValue = value;
            Pv[ply][0] = static_cast<std::int8_t>(pit);
            std::copy_n(Pv[ply + 1].begin(), PvLength[ply + 1], Pv[ply].begin() + 1);
            PvLength[ply] = PvLength[ply + 1] + 1;
        }
        if (alpha >= beta) {
            int& history = History[position.PlayerToMove][pit];
            history = std::min(MaxHistory, history + depth * depth);
            break;
        }
    }

    const bool solved = !Horizon;
    Horizon = horizonAbove || Horizon;
    if (tabled) {
        const TBound bound = best <= alphaAtStart ? TBound::Upper : best >= beta ? TBound::Lower : TBound::Exact;
        const int stored = solved && !Limits.TableAtEqualDepthOnly ? SolvedDepth : depth;
        Table.Store(position.Key, stored, best, bound, bestMove - FirstPit(position.PlayerToMove));
    }
    return best;
}
