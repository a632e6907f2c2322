// The sound module (mirvel-sound.so): the sound server on Qt Multimedia, made for the audio
// thread through the module's one entry point (SoundServer.h). Everything of Qt Multimedia,
// the audio device's lookup too, happens here.
//
// A server that goes away (a restart, another one on the same address) is found again here:
// Qt 6.4 tries to reach it once, three seconds after it lost it, from a timer of the audio
// thread, and never again if that try finds none. So the thread is given its posted events
// (the lost connection among them) but not its timers, until a server answers the probe
// (ServerProbe.h): then Qt's try comes, and finds it.
#include "ServerProbe.h"
#include "SoundServer.h"
#include "SoundStream.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QMediaDevices>

namespace {

using namespace std::chrono_literals;

// While the server is gone, it is looked for at most this often, for at most this long.
constexpr auto ProbeEvery = 1s;
constexpr auto ProbeWaits = 200ms;

class TQtSoundServer final : public TSoundServer {
public:
    void FindDevice() override { Device = QMediaDevices::defaultAudioOutput(); }
    bool Takes(const TWavSound& sound) const override { return !Lost && Stream.Takes(sound); }

    // A stream that the device found refuses because Qt has no server (QAudio::FatalError)
    // tells that the server is gone; a missing device is no server from the start, which is
    // silence and nothing to tell.
    void Play(std::shared_ptr<const TWavSound> sound) override
    {
        if (Lost && !FoundAgain())
            return Stream.Close();
        const bool played = Stream.Play(std::move(sound), Device);
        Lost = !played && !Device.isNull() && Stream.ServerLost();
    }
    void Close() override { Stream.Close(); }
    TClock::time_point Due() const override { return Stream.Due(); }
    void Tick(TClock::time_point now) override
    {
        Stream.Tick(now);
        Lost = Lost || Stream.ServerLost();
    }
    void HandleEvents() override { QCoreApplication::sendPostedEvents(); }
    bool Gone() const override { return Lost; }

private:
    // Once a server answers, Qt's timers run, its try to reach the server among them when it
    // is due; the device is looked up again either way.
    bool FoundAgain()
    {
        const TClock::time_point now = TClock::now();
        if (now < NextProbe)
            return false;
        NextProbe = now + ProbeEvery;
        if (!SoundServerAnswers(ProbeWaits))
            return false;
        QCoreApplication::processEvents();
        FindDevice();
        return true;
    }

    QAudioDevice Device;  // null where there is none
    TSoundStream Stream;
    bool Lost = false;    // the server found before has gone
    TClock::time_point NextProbe{};
};

} // namespace

// The name is NewSoundServerName.
extern "C" Q_DECL_EXPORT TSoundServer* MirvelNewSoundServer2()
{
    return new TQtSoundServer;
}
