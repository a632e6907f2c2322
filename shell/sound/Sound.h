// Plays the sound of a dropped ball, without waiting for it: a newer sound cuts off the
// older one. Where there is no sound (no audio device, a missing or broken file) there is
// silence and nothing else.
//
// The files are read and checked here (WavFile.h), once each; Qt's audio is handed only
// their samples. Everything of Qt Multimedia, the audio device's lookup too, happens on an
// audio thread of the player's own (SoundOutput.h), which the window never waits for: a sound
// server that stops answering keeps only that thread waiting, and the game is silent until it
// answers again, which standard error tells once.
//
// A thread that the server has kept longer than the sound library waits for an answer will
// not come back: Qt waits for good for a stream that the library has given up. It is left
// alone, and a new one plays the sounds once the server answers again. At the end the thread
// is given a moment to close its stream; one that the server still keeps is left to the end
// of the process.
#pragma once

#include "WavFile.h"

#include <QString>

#include <map>
#include <memory>

class QThread;
class TSoundOutput;
struct TSoundRequest;

class TSoundPlayer {
public:
    TSoundPlayer();
    ~TSoundPlayer();
    TSoundPlayer(const TSoundPlayer&) = delete;
    TSoundPlayer& operator=(const TSoundPlayer&) = delete;

    // Reads the file, so that its first play starts at once.
    void Preload(const QString& path);
    // Stops what is playing and starts the file.
    void Play(const QString& path);
    void Stop();

private:
    // The file's samples, read when first asked for; null when it cannot be played.
    std::shared_ptr<const TWavSound> Sound(const QString& path);
    // Hands the request to the audio thread, after seeing whether the server keeps it.
    void Ask(TSoundRequest request);
    void StartAudioThread();
    // Asks the audio thread to end and leaves it to end when the server lets it.
    void LeaveAudioThread();

    std::map<QString, std::shared_ptr<const TWavSound>> Sounds;
    std::shared_ptr<TSoundOutput> Output;  // shared with the audio thread
    QThread* AudioThread = nullptr;
    int ThreadsLeft = 0;  // threads that the server kept for good
    bool HangSaid = false;
};
