// A sound module built for another version of the game, for the end-to-end sound tests: a
// library whose entry point is named for an older version of the module's interface
// (SoundServer.h), which the game must neither find nor call.
extern "C" __attribute__((visibility("default"))) void* MirvelNewSoundServer1()
{
    return nullptr;
}
