#include "Analysis.h"

#include "MasterPosition.h"

#include <QDeadlineTimer>
#include <QThread>

#include <algorithm>
#include <sys/resource.h>
#include <unistd.h>
#include <atomic>
#include <condition_variable>
#include <mutex>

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

namespace {

// At the end the worker is given this long to leave its search: it stops within a few
// thousand positions once told, when the system lets it run; the process is to end within
// 0.3 s of its window's close.
constexpr int EndWaitMs = 100;

// The workers left searching at the end: running (and reachable from here) until the process
// ends, which does not wait for them.
std::vector<QThread*>& WorkersLeft()
{
    static std::vector<QThread*> threads;
    return threads;
}

}  // namespace

// Guarded by Lock: the positions to rate (from Next on), the one under way, the budget and the
// endgame table of the next search, and the end; the window's thread holds it for a few
// instructions, the worker too, without allocating. Guarded by PostLock, which only the
// worker's posting of a rating and the analysis' end take: the analysis to tell (null once it
// has gone).
struct TAnalysis::TShared {
    std::mutex Lock;
    std::mutex PostLock;
    std::condition_variable Wake;
    std::vector<TAnalysedPosition> Queue;
    std::size_t Next = 0;
    std::optional<TAnalysedPosition> Current;
    TMasterLimits Limits;
    std::shared_ptr<const TEndgameTable> Table;
    TAnalysis* Owner = nullptr;
    bool Quit = false;
    // Raised, the search under way stops.
    std::atomic<bool> CancelCurrent{false};
    // Ratings on their way to the analysis' thread.
    std::atomic<int> Coming{0};
    TMaster Master;  // the worker's alone
};

TAnalysis::TAnalysis(TEndgameLoader* endgame) : Endgame(endgame), Shared(std::make_shared<TShared>())
{
    Limits.Time = AnalysisTime;
    Shared->Owner = this;
    if (Endgame)
        connect(Endgame, &TEndgameLoader::Ready, this, [this] {
            const std::lock_guard<std::mutex> locked(Shared->Lock);
            Shared->Table = Endgame->Table();
        });
}

TAnalysis::~TAnalysis()
{
    {
        const std::lock_guard<std::mutex> posting(Shared->PostLock);
        Shared->Owner = nullptr;
    }
    {
        const std::lock_guard<std::mutex> locked(Shared->Lock);
        Shared->Quit = true;
        Shared->CancelCurrent = true;
    }
    Shared->Wake.notify_one();
    if (!Thread)
        return;
    // The worker runs at the lowest priority: on a machine whose cores are all busy it may
    // wait a while for a moment to see that it is to end. It is not waited for long.
    if (Thread->wait(QDeadlineTimer(EndWaitMs)))
        delete Thread;
    else
        WorkersLeft().push_back(Thread);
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
    std::shared_ptr<const TEndgameTable> table = Endgame ? Endgame->Table() : nullptr;
    {
        const std::lock_guard<std::mutex> locked(Shared->Lock);
        if (Shared->Current) {
            if (const auto under = std::find(queue.begin(), queue.end(), *Shared->Current); under != queue.end())
                queue.erase(under);
            else
                Shared->CancelCurrent = true;
        }
        Shared->Queue.swap(queue);
        Shared->Next = 0;
        Shared->Limits = Limits;
        Shared->Table.swap(table);
    }
    if (!Thread && !wanted.empty()) {
        Thread = QThread::create([shared = Shared] {
            setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), AnalysisNice);
            Work(shared);
        });
        Thread->setObjectName(QStringLiteral("analysis"));
        Thread->start();
    }
    Shared->Wake.notify_one();
    // The old queue and table go here, outside the lock.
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
    if (Shared->Coming.load() > 0)
        return true;
    const std::lock_guard<std::mutex> locked(Shared->Lock);
    return Shared->Current || Shared->Next < Shared->Queue.size();
}

void TAnalysis::Work(const std::shared_ptr<TShared>& shared)
{
    TShared& work = *shared;
    for (;;) {
        TAnalysedPosition analysed;
        TMasterLimits limits;
        // The table is taken for this position's search, and held until it ends.
        std::shared_ptr<const TEndgameTable> table;
        {
            std::unique_lock<std::mutex> locked(work.Lock);
            work.Wake.wait(locked, [&work] { return work.Quit || work.Next < work.Queue.size(); });
            if (work.Quit)
                return;
            analysed = work.Queue[work.Next++];
            work.Current = analysed;
            work.CancelCurrent = false;
            limits = work.Limits;
            table = work.Table;
        }
        TPosition position;
        position.Pits = analysed.Pits;
        position.PlayerToMove = analysed.Player;
        limits.Endgame = table.get();
        limits.Cancel = &work.CancelCurrent;
        TRatedMoves rated = AnalysePosition(work.Master, position, limits);
        if (!rated.Cancelled) {
            // Queued to the analysis' thread while the analysis is there: it waits for this
            // lock to go before it goes.
            const std::lock_guard<std::mutex> posting(work.PostLock);
            if (TAnalysis* owner = work.Owner) {
                ++work.Coming;
                QMetaObject::invokeMethod(
                    owner, [owner, analysed, rated = std::move(rated)]() mutable { owner->Came(analysed, std::move(rated)); },
                    Qt::QueuedConnection);
            }
        }
        const std::lock_guard<std::mutex> locked(work.Lock);
        work.Current.reset();
    }
}

void TAnalysis::Came(const TAnalysedPosition& position, TRatedMoves rating)
{
    --Shared->Coming;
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
