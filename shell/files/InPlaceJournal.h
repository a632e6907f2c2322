// The journal of a file written over where it lies (CheckedWrite.h: its folder takes no new
// file). Such a file is torn while it is written: a process ended then would leave part of the
// new text over part of the old, and every later save would carry it on. So the old bytes are
// kept first in a journal, in the program's cache folder (XDG_CACHE_HOME/Quildar/Mirvel/,
// "<key>.journal", the key a fingerprint of the file's path), synced before the file is
// touched; once the file is whole again the journal goes. A journal found later, at the start
// or before its file is written over again, puts the old bytes back, unless the file is whole
// already, as the new text or the old.
//
// The writer holds its journal locked (flock) from before it reads the old bytes until the
// journal goes: another instance of the program neither puts back a write under way nor
// writes the same file over at the same time. A file larger than MaxInPlaceBytes, or a text
// that large, is not written over in place at all: the journal and its check would be as
// large, and the write as long.
//
// A journal holds "mirvel in-place journal 1\n"; the file's path (its length in 4 bytes, then
// its bytes); the old and the new text's lengths and fingerprints (8 bytes each, in that
// order); the old bytes; and the fingerprint of all before it (8 bytes). Numbers are unsigned,
// least significant byte first; a fingerprint is FNV-1a of 64 bits, enough to tell a whole text
// from a torn one, which nobody makes on purpose.
#pragma once

#include "WriteFailure.h"

#include <QByteArray>
#include <QByteArrayView>

#include <QString>

#include <optional>
#include <vector>

// The largest file that is written over in place.
constexpr qint64 MaxInPlaceBytes = 64 * 1024 * 1024;

// The folder of the journals, as the system names it.
QByteArray InPlaceJournalFolder();

class TInPlaceJournal {
public:
    // The journal of the file (its path as the system names it), locked: what an earlier
    // write of it left is put back first. Waits a few seconds at most for another writer of
    // the same file. Nothing, with the failure, when the journal cannot be made or locked.
    static std::optional<TInPlaceJournal> Take(const QByteArray& file, TWriteFailure& failure);

    TInPlaceJournal(TInPlaceJournal&& other) noexcept;
    TInPlaceJournal& operator=(TInPlaceJournal&&) = delete;
    // Lets go of the journal; one not finished stays for a later start to put back.
    ~TInPlaceJournal();

    // Keeps the old bytes of the file that the new ones are to replace, synced; false, with
    // the failure, when it cannot.
    bool Keep(QByteArrayView old, QByteArrayView now, TWriteFailure& failure);
    // The file is whole again, as the new text or the old: the journal goes.
    void Finish();

private:
    TInPlaceJournal(int fd, QByteArray path, QByteArray file) : Fd(fd), Path(std::move(path)), File(std::move(file)) {}

    int Fd;
    QByteArray Path;  // the journal's
    QByteArray File;  // the file written over
};

// A file that a journal found at the start put back, or the journal that could not put its
// file back (the file cannot be written now), and why: it stays for the next start.
struct TPutBack {
    QString File;
    int Error = 0;
    QString Journal;
};

// Puts back the files whose journals are left in the journals' folder, but for those whose
// writer is still at work: what it has put back, and what it could not.
std::vector<TPutBack> RecoverInPlaceWrites();
