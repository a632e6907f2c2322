// The checked writer's temporary files, and what an end in the middle of a write leaves of
// them (CheckedWrite.h).
//
// A file NAME is written as a temporary file beside it, "NAME.tmp-XXXXXX" (six letters and
// digits at random), which the writer holds locked (flock) from the moment it is made until it
// has been renamed over NAME or removed. A process ended in between (kill -9, a crash, a power
// cut) leaves it behind, unlocked: a temporary file whose lock can be taken is such a leftover,
// and is removed. The folders of the settings and of the kept games are cleaned at the start;
// any other folder just before a file is written into it, of that file's temporaries alone.
//
// Earlier versions named their temporary files "NAME.XXXXXX" and locked nothing. Beside the
// program's own files (the settings file, the kept games), such a file is taken for one of them
// when it is over a day old (no write takes that long), begins as the files of its kind do (an
// INI group line, a game file's opening), and its six characters look drawn at random (an
// upper-case letter after the first, and a lower-case one): "Mirvel.conf.backup" that a user
// made is none. Nothing else is ever removed.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <string_view>

// The part between a file's name and the random characters of its temporary files.
inline constexpr std::string_view TemporaryInfix = ".tmp-";

// Makes a temporary file for the file (its path as the system names it), with the rights a
// new file gets (0666 less the umask): its descriptor, held locked until it is closed, and its
// path; -1 with errno set when none can be made.
int CreateTemporaryFor(const QByteArray& file, QByteArray& temporary);

// Removes the temporary files in the folder that no writer holds: those of the file by that
// name alone when a name is given, any file's otherwise.
void RemoveStaleTemporaries(const QByteArray& folder, const QByteArray& ofName = {});

// The program's files of a kind in a folder: whether a name is one of theirs ("Mirvel.conf",
// "kept-… .mirvel"), and whether a text begins as theirs do.
struct TProgramFiles {
    bool (*IsOne)(std::string_view name);
    bool (*BeginsAsTheyDo)(QByteArrayView head);
};

// The first line of a settings file: an INI group, "[General]".
bool BeginsAsSettings(QByteArrayView head);
// A game file's opening: an object whose "format" is "mirvel" among its first members.
bool BeginsAsGameFile(QByteArrayView head);

// Removes from the folder the earlier versions' temporary files of the program's files there.
void RemoveEarlierLeftovers(const QByteArray& folder, const TProgramFiles& files);
