#include "SoundOutput.h"

#include "SoundModule.h"


#include <algorithm>
#include <utility>

namespace {

using namespace std::chrono_literals;

// A sound that would start later than this after it was asked for is not played.
constexpr auto LatestStart = 250ms;

} // namespace

void TSoundOutput::Ask(TSoundRequest request)
{
    {
        const std::lock_guard lock(Lock);
        Request = std::move(request);
    }
    Woken.notify_one();
}

void TSoundOutput::Quit()
{
    {
        const std::lock_guard lock(Lock);
        QuitAsked = true;
    }
    Woken.notify_one();
}

TSoundOutput::TClock::duration TSoundOutput::Busy() const
{
    const TClock::rep since = BusySince.load();
    return since == 0 ? TClock::duration::zero() : TClock::now().time_since_epoch() - TClock::duration(since);
}

void TSoundOutput::Working()
{
    // Never zero, which means asleep.
    BusySince = std::max<TClock::rep>(TClock::now().time_since_epoch().count(), 1);
}

void TSoundOutput::Sleeping()
{
    BusySince = 0;
}

// Everything of the server is made and let go of on this thread.
void TSoundOutput::Run()
{
    Working();
    Server = NewSoundServer(Folders);
    if (Server)
        Server->FindDevice();
    std::unique_lock lock(Lock);
    for (;;) {
        Sleeping();
        const TClock::time_point due = Server ? Server->Due() : TClock::time_point::max();
        const auto wanted = [&] { return QuitAsked || Request || TClock::now() >= due; };
        if (due == TClock::time_point::max())
            Woken.wait(lock, wanted);
        else
            Woken.wait_until(lock, due, wanted);
        Working();
        if (QuitAsked)
            break;
        const std::optional<TSoundRequest> request = std::exchange(Request, std::nullopt);
        lock.unlock();
        if (Server) {
            Server->HandleEvents();
            if (request)
                Take(*request);
            else
                Server->Tick(TClock::now());
            Gone = Server->Gone();
        }
        lock.lock();
    }
    lock.unlock();
    Server.reset();
}

// A newer request cuts off what plays. A sound asked for so long ago that it would no longer
// go with its ball (the server kept the thread waiting) is not started late.
//
// A stream opened anew goes to the device that is the default by then: Qt 6.4 does not tell
// when the devices change, and a stream opened on a device that has gone is never ready.
void TSoundOutput::Take(const TSoundRequest& request)
{
    if (!request.Sound || TClock::now() - request.At > LatestStart) {
        Server->Close();
        return;
    }
    if (!Server->Takes(*request.Sound))
        Server->FindDevice();
    Server->Play(request.Sound);
}
