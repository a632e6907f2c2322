// Where the game finds its pictures and sounds.
//
// A picture is looked for first in the current folder, so that a player can put pictures of
// his own there, and a sound first in the program's own folder; then both in the data folders,
// which are found relative to the program: its own folder, where the build puts them, and
// share/mirvel beside the bin/ folder it is installed in. So an installed tree works wherever
// it is unpacked, and from whatever folder it is started.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// A file that was found: its path, and the folder of the list it was found in.
struct TDataFile {
    QString Path;
    QString Folder;
};

// The data folders of a program that lies in programFolder, in the order they are tried.
QStringList DataFolders(const QString& programFolder);
// The folders tried for a picture: the current folder, then the data folders.
QStringList PictureFolders(const QString& currentFolder, const QString& programFolder);
// The folders tried for a sound: the program's folder, then the data folders.
QStringList SoundFolders(const QString& programFolder);
// The same for this program, started from the current folder.
QStringList PictureFolders();
QStringList SoundFolders();

// The folders that may hold the program's modules (the sound module, SoundModule.h): its own
// folder, where the build puts them, and the installed modules' folder (lib/mirvel beside its
// bin/ folder, or the architecture's library folder's mirvel/ under /usr).
QStringList ModuleFolders(const QString& programFolder);
// The same for this program.
QStringList ModuleFolders();

// The icon themes' folders that may hold the program's icon when the desktop does not know
// it (the build, an unpacked tree): beside the program, and share/icons beside its bin/.
QStringList IconFolders(const QString& programFolder);

// The first folder of the list that holds name as a regular file (or a link to one). A
// folder, a named pipe or a device by that name counts as missing there.
std::optional<TDataFile> FindDataFile(const QString& name, const QStringList& folders);

// The sound of that name from SoundFolders(), or empty when there is none: a missing sound
// is silence, and not reported.
QString FindSound(const QString& name);

// Says where name was looked for in vain: "nem található itt: <each folder>/<name>, ...".
QString NotFoundText(const QString& name, const QStringList& folders);
