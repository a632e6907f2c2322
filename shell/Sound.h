// Plays the sound of a dropped ball, without waiting for it: a newer sound cuts off the
// older one. Where there is no sound (no audio device, a missing or broken file) there is
// silence and nothing else.
#pragma once

#include <QString>

#include <map>
#include <memory>

class QSoundEffect;

class TSoundPlayer {
public:
    TSoundPlayer();
    ~TSoundPlayer();

    // Starts loading the file, so that its first play starts at once.
    void Preload(const QString& path);
    // Stops what is playing and starts the file.
    void Play(const QString& path);
    void Stop();

private:
    // The effect of the file, made when first asked for; null when the file does not exist.
    QSoundEffect* Effect(const QString& path);

    std::map<QString, std::unique_ptr<QSoundEffect>> Effects;
    QSoundEffect* Playing = nullptr;
};
