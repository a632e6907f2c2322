// The sound server as the audio thread sees it: where the sounds are played.
//
// The program knows the server through this interface alone. Its one implementation, on Qt
// Multimedia, is the sound module (mirvel-sound.so, QtSoundServer.cpp), which the audio thread
// loads once the window has been painted (SoundModule.h): Qt Multimedia and the libraries
// beneath it (the sound library, its codecs, Qt Network) are then no part of the program's
// start, and a machine without them still plays, silently.
//
// Used on the audio thread alone: every call may wait for the server.
#pragma once

#include "WavFile.h"

#include <chrono>
#include <memory>

class TSoundServer {
public:
    using TClock = std::chrono::steady_clock;

    virtual ~TSoundServer() = default;

    // Looks up the default output device. The first lookup connects to the server, which may
    // keep the thread waiting for as long as it does not answer; later ones read what Qt keeps.
    // Without a device every sound is silence.
    virtual void FindDevice() = 0;
    // Whether the open stream can play the sound as it is, without being opened anew.
    virtual bool Takes(const TWavSound& sound) const = 0;
    // Cuts off what plays and starts the sound on the device found last.
    virtual void Play(std::shared_ptr<const TWavSound> sound) = 0;
    // Silences at once.
    virtual void Close() = 0;
    // When the server next wants the audio thread; TClock::time_point::max() when nothing is
    // open.
    virtual TClock::time_point Due() const = 0;
    // Does what is due by now.
    virtual void Tick(TClock::time_point now) = 0;
    // Qt's events for the audio thread (a lost connection to the server), handed over each
    // time the thread wakes.
    virtual void HandleEvents() = 0;
    // Whether the server found before has gone: the sounds are silence until it is back, which
    // is looked for as they are asked for.
    virtual bool Gone() const = 0;
};

// The module's one entry point, a function of this name: extern "C" TSoundServer* NAME(),
// which makes a server. The number at its end is the version of this interface: it changes
// with any change of this header, so that a module built for another version is not found
// rather than called.
using TNewSoundServer = TSoundServer* (*)();
inline constexpr char NewSoundServerName[] = "MirvelNewSoundServer2";
