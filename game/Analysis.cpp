#include "Analysis.h"

#include "MasterPosition.h"

#include <QThread>

#include <algorithm>

TAnalysedPosition TAnalysedPosition::Of(const TCountPosition& position)
{
    TAnalysedPosition analysed;
    std::copy_n(position.Counts.begin(), PitCount, analysed.Pits.begin());
    analysed.Player = position.PlayerToMove;
    return analysed;
}

// FNV-1a over the counts and the player: the counts of a game can exceed what the master's
// keys know (Zobrist.h), and this takes any.
std::size_t TAnalysedPositionHash::operator()(const TAnalysedPosition& position) const
{
    std::uint64_t hash = 14695981039346656037ull;
    auto add = [&hash](int value) {
        hash ^= static_cast<std::uint32_t>(value);
        hash *= 1099511628211ull;
    };
    for (const int count : position.Pits)
        add(count);
    add(position.Player);
    return static_cast<std::size_t>(hash);
}

TAnalysis::TAnalysis(TEndgameLoader* endgame) : Endgame(endgame)
{
    Limits.Time = AnalysisTime;
}

TAnalysis::~TAnalysis()
{
    {
        const std::lock_guard<std::mutex> locked(Lock);
        Quit = true;
        CancelCurrent = true;
    }
    Wake.notify_one();
    if (Thread) {
        Thread->wait();
        delete Thread;
    }
}

void TAnalysis::Follow(const std::vector<TAnalysedPosition>& wanted)
{
    if (!wanted.empty() && Endgame)
        Endgame->Need();
    // The new queue is made here, so that the worker's side of the lock allocates nothing.
    Wanted.clear();
    std::vector<TAnalysedPosition> queue;
    for (const TAnalysedPosition& position : wanted)
        if (Wanted.insert(position).second && !Ratings.contains(position))
            queue.push_back(position);
    {
        const std::lock_guard<std::mutex> locked(Lock);
        if (Current) {
            if (const auto under = std::find(queue.begin(), queue.end(), *Current); under != queue.end())
                queue.erase(under);
            else
                CancelCurrent = true;
        }
        Queue.swap(queue);
        Next = 0;
    }
    if (!Thread && !wanted.empty()) {
        Thread = QThread::create([this] { Work(); });
        Thread->setObjectName(QStringLiteral("analysis"));
        Thread->start(QThread::IdlePriority);
    }
    Wake.notify_one();
    // The old queue goes here, outside the lock.
}

void TAnalysis::Stop()
{
    Follow({});
}

const TRatedMoves* TAnalysis::Rating(const TAnalysedPosition& position) const
{
    const auto found = Ratings.find(position);
    return found == Ratings.end() ? nullptr : &found->second;
}

std::optional<TMoveRating> TAnalysis::RatingOfMove(const TAnalysedPosition& position, int pit) const
{
    const TRatedMoves* rated = Rating(position);
    if (!rated)
        return std::nullopt;
    return ::RatingOfMove(*rated, pit);
}

bool TAnalysis::Busy() const
{
    if (Coming.load() > 0)
        return true;
    const std::lock_guard<std::mutex> locked(Lock);
    return Current || Next < Queue.size();
}

void TAnalysis::Work()
{
    for (;;) {
        TAnalysedPosition position;
        TMasterLimits limits;
        {
            std::unique_lock<std::mutex> locked(Lock);
            Wake.wait(locked, [this] { return Quit || Next < Queue.size(); });
            if (Quit)
                return;
            position = Queue[Next++];
            Current = position;
            CancelCurrent = false;
            limits = Limits;
        }
        std::optional<TRatedMoves> rating = Rate(position, limits);
        if (rating) {
            ++Coming;
            // Queued to the analysis' thread; dropped if the analysis is gone by then.
            QMetaObject::invokeMethod(
                this, [this, position, rating = std::move(*rating)]() mutable { Came(position, std::move(rating)); },
                Qt::QueuedConnection);
        }
        const std::lock_guard<std::mutex> locked(Lock);
        Current.reset();
    }
}

std::optional<TRatedMoves> TAnalysis::Rate(const TAnalysedPosition& analysed, TMasterLimits limits)
{
    TPosition position;
    position.Pits = analysed.Pits;
    position.PlayerToMove = analysed.Player;
    // The table is taken for this position's search, and held until it ends.
    const std::shared_ptr<const TEndgameTable> table = Endgame ? Endgame->Table() : nullptr;
    limits.Endgame = table.get();
    limits.Cancel = &CancelCurrent;
    TRatedMoves rated = AnalysePosition(Master, position, limits);
    if (rated.Cancelled)
        return std::nullopt;
    return rated;
}

void TAnalysis::Came(const TAnalysedPosition& position, TRatedMoves rating)
{
    --Coming;
    if (Ratings.size() >= MaxAnalysedPositions)
        std::erase_if(Ratings, [this](const auto& kept) { return !Wanted.contains(kept.first); });
    Ratings.insert_or_assign(position, std::move(rating));
    if (TellPending)
        return;
    // Told after the ratings that came with it, which are queued before.
    TellPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            TellPending = false;
            emit Rated();
        },
        Qt::QueuedConnection);
}
