/*
 * Keeps one loaded effect for each file path, so a repeated sound needs no second loading. Playing
 * only borrows an effect owned by the map, which is why it is cleared before its entry is erased.
 */
#include "Sound.h"

#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

TSoundPlayer::TSoundPlayer() = default;

TSoundPlayer::~TSoundPlayer()
{
    Stop();
}

QSoundEffect* TSoundPlayer::Effect(const QString& path)
{
    auto found = Effects.find(path);
    // An effect that failed once (its file broken, or the audio device gone) stays failed:
    // a new one tries again.
    if (found != Effects.end() && found->second->status() == QSoundEffect::Error) {
        if (Playing == found->second.get())
            Playing = nullptr;
        Effects.erase(found);
        found = Effects.end();
    }
    if (found != Effects.end())
        return found->second.get();
    // Nothing is remembered for a missing file, so the next request looks for it again and finds
    // it if it has appeared since.
    if (!QFileInfo(path).isFile())
        return nullptr;
    auto effect = std::make_unique<QSoundEffect>();
    effect->setSource(QUrl::fromLocalFile(path));
    return Effects.emplace(path, std::move(effect)).first->second.get();
}

void TSoundPlayer::Preload(const QString& path)
{
    Effect(path);
}

void TSoundPlayer::Play(const QString& path)
{
    Stop();
    Playing = Effect(path);
    if (Playing)
        Playing->play();
}

void TSoundPlayer::Stop()
{
    if (Playing)
        Playing->stop();
    Playing = nullptr;
}
