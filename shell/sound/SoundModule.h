// The sound module, mirvel-sound.so: the sound server on Qt Multimedia (SoundServer.h), loaded
// by the audio thread when it starts, after the window's first paint or at the first sound.
//
// It lies beside the program in the build and in the library folder's mirvel/ of an installed
// tree (DataFiles.h, ModuleFolders). A module that is missing, cannot be loaded or
// belongs to another version of the game leaves the game silent, which standard error tells
// once, with the reason.
#pragma once

#include "SoundServer.h"

#include <QString>
#include <QStringList>

#include <memory>

// The file's name.
extern const QString SoundModuleName;

// A new server of the module found in the first of the folders that holds it; null when there
// is no module to be had. The module is looked for and loaded once for the whole process, by
// the first call: later calls make their servers from what it found.
std::unique_ptr<TSoundServer> NewSoundServer(const QStringList& folders);
