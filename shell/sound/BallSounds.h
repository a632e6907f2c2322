// The sounds of a dropped ball: "pop.wav" for a ball into a pit, "cling.wav" for a last ball
// into a store, read from the program's folder, or else its data folder (DataFiles.h), and
// played by the sound player (Sound.h).
//
// The sounds are found and read once, before the first drop: a drop neither looks for its file
// nor waits for it to be read. The audio thread starts with them, loading Qt Multimedia and
// connecting to the sound server, so that the first drop sounds at once.
#pragma once

#include "Sound.h"

#include <QString>

enum class TDropKind;  // how a dropped ball lands (Flow.h)

class TBallSounds {
public:
    // The file's name of a drop's sound ("pop.wav", "cling.wav").
    static QString Name(TDropKind drop);

    // Finds and reads the files and starts the player; once.
    void Start();
    // Starts the drop's sound, cutting off the one playing; the player starts first if it has
    // not. Where its file is missing, that is silence.
    void Play(TDropKind drop);
    void Stop() { Player.Stop(); }
    // The message log that the player tells of a server gone, besides standard error.
    void TellTo(TMessageLog* log) { Player.Log = log; }

private:
    TSoundPlayer Player;
    // The files found by Start, empty where they are missing.
    QString PitSoundFile, StoreSoundFile;
    bool Ready = false;  // Start has run
};
