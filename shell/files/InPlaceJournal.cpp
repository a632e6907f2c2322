#include "InPlaceJournal.h"

#include "FileName.h"
#include "ProgramName.h"
#include "SystemError.h"
#include "SystemFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray Magic = "mirvel in-place journal 1\n";
const QByteArray JournalSuffix = ".journal";
// How long a writer waits for another that writes the same file over: that write takes a
// moment; one that holds the journal longer has stopped.
constexpr int LockWaitMilliseconds = 5000;
constexpr int LockPollMilliseconds = 10;
// A journal beside its old bytes: the magic line, a path of the longest the system takes, and
// the numbers.
constexpr qint64 MaxJournalBytes = MaxInPlaceBytes + 64 * 1024;

// FNV-1a of 64 bits, going on from the fingerprint of what came before.
constexpr std::uint64_t FnvOffset = 14695981039346656037ull;
constexpr std::uint64_t FnvPrime = 1099511628211ull;

std::uint64_t Fingerprint(QByteArrayView bytes, std::uint64_t hash = FnvOffset)
{
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= FnvPrime;
    }
    return hash;
}

void AppendNumber(QByteArray& text, std::uint64_t number, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        text += static_cast<char>(number >> (8 * i) & 0xff);
}

// What a journal holds, read from its text (which must outlive it).
struct TJournalText {
    QByteArray File;
    QByteArrayView Old;
    qint64 NewSize = 0;
    std::uint64_t OldPrint = 0, NewPrint = 0;

    // Nothing when the text is no whole journal: one cut short as it was written, before its
    // file was touched.
    static std::optional<TJournalText> Of(QByteArrayView text)
    {
        qsizetype at = 0;
        const auto number = [&text, &at](int bytes) -> std::optional<std::uint64_t> {
            if (text.size() - at < bytes)
                return std::nullopt;
            std::uint64_t value = 0;
            for (int i = 0; i < bytes; ++i)
                value |= std::uint64_t(static_cast<unsigned char>(text[at + i])) << (8 * i);
            at += bytes;
            return value;
        };
        if (!text.startsWith(Magic))
            return std::nullopt;
        at = Magic.size();
        TJournalText journal;
        const std::optional<std::uint64_t> pathSize = number(4);
        if (!pathSize || *pathSize > static_cast<std::uint64_t>(text.size() - at))
            return std::nullopt;
        journal.File = text.sliced(at, static_cast<qsizetype>(*pathSize)).toByteArray();
        at += static_cast<qsizetype>(*pathSize);
        const std::optional<std::uint64_t> oldSize = number(8), newSize = number(8), oldPrint = number(8), newPrint = number(8);
        if (!newPrint || *oldSize > static_cast<std::uint64_t>(MaxInPlaceBytes) || *newSize > static_cast<std::uint64_t>(MaxInPlaceBytes) ||
            text.size() - at != static_cast<qsizetype>(*oldSize) + 8)
            return std::nullopt;
        journal.Old = text.sliced(at, static_cast<qsizetype>(*oldSize));
        journal.NewSize = static_cast<qint64>(*newSize);
        journal.OldPrint = *oldPrint;
        journal.NewPrint = *newPrint;
        const std::uint64_t whole = Fingerprint(text.first(text.size() - 8));
        at = text.size() - 8;
        if (number(8) != whole || Fingerprint(journal.Old) != journal.OldPrint || journal.File.isEmpty())
            return std::nullopt;
        return journal;
    }
};

// Whether the descriptor is still the file the folder names so.
bool StillNamed(int fd, const QByteArray& path)
{
    struct stat open, named;
    return ::fstat(fd, &open) == 0 && ::lstat(path.constData(), &named) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
}

// Writes the journal's old bytes back into its file unless the file is whole, as the new text
// or the old; restored tells whether it wrote them. A file gone, or become something else, or
// longer than either text (written since by another program), is no longer the journal's to
// put back. The system's error when the file cannot be put back, 0 otherwise.
int Restore(const TJournalText& journal, bool& restored)
{
    restored = false;
    const int target = ::open(journal.File.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (target < 0)
        return errno == ENOENT || errno == ELOOP ? 0 : errno;
    int error = 0;
    struct stat status;
    QByteArray now;
    if (::fstat(target, &status) != 0) {
        error = errno;
    } else if (!S_ISREG(status.st_mode)) {
    } else if (!ReadAllOf(target, now, std::max<qint64>(journal.Old.size(), journal.NewSize))) {
        error = errno == EFBIG ? 0 : errno;
    } else {
        const std::uint64_t print = Fingerprint(now);
        const bool whole = (now.size() == journal.NewSize && print == journal.NewPrint) ||
                           (now.size() == journal.Old.size() && print == journal.OldPrint);
        restored = !whole;
        if (restored && (!WriteAllAt(target, journal.Old, 0) || ::ftruncate(target, journal.Old.size()) != 0 || ::fsync(target) != 0))
            error = errno;
    }
    ::close(target);
    return error;
}

// Puts back the file of the journal open as fd (locked), and removes the journal; a journal
// cut short as it was written (before its file was touched) is only removed. The system's
// error when the journal must stay (its file cannot be written), 0 once it is gone. The file
// put back, or the one that could not be, is named in file when given.
int PutBack(int fd, const QByteArray& path, QString* file = nullptr)
{
    QByteArray text;
    if (!ReadAllOf(fd, text, MaxJournalBytes) && errno != EFBIG)
        return errno;
    const std::optional<TJournalText> journal = TJournalText::Of(text);
    bool restored = false;
    const int error = journal ? Restore(*journal, restored) : 0;
    if (file)
        *file = journal && (restored || error != 0) ? FileNameText(journal->File) : QString();
    if (error == 0)
        ::unlink(path.constData());
    return error;
}

} // namespace

