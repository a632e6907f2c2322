#include "Analysis.h"

#include "MasterPosition.h"

#include <QThread>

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
    {
        const std::lock_guard<std::mutex> locked(Lock);
        Queue.clear();
        Wanted.clear();
        for (const TAnalysedPosition& position : wanted) {
            if (!Wanted.insert(position).second || Ratings.contains(position))
                continue;
            if (Current && *Current == position)
                continue;
            Queue.push_back(position);
        }
        if (Current && !Wanted.contains(*Current))
            CancelCurrent = true;
    }
    if (!Thread && !wanted.empty()) {
        Thread = QThread::create([this] { Work(); });
        Thread->setObjectName(QStringLiteral("analysis"));
        Thread->start(QThread::IdlePriority);
    }
    Wake.notify_one();
}

void TAnalysis::Stop()
{
    Follow({});
}

std::optional<TRatedMoves> TAnalysis::Rating(const TAnalysedPosition& position) const
{
    const std::lock_guard<std::mutex> locked(Lock);
    const auto found = Ratings.find(position);
    if (found == Ratings.end())
        return std::nullopt;
    return found->second;
}

std::optional<TMoveRating> TAnalysis::RatingOfMove(const TAnalysedPosition& position, int pit) const
{
    const std::lock_guard<std::mutex> locked(Lock);
    const auto found = Ratings.find(position);
    if (found == Ratings.end())
        return std::nullopt;
    return ::RatingOfMove(found->second, pit);
}

bool TAnalysis::Busy() const
{
    const std::lock_guard<std::mutex> locked(Lock);
    return Current || !Queue.empty();
}

std::size_t TAnalysis::Kept() const
{
    const std::lock_guard<std::mutex> locked(Lock);
    return Ratings.size();
}

void TAnalysis::Work()
{
    std::unique_lock<std::mutex> locked(Lock);
    for (;;) {
        Wake.wait(locked, [this] { return Quit || !Queue.empty(); });
        if (Quit)
            return;
        const TAnalysedPosition position = Queue.front();
        Queue.pop_front();
        Current = position;
        CancelCurrent = false;
        const TMasterLimits limits = Limits;
        locked.unlock();

        std::optional<TRatedMoves> rating = Rate(position, limits);

        locked.lock();
        Current.reset();
        if (!rating)
            continue;
        Keep(position, std::move(*rating));
        if (!TellPending) {
            TellPending = true;
            // Queued to the analysis' thread; dropped if the analysis is gone by then.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    {
                        const std::lock_guard<std::mutex> told(Lock);
                        TellPending = false;
                    }
                    emit Rated();
                },
                Qt::QueuedConnection);
        }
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

void TAnalysis::Keep(const TAnalysedPosition& position, TRatedMoves rating)
{
    if (Ratings.size() >= MaxAnalysedPositions)
        std::erase_if(Ratings, [this](const auto& kept) { return !Wanted.contains(kept.first); });
    Ratings.insert_or_assign(position, std::move(rating));
}
