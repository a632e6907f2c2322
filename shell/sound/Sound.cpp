#include "Sound.h"

#include "SoundOutput.h"

#include <QMediaDevices>

TSoundPlayer::TSoundPlayer()
    : Output(new TSoundOutput)
{
    AudioThread.setObjectName(QStringLiteral("Mirvel sound"));
    Output->moveToThread(&AudioThread);
    AudioThread.start();
}

// The output stops on its own thread, which then ends; the stopped stream is deleted as the
// thread finishes.
TSoundPlayer::~TSoundPlayer()
{
    QMetaObject::invokeMethod(Output, [output = Output] { output->Stop(); }, Qt::BlockingQueuedConnection);
    AudioThread.quit();
    AudioThread.wait();
    delete Output;
}

// A file is read once: one that cannot be played stays silent for the whole run.
std::shared_ptr<const TWavSound> TSoundPlayer::Sound(const QString& path)
{
    const auto found = Sounds.find(path);
    if (found != Sounds.end())
        return found->second;
    TWavReading reading = ReadWavFile(path.toStdString());
    std::shared_ptr<const TWavSound> sound;
    if (reading.Error.empty() && !reading.Sound.Empty())
        sound = std::make_shared<const TWavSound>(std::move(reading.Sound));
    Sounds.emplace(path, sound);
    return sound;
}

// Looking for the audio device the first time connects to the sound server: at start-up,
// rather than at the first drop.
void TSoundPlayer::Preload(const QString& path)
{
    if (Sound(path))
        QMediaDevices::defaultAudioOutput();
}

void TSoundPlayer::Play(const QString& path)
{
    std::shared_ptr<const TWavSound> sound = Sound(path);
    const QAudioDevice device = sound ? QMediaDevices::defaultAudioOutput() : QAudioDevice();
    QMetaObject::invokeMethod(
        Output, [output = Output, sound = std::move(sound), device] { output->Play(sound, device); },
        Qt::QueuedConnection);
}

void TSoundPlayer::Stop()
{
    QMetaObject::invokeMethod(Output, [output = Output] { output->Stop(); }, Qt::QueuedConnection);
}
