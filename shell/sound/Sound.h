// Plays the sound of a dropped ball, without waiting for it: a newer sound cuts off the
// older one. Where there is no sound (no audio device, a missing or broken file) there is
// silence and nothing else.
//
// The files are read and checked here (WavFile.h), once each; Qt's audio is handed only
// their samples. The streams that play them are opened, written and closed on an audio thread
// of its own (SoundOutput.h), so that the window never waits for the sound server; the window
// only looks up the audio device, which Qt keeps at hand once it has connected to the server
// (at start-up, by Preload).
#pragma once

#include "WavFile.h"

#include <QString>
#include <QThread>

#include <map>
#include <memory>

class TSoundOutput;

class TSoundPlayer {
public:
    TSoundPlayer();
    ~TSoundPlayer();

    // Reads the file, so that its first play starts at once.
    void Preload(const QString& path);
    // Stops what is playing and starts the file.
    void Play(const QString& path);
    void Stop();

private:
    // The file's samples, read when first asked for; null when it cannot be played.
    std::shared_ptr<const TWavSound> Sound(const QString& path);

    std::map<QString, std::shared_ptr<const TWavSound>> Sounds;
    QThread AudioThread;
    TSoundOutput* Output;  // lives on the audio thread
};
