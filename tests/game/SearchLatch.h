// A latch for the game's searches: each is held on the search thread before it begins, until
// the test lets it go or the search is cancelled.
#pragma once

#include "SearchThread.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

// Esc does not let a search go: it stops a search, but one held here has not begun.
struct TLatch {
    std::mutex Mutex;
    std::condition_variable Changed;
    bool Open = false;
    std::atomic<int> Held{0};  // searches held now
    std::atomic<int> Seen{0};  // searches that have come to the latch

    void Hold(const TSearchFlags& flags)
    {
        ++Seen;
        ++Held;
        std::unique_lock lock(Mutex);
        while (!Open && !flags.Cancel.load())
            Changed.wait_for(lock, std::chrono::milliseconds(1));
        --Held;
    }
    void Release()
    {
        {
            std::lock_guard lock(Mutex);
            Open = true;
        }
        Changed.notify_all();
    }
};

// Holds the game's searches on the latch.
inline void HoldSearches(TSearchThread& searches, TLatch& latch)
{
    searches.BeforeSearch = [&latch](const TSearchFlags& flags) { latch.Hold(flags); };
}
