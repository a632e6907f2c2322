// Plain system calls on files, each checked, with the file's path as the system names it
// (FileName.h): what the checked writer (CheckedWrite.h) and its journal (InPlaceJournal.h)
// share.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <sys/types.h>

// Writes all the bytes from the offset on, going on after a partial write; false with errno
// set when the system refuses. A write that makes no progress counts as a full disk.
bool WriteAllAt(int fd, QByteArrayView bytes, off_t offset);
// The whole content of the open file, read from its start, up to limit bytes: false with errno
// set when it cannot be read, or is longer (EFBIG).
bool ReadAllOf(int fd, QByteArray& content, qint64 limit);
// The whole content of a file; false with errno set when it cannot be read.
bool ReadAll(const QByteArray& file, QByteArray& content);
// Makes the folder, and the folders above it that are missing (each with the rights a new
// folder gets: 0777 less the umask); false with errno set when one cannot be made.
bool MakeFolders(const QByteArray& folder);
// The folder a file's path lies in.
QByteArray FolderOf(const QByteArray& file);
// Makes a rename or a new name in the folder lasting. A folder that cannot be synced (some
// file systems refuse it) changes nothing: the names are as they are either way.
void SyncFolder(const QByteArray& folder);
