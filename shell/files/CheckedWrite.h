// The one way the program writes a file (a saved game, the settings, the game kept between
// runs): the new text replaces the old whole, or the old stays as it was.
//
// The text goes into a temporary file in the same folder, every write checked, then to the
// disk (fsync, checked, which is where a full disk or a failing device shows at the latest),
// and the temporary file is renamed over the old one. Any failure removes the temporary file
// and leaves the old one untouched. (QSaveFile cannot be trusted with this: Qt 6.4's
// QSaveFile::commit() reports success when its last flush failed, and a full disk then leaves
// an empty file in place of the old one.)
//
// The temporary file is "NAME.tmp-XXXXXX", held locked while it is open (TemporaryFiles.h):
// a process ended in the middle of a write leaves one, which the next write of that file
// removes, as the start does with any in the program's own folders.
//
// A folder that takes no new file (no right to write in it), or lets no one but its owner
// replace a file (sticky, as /tmp is), can still hold a file that may be written: then the file
// itself is written over, checked as above, its old bytes kept in a journal first
// (InPlaceJournal.h), so that neither a failure nor an end in the middle tears it: they are
// put back at once, or at the next start or write of the file. A file larger than
// MaxInPlaceBytes is not written over so. A file that exists and may not be written is not
// replaced, though its folder would allow it; a link is followed, and the file it leads to is
// written.
//
// Plain system calls, no event loop, nothing kept: cheap enough to call after every move.
#pragma once

#include "WriteFailure.h"

#include <QByteArrayView>
#include <QString>

#include <optional>

// Writes the bytes as the file's whole content; nothing when it has worked. The file's name
// goes to the system as FileName.h gives it.
std::optional<TWriteFailure> WriteWholeFile(const QString& file, QByteArrayView bytes);

// The reason in one phrase, for a player: the system's error in the interface's language, after the folder's
// name when the folder, not the file, refused.
QString FailureText(const TWriteFailure& failure, const QString& file);
