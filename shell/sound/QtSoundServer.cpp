// The sound module (mirvel-sound.so): the sound server on Qt Multimedia, made for the audio
// thread through the module's one entry point (SoundServer.h). Everything of Qt Multimedia,
// the audio device's lookup too, happens here.
#include "SoundServer.h"
#include "SoundStream.h"

#include <QAudioDevice>
#include <QMediaDevices>

namespace {

class TQtSoundServer final : public TSoundServer {
public:
    void FindDevice() override { Device = QMediaDevices::defaultAudioOutput(); }
    bool Takes(const TWavSound& sound) const override { return Stream.Takes(sound); }
    void Play(std::shared_ptr<const TWavSound> sound) override { Stream.Play(std::move(sound), Device); }
    void Close() override { Stream.Close(); }
    TClock::time_point Due() const override { return Stream.Due(); }
    void Tick(TClock::time_point now) override { Stream.Tick(now); }

private:
    QAudioDevice Device;  // null where there is none
    TSoundStream Stream;
};

} // namespace

// The name is NewSoundServerName.
extern "C" Q_DECL_EXPORT TSoundServer* MirvelNewSoundServer1()
{
    return new TQtSoundServer;
}
