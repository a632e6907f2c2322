/*
 * Queues each search on a pool of one thread and hands its result back through the event loop,
 * with a shared cancel flag checked before the search, after it and again just before done is
 * called.
 */
#include "SearchThread.h"

TSearchThread::TSearchThread()
{
    // One thread, since the searches share Searcher: two at once would race on it.
    Pool.setMaxThreadCount(1);
}

TSearchThread::~TSearchThread()
{
    // The queued tasks use this object's members, so they must have ended before those are
    // destroyed.
    CancelAll();
}

void TSearchThread::CancelAll()
{
    for (const std::weak_ptr<TSearchFlags>& started : Started)
        if (const std::shared_ptr<TSearchFlags> flags = started.lock())
            flags->Cancel = true;
    Started.clear();
    Wait();
}

std::shared_ptr<TSearchFlags> TSearchThread::Start(const TSearchJob& job, TDone done)
{
    auto flags = std::make_shared<TSearchFlags>();
    std::erase_if(Started, [](const std::weak_ptr<TSearchFlags>& started) { return started.expired(); });
    Started.push_back(flags);
    if (job.Master && Endgame)
        Endgame->Need();
    Pool.start([this, flags, job = TSearchJob(job), done = std::move(done), before = BeforeSearch]() mutable {
        if (before)
            before(*flags);
        if (flags->Cancel.load())
            return;
        if (Endgame)
            Searcher.Endgame = Endgame->Table();
        Searcher.Run(job, flags.get());
        if (flags->Cancel.load())
            return;
        // Queued to this object's thread; dropped if this object is gone by then.
        QMetaObject::invokeMethod(
            this, [flags, job = std::move(job), done = std::move(done)]() mutable {
                if (!flags->Cancel.load())
                    done(flags, job);
            },
            Qt::QueuedConnection);
    });
    return flags;
}

void TSearchThread::Wait()
{
    Pool.waitForDone();
}
