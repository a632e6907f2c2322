// The sound player's side on its audio thread: plays one decoded sound at a time on the sound
// server, each in a stream of its own that lives until the sound has surely been heard or the
// next one starts.
#pragma once

#include "WavFile.h"

#include <QAudioDevice>
#include <QObject>
#include <QTimer>

#include <memory>

class QAudioSink;
class QIODevice;

class TSoundOutput : public QObject {
public:
    TSoundOutput();

    // Stops what is playing and starts the sound on the device; with a null device, nothing.
    void Play(std::shared_ptr<const TWavSound> sound, const QAudioDevice& device);
    // Silences at once: the stream is closed, with what it still held.
    void Stop();

private:
    // Hands the stream as much of the sound as it has room for.
    void Feed();

    QAudioSink* Sink = nullptr;   // the stream of the sound playing, or null
    QIODevice* Input = nullptr;   // what the sink is written through, owned by it
    std::shared_ptr<const TWavSound> Sound;  // kept while the sink may be written
    qsizetype Fed = 0;            // the sound's bytes written so far
    // Children, so that they move to the audio thread with it.
    QTimer Feeding;  // while the sound is not all written
    QTimer Heard;    // runs out when the sound has surely been heard to its end
};
