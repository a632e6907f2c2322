#include "SoundStream.h"

#include <QAudioSink>

#include <algorithm>

namespace {

using namespace std::chrono_literals;

// The stream is closed this long after its last sound's length, when no other sound has come:
// by then the server has played every sample it was given, however late it began, and the
// next ball of a move (0.8 s after the one before) would have come. A closed stream lets the
// server put the device to rest.
constexpr auto KeptAfterSound = 2000ms;
// The rest of a sound longer than the server's buffer is written each time a quarter of the
// buffer has been played, well before it can run dry; never more often than this.
constexpr int FeedsPerBuffer = 4;
constexpr auto ShortestFeedInterval = 5ms;

QAudioFormat FormatOf(const TWavSound& sound)
{
    QAudioFormat format;
    format.setSampleRate(sound.SampleRate);
    format.setChannelCount(sound.Channels);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

template <typename TDuration>
TSoundStream::TClock::duration ClockDuration(TDuration duration)
{
    return std::chrono::duration_cast<TSoundStream::TClock::duration>(duration);
}

} // namespace

TSoundStream::~TSoundStream()
{
    Close();
}

// The server has asked back the whole buffer once it has played it all.
bool TSoundStream::Takes(const TWavSound& sound) const
{
    return IsOpen() && !Sound && FormatOf(sound) == Format && Sink->state() != QAudio::StoppedState &&
           Sink->bytesFree() >= Sink->bufferSize();
}

bool TSoundStream::Play(std::shared_ptr<const TWavSound> sound, const QAudioDevice& device)
{
    if (!sound || sound->Empty() || device.isNull()) {
        Close();
        return false;
    }
    if (!Takes(*sound) || device != Device) {
        Close();
        if (!Open(device, FormatOf(*sound)))
            return false;
    }
    Sound = std::move(sound);
    Fed = 0;
    const TClock::time_point now = TClock::now();
    const auto length = std::chrono::duration<double>(static_cast<double>(Sound->Frames()) / Sound->SampleRate);
    CloseAt = now + ClockDuration(length) + KeptAfterSound;
    NextFeed = now;
    Feed();
    return IsOpen();
}

// A sink made afresh asks the server for the buffer the server chooses: a sink started again
// after a stop would ask for the smaller buffer it was granted the time before, until the
// stream runs dry in the middle of a sound.
bool TSoundStream::Open(const QAudioDevice& device, const QAudioFormat& format)
{
    Sink = new QAudioSink(device, format);
    Input = Sink->start();
    Lost = Sink->error() == QAudio::FatalError;
    if (!Input || Sink->error() != QAudio::NoError) {
        Close();
        return false;
    }
    Device = device;
    Format = format;
    // The buffer's bytes over the bytes a second plays give its length.
    const auto buffer = std::chrono::duration<double>(static_cast<double>(Sink->bufferSize()) / format.bytesForDuration(1000000));
    FeedEvery = std::max(ClockDuration(buffer / FeedsPerBuffer), ClockDuration(ShortestFeedInterval));
    return true;
}

// The server starts a stream only once its buffer is nearly full: a sound shorter than the
// buffer is followed by silence up to the buffer's end, written with it at once (each write
// costs a message to the server and its answer). A sink that has stopped on its own (the
// server went away) has let go of its input.
void TSoundStream::Feed()
{
    if (Sink->state() == QAudio::StoppedState) {
        Lost = Sink->error() == QAudio::FatalError;
        Close();
        return;
    }
    const char* bytes = reinterpret_cast<const char*>(Sound->Samples.data());
    const qsizetype total = static_cast<qsizetype>(Sound->Bytes());
    const qsizetype frame = Format.bytesPerFrame();
    qsizetype room = Sink->bytesFree();
    if (Fed == 0 && total < room) {
        Padded.assign(bytes, bytes + total);
        Padded.resize(static_cast<std::size_t>(room - room % frame), '\0');
        Input->write(Padded.data(), static_cast<qint64>(Padded.size()));
        Fed = total;
    }
    while (room > 0 && Fed < total) {
        const qint64 written = Input->write(bytes + Fed, std::min(room, total - Fed));
        if (written <= 0)
            break;
        Fed += written;
        room -= written;
    }
    if (Fed < total) {
        NextFeed += FeedEvery;
        return;
    }
    Sound.reset();
    NextFeed = TClock::time_point::max();
}

TSoundStream::TClock::time_point TSoundStream::Due() const
{
    return IsOpen() ? std::min(NextFeed, CloseAt) : TClock::time_point::max();
}

void TSoundStream::Tick(TClock::time_point now)
{
    if (IsOpen() && now >= CloseAt)
        Close();
    else if (IsOpen() && now >= NextFeed)
        Feed();
}

// Deleting the sink lets Qt process the events of this thread.
void TSoundStream::Close()
{
    if (Sink) {
        Sink->stop();
        delete Sink;
        Sink = nullptr;
    }
    Input = nullptr;
    Sound.reset();
    NextFeed = TClock::time_point::max();
    CloseAt = TClock::time_point::max();
}
