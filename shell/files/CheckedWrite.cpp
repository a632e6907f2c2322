#include "CheckedWrite.h"

#include "FileName.h"
#include "InPlaceJournal.h"
#include "SystemError.h"
#include "SystemFile.h"
#include "TemporaryFiles.h"

#include <QByteArray>
#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TWriteFailure Failure(const QByteArray& file, int error)
{
    return {FileNameText(file), error};
}

// Writes the file over where it is, open as fd: the new bytes from the start, the rest cut
// off, synced. The old bytes are in the journal before the file is touched; on a failure they
// go back the same way (as far as the system lets them), and the first failure is told. The
// descriptor is closed.
std::optional<TWriteFailure> WriteInPlace(const QByteArray& target, int fd, QByteArrayView bytes)
{
    struct stat status;
    if (bytes.size() > MaxInPlaceBytes || (::fstat(fd, &status) == 0 && status.st_size > MaxInPlaceBytes)) {
        ::close(fd);
        return Failure(target, TooLargeToWriteInPlace);
    }
    TWriteFailure failure;
    std::optional<TInPlaceJournal> journal = TInPlaceJournal::Take(target, failure);
    QByteArray old;
    if (journal && !ReadAll(target, old))
        failure = Failure(target, errno);
    if (!journal || !failure.File.isEmpty() || !journal->Keep(old, bytes, failure)) {
        ::close(fd);
        return failure;
    }
    if (WriteAllAt(fd, bytes, 0) && ::ftruncate(fd, bytes.size()) == 0 && ::fsync(fd) == 0 && ::close(fd) == 0) {
        journal->Finish();
        return std::nullopt;
    }
    const int error = errno;
    if (::fcntl(fd, F_GETFD) >= 0) {
        if (WriteAllAt(fd, old, 0) && ::ftruncate(fd, old.size()) == 0 && ::fsync(fd) == 0)
            journal->Finish();  // whole again; otherwise the journal puts it back later
        ::close(fd);
    }
    return Failure(target, error);
}

} // namespace

std::optional<TWriteFailure> WriteWholeFile(const QString& file, QByteArrayView bytes)
{
    QByteArray target = SystemFileName(file);

    // A link is replaced by nothing: the file it leads to is the one written.
    struct stat status;
    if (::lstat(target.constData(), &status) == 0 && S_ISLNK(status.st_mode)) {
        char resolved[PATH_MAX];
        if (::realpath(target.constData(), resolved))
            target = resolved;
    }

    // An old file must be one that may be written: it is opened for writing (which changes
    // nothing in it) and kept open for the case that its folder takes no new file.
    int old = -1;
    const bool exists = ::stat(target.constData(), &status) == 0;
    if (!exists && errno != ENOENT)
        return Failure(target, errno);
    if (exists) {
        if (S_ISDIR(status.st_mode))
            return Failure(target, EISDIR);
        if (!S_ISREG(status.st_mode))
            return Failure(target, NotARegularFile);
        old = ::open(target.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
        if (old < 0)
            return Failure(target, errno);
    }

    // What an earlier write of this file left in the folder goes first.
    const QByteArray folder = FolderOf(target);
    RemoveStaleTemporaries(folder, target.mid(target.lastIndexOf('/') + 1));

    // Where the folder takes no new file, or takes one but lets none replace this file (a
    // folder like /tmp, the file another user's), the file is written where it is.
    const auto refused = [](int error) { return error == EACCES || error == EPERM; };
    QByteArray temporary;
    const int fd = CreateTemporaryFor(target, temporary);
    if (fd < 0) {
        const int error = errno;
        if (old >= 0 && refused(error))
            return WriteInPlace(target, old, bytes);
        if (old >= 0)
            ::close(old);
        // A file that is not there yet: the folder is what refused, unless it is missing too.
        if (!exists && (refused(error) || error == EROFS))
            return Failure(folder, error);
        return Failure(target, error);
    }
    if (old >= 0)
        ::fchmod(fd, status.st_mode & 07777);  // the new file keeps the old one's rights

    // The temporary file stays locked until its name is gone: renamed, or removed.
    int error = 0;
    if (!WriteAllAt(fd, bytes, 0) || ::fsync(fd) != 0 || ::rename(temporary.constData(), target.constData()) != 0)
        error = errno;
    if (error != 0)
        ::unlink(temporary.constData());
    ::close(fd);  // synced already: closing loses nothing of what was written
    if (error != 0) {
        if (old >= 0 && refused(error))
            return WriteInPlace(target, old, bytes);
        if (old >= 0)
            ::close(old);
        return Failure(target, error);
    }
    if (old >= 0)
        ::close(old);
    SyncFolder(folder);
    return std::nullopt;
}

QString FailureText(const TWriteFailure& failure, const QString& file)
{
    const QString reason = SystemErrorText(failure.Error);
    if (QFileInfo(failure.File).absoluteFilePath() == QFileInfo(file).absoluteFilePath())
        return reason;
    return failure.File + QStringLiteral(": ") + reason;
}
