// Plays the sound of a dropped ball, without waiting for it: a newer sound cuts off the
// older one. Where there is no sound (no audio device, a missing or broken file) there is
// silence and nothing else.
//
// The files are read and checked here (WavFile.h), once each; Qt's audio is handed only
// their samples. Everything of Qt Multimedia, the audio device's lookup too, happens on an
// audio thread of the player's own (SoundOutput.h), which the window never waits for: a sound
// server that stops answering keeps only that thread waiting, and the game is silent until it
// answers again, which standard error tells once. The thread is started by Start, or by the
// first sound: it loads the sound module (SoundModule.h), Qt Multimedia with it, so that a
// program that starts its player once its window is on the screen shows the window without
// waiting for them.
//
// A server that goes away (it ends, or is restarted) makes the game silent too, which is said
// once, on standard error and in the message log (its category "Sound"); the sounds come back
// by themselves once a server answers again (QtSoundServer.cpp).
//
// A thread that the server has kept longer than the sound library waits for an answer will
// not come back: Qt waits for good for a stream that the library has given up. It is left
// alone, and a new one plays the sounds once the server answers again. At the end the thread
// is given a moment to close its stream; one that the server still keeps is left to the end
// of the process.
#pragma once

#include "DataFiles.h"
#include "WavFile.h"

#include <QString>
#include <QStringList>

#include <map>
#include <memory>

class QThread;
class TSoundOutput;
struct TMessageLog;
struct TSoundRequest;

class TSoundPlayer {
public:
    // The sound module is looked for in the folders: by default where this program's are.
    explicit TSoundPlayer(QStringList moduleFolders = ModuleFolders());
    ~TSoundPlayer();
    TSoundPlayer(const TSoundPlayer&) = delete;
    TSoundPlayer& operator=(const TSoundPlayer&) = delete;

    // Starts the audio thread, which loads the sound module and connects to the sound server,
    // so that the first sound starts at once. Does nothing once it runs.
    void Start();
    // Reads the file, so that its first play starts at once.
    void Preload(const QString& path);
    // Stops what is playing and starts the file.
    void Play(const QString& path);
    void Stop();

    // Where what the player says goes besides standard error, not owned; none when null.
    TMessageLog* Log = nullptr;

private:
    // The file's samples, read when first asked for; null when it cannot be played.
    std::shared_ptr<const TWavSound> Sound(const QString& path);
    // Hands the request to the audio thread, after seeing whether the server keeps it.
    void Ask(TSoundRequest request);
    void StartAudioThread();
    // Asks the audio thread to end and leaves it to end when the server lets it.
    void LeaveAudioThread();

    const QStringList Folders;  // where the sound module is looked for
    std::map<QString, std::shared_ptr<const TWavSound>> Sounds;
    std::shared_ptr<TSoundOutput> Output;  // shared with the audio thread
    QThread* AudioThread = nullptr;        // null until started
    int ThreadsLeft = 0;  // threads that the server kept for good
    bool HangSaid = false;
    bool GoneSaid = false;
};
