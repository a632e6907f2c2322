// The sound player's audio thread: the sound server is reached from here alone, so that the
// window never waits for it.
//
// The window asks through a mailbox of one request, the latest: a newer sound cuts off the
// older one, so a request not yet taken is simply replaced, and a thread that the server keeps
// waiting finds only the last one when it comes back. Asking never waits for the audio thread
// beyond taking a lock that the thread holds only to look at the mailbox.
//
// The thread runs a loop of its own rather than Qt's event loop: it sleeps until a request
// comes or its stream wants more samples, and Qt's events for the thread (a lost connection to
// the server) are handed to the server each time it wakes. Qt's event loop
// would also wake it every 20 ms for as long as a stream is open, to do nothing.
//
// When the thread starts it loads the sound module (SoundModule.h), which loads Qt Multimedia,
// and looks up the audio device, which connects to the server; it looks the device up again
// only when a stream has to be opened anew (after a pause between moves, or to cut off a sound
// still playing): never for a sound that goes into the open stream. Without the module it
// takes the requests and plays nothing.
#pragma once

#include "SoundServer.h"
#include "WavFile.h"

#include <QStringList>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>

struct TSoundRequest {
    using TClock = std::chrono::steady_clock;

    std::shared_ptr<const TWavSound> Sound;  // null: silence
    TClock::time_point At;                   // when it was asked for
};

class TSoundOutput {
public:
    using TClock = std::chrono::steady_clock;

    // The sound module is looked for in the folders (SoundModule.h).
    explicit TSoundOutput(QStringList moduleFolders) : Folders(std::move(moduleFolders)) {}

    // From any thread. Replaces the request not yet taken.
    void Ask(TSoundRequest request);
    // From any thread: the loop closes its stream and returns.
    void Quit();
    // How long the audio thread has been inside one call to the sound server (or to Qt
    // Multimedia) by now; zero while it sleeps. From any thread.
    TClock::duration Busy() const;
    // Whether the server found before has gone, as the audio thread last saw it (SoundServer.h).
    // From any thread.
    bool ServerGone() const { return Gone; }

    // The audio thread's loop, until Quit.
    void Run();

private:
    // The audio thread's side.
    void Take(const TSoundRequest& request);
    // Marks the thread busy from now, or asleep.
    void Working();
    void Sleeping();

    // The mailbox, under Lock.
    std::mutex Lock;
    std::condition_variable Woken;
    std::optional<TSoundRequest> Request;
    bool QuitAsked = false;
    // When the thread went into the server's hands, in TClock's ticks; zero while it sleeps.
    std::atomic<TClock::rep> BusySince{0};
    std::atomic<bool> Gone{false};

    const QStringList Folders;  // where the sound module is looked for
    // The audio thread's alone: null until the thread has loaded the module, and where there
    // is none.
    std::unique_ptr<TSoundServer> Server;
};
