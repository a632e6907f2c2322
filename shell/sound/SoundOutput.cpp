#include "SoundOutput.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QByteArray>

#include <algorithm>

namespace {

// The server asks for a buffer of about 200 ms: a fifth of it is written again well before
// the buffer can run dry.
constexpr int FeedIntervalMs = 20;
// The stream is closed this long after its sound's length: by then the server has played
// every sample it was given, however late it began.
constexpr int HeardMarginMs = 1000;

} // namespace

TSoundOutput::TSoundOutput()
    : Feeding(this)
    , Heard(this)
{
    Feeding.setInterval(FeedIntervalMs);
    connect(&Feeding, &QTimer::timeout, this, &TSoundOutput::Feed);
    Heard.setSingleShot(true);
    connect(&Heard, &QTimer::timeout, this, &TSoundOutput::Stop);
}

// A sink made afresh for every sound asks the server for the buffer the server chooses: a
// sink started again after a stop asks for the smaller buffer it was granted the time before,
// until the stream runs dry in the middle of a sound. The sound is written to the sink at
// once, as far as its buffer goes, so that the server starts it as soon as the stream is set
// up; the rest follows as the buffer empties.
void TSoundOutput::Play(std::shared_ptr<const TWavSound> sound, const QAudioDevice& device)
{
    Stop();
    if (!sound || sound->Empty() || device.isNull())
        return;
    QAudioFormat format;
    format.setSampleRate(sound->SampleRate);
    format.setChannelCount(sound->Channels);
    format.setSampleFormat(QAudioFormat::Int16);
    Sink = new QAudioSink(device, format);
    Input = Sink->start();
    if (!Input || Sink->error() != QAudio::NoError) {
        Stop();
        return;
    }
    Sound = std::move(sound);
    Fed = 0;
    Feed();
    if (Sink && Fed < static_cast<qsizetype>(Sound->Bytes()))
        Feeding.start();
    const qint64 milliseconds = static_cast<qint64>(Sound->Frames()) * 1000 / Sound->SampleRate;
    Heard.start(static_cast<int>(milliseconds + HeardMarginMs));
}

// The server starts a stream only once its buffer is nearly full: a sound shorter than the
// buffer is followed by silence up to the buffer's end. A sink that has stopped on its own
// (the server went away) has let go of its input.
void TSoundOutput::Feed()
{
    if (Sink->state() == QAudio::StoppedState) {
        Stop();
        return;
    }
    const char* bytes = reinterpret_cast<const char*>(Sound->Samples.data());
    const qsizetype total = static_cast<qsizetype>(Sound->Bytes());
    const bool first = Fed == 0;
    qsizetype room = Sink->bytesFree();
    while (room > 0 && Fed < total) {
        const qint64 written = Input->write(bytes + Fed, std::min(room, total - Fed));
        if (written <= 0)
            break;
        Fed += written;
        room -= written;
    }
    if (Fed < total)
        return;
    const qsizetype frame = static_cast<qsizetype>(Sound->Channels * sizeof(Sound->Samples[0]));
    if (first && room >= frame)
        Input->write(QByteArray(room - room % frame, '\0'));
    Feeding.stop();
}

// The stopped sink is written no more; it is deleted from the event loop, since deleting it
// lets it process events.
void TSoundOutput::Stop()
{
    Feeding.stop();
    Heard.stop();
    if (Sink) {
        Sink->stop();
        Sink->deleteLater();
        Sink = nullptr;
    }
    Input = nullptr;
    Sound.reset();
}