QByteArray InPlaceJournalFolder()
{
    const QDir cache(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation));
    return QFile::encodeName(cache.filePath(QStringLiteral("%1/%2").arg(QString::fromUtf8(OrganisationName), QString::fromUtf8(ApplicationName))));
}

// A lock that another writer holds is waited for; a lock taken on a journal that its writer
// removed meanwhile is let go of, and the journal made anew.
std::optional<TInPlaceJournal> TInPlaceJournal::Take(const QByteArray& file, TWriteFailure& failure)
{
    const QByteArray folder = InPlaceJournalFolder();
    if (!MakeFolders(folder)) {
        failure = {FileNameText(folder), errno};
        return std::nullopt;
    }
    const QByteArray path = folder + '/' + QByteArray::number(static_cast<qulonglong>(Fingerprint(file)), 16) + JournalSuffix;
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600);
        if (fd < 0) {
            failure = {FileNameText(path), errno};
            return std::nullopt;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
            ::close(fd);
            if (waited.elapsed() >= LockWaitMilliseconds) {
                failure = {FileNameText(file), EWOULDBLOCK};
                return std::nullopt;
            }
            QThread::msleep(LockPollMilliseconds);
            continue;
        }
        if (!StillNamed(fd, path)) {
            ::close(fd);
            continue;
        }
        // What an earlier write left is put back, and its journal removed: this write's is
        // made anew.
        struct stat status;
        if (::fstat(fd, &status) == 0 && status.st_size > 0) {
            const int error = PutBack(fd, path);
            ::close(fd);
            if (error == 0)
                continue;
            failure = {FileNameText(file), error};
            return std::nullopt;
        }
        return TInPlaceJournal(fd, path, file);
    }
}

TInPlaceJournal::TInPlaceJournal(TInPlaceJournal&& other) noexcept
    : Fd(std::exchange(other.Fd, -1)), Path(std::move(other.Path)), File(std::move(other.File))
{
}

TInPlaceJournal::~TInPlaceJournal()
{
    if (Fd >= 0)
        ::close(Fd);
}

bool TInPlaceJournal::Keep(QByteArrayView old, QByteArrayView now, TWriteFailure& failure)
{
    if (old.size() > MaxInPlaceBytes || now.size() > MaxInPlaceBytes) {
        failure = {FileNameText(File), TooLargeToWriteInPlace};
        return false;
    }
    QByteArray head = Magic;
    AppendNumber(head, static_cast<std::uint64_t>(File.size()), 4);
    head += File;
    AppendNumber(head, static_cast<std::uint64_t>(old.size()), 8);
    AppendNumber(head, static_cast<std::uint64_t>(now.size()), 8);
    AppendNumber(head, Fingerprint(old), 8);
    AppendNumber(head, Fingerprint(now), 8);
    QByteArray tail;
    AppendNumber(tail, Fingerprint(old, Fingerprint(head)), 8);
    if (::ftruncate(Fd, 0) == 0 && WriteAllAt(Fd, head, 0) && WriteAllAt(Fd, old, head.size()) &&
        WriteAllAt(Fd, tail, head.size() + old.size()) && ::fsync(Fd) == 0) {
        SyncFolder(FolderOf(Path));
        return true;
    }
    failure = {FileNameText(Path), errno};
    ::ftruncate(Fd, 0);  // an empty journal is taken for none
    return false;
}

// The journal's name goes while it is still locked: a writer waiting for it then finds it gone
// and makes its own.
void TInPlaceJournal::Finish()
{
    ::unlink(Path.constData());
    ::close(Fd);
    Fd = -1;
}

std::vector<TPutBack> RecoverInPlaceWrites()
{
    std::vector<TPutBack> found;
    const QByteArray folder = InPlaceJournalFolder();
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return found;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (!name.endsWith(JournalSuffix))
            continue;
        const QByteArray path = folder + '/' + name;
        const int fd = ::open(path.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat status;
        QString file;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && StillNamed(fd, path) && ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
            const int error = PutBack(fd, path, &file);
            if (error != 0 || !file.isEmpty())
                found.push_back({file, error, FileNameText(path)});
        }
        ::close(fd);
    }
    ::closedir(dir);
    return found;
}
