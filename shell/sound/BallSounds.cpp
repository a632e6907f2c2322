/*
 * Picks one of two sound files by how a ball lands and plays it by the path found at the start.
 */
#include "BallSounds.h"

#include "DataFiles.h"
#include "Flow.h"

namespace {

const char* const PitSound = "pop.wav";
const char* const StoreSound = "cling.wav";

} // namespace

QString TBallSounds::Name(TDropKind drop)
{
    return QString::fromUtf8(drop == TDropKind::IntoStore ? StoreSound : PitSound);
}

void TBallSounds::Start()
{
    if (Ready)
        return;
    // A file missing now is not looked for again at later drops.
    Ready = true;
    PitSoundFile = FindSound(QString::fromUtf8(PitSound));
    StoreSoundFile = FindSound(QString::fromUtf8(StoreSound));
    for (const QString& file : {PitSoundFile, StoreSoundFile})
        Player.Preload(file);
    Player.Start();
}

void TBallSounds::Play(TDropKind drop)
{
    // Both paths are empty until Start has run.
    Start();
    Player.Play(drop == TDropKind::IntoStore ? StoreSoundFile : PitSoundFile);
}
