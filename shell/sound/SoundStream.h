// The sounds on the sound server: a stream of Qt Multimedia, handed each sound's samples as
// the server makes room for them. The stream is kept for the next sound while sounds follow
// one another (the balls of a move) and closed when none has come for a while; it is opened
// afresh when a sound cuts off one still playing, or for another device or format.
//
// Part of the sound module (QtSoundServer.cpp), used on the audio thread alone (SoundOutput.h):
// opening a stream waits for the server.
#pragma once

#include "WavFile.h"

#include <QAudioDevice>
#include <QAudioFormat>

#include <chrono>
#include <memory>
#include <vector>

class QAudioSink;
class QIODevice;

class TSoundStream {
public:
    using TClock = std::chrono::steady_clock;

    TSoundStream() = default;
    TSoundStream(const TSoundStream&) = delete;
    TSoundStream& operator=(const TSoundStream&) = delete;
    ~TSoundStream();

    // Whether the open stream can play the sound as it is: it has the sound's format and has
    // played all it held (what it holds cannot be taken back but by closing it).
    bool Takes(const TWavSound& sound) const;
    // Cuts off what plays and starts the sound, in the open stream when that takes it and is
    // on the device, else in a new one on the device; written at once as far as the server's
    // buffer goes. False, with nothing open, when the server refuses the stream.
    bool Play(std::shared_ptr<const TWavSound> sound, const QAudioDevice& device);
    // Silences at once: the stream is closed with what it still held.
    void Close();
    bool IsOpen() const { return Sink != nullptr; }
    // Whether the last stream was refused, or stopped on its own, for want of a connection to
    // the server (QAudio::FatalError): the server has gone.
    bool ServerLost() const { return Lost; }

    // When the stream next wants the audio thread: to be written again, or to be closed.
    // TClock::time_point::max() when nothing is open.
    TClock::time_point Due() const;
    // Does what is due by now.
    void Tick(TClock::time_point now);

private:
    bool Open(const QAudioDevice& device, const QAudioFormat& format);
    // Hands the stream as much of the sound as it has room for.
    void Feed();

    QAudioSink* Sink = nullptr;   // the stream, or null
    QIODevice* Input = nullptr;   // what the sink is written through, owned by it
    QAudioDevice Device;          // the sink's
    QAudioFormat Format;          // the sink's
    std::shared_ptr<const TWavSound> Sound;  // while it is not all written
    qsizetype Fed = 0;            // the sound's bytes written so far
    std::vector<char> Padded;     // a short sound and the silence after it, kept for the next
    TClock::duration FeedEvery{};  // how often the rest of a long sound is written
    TClock::time_point NextFeed = TClock::time_point::max();  // max() once all is written
    TClock::time_point CloseAt = TClock::time_point::max();
    bool Lost = false;
};
