#include "CheckedWrite.h"

#include "FileName.h"
#include "SystemError.h"

#include <QByteArray>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// How many names a temporary file is tried under before the folder counts as refusing: a name
// already taken is another writer's temporary file, and the next random one is free.
constexpr int TemporaryNameTries = 16;

TWriteFailure Failure(const QByteArray& file, int error)
{
    return {FileNameText(file), error};
}

// The folder a file's path lies in, as the system names it.
QByteArray FolderOf(const QByteArray& file)
{
    const qsizetype slash = file.lastIndexOf('/');
    if (slash < 0)
        return ".";
    return slash == 0 ? QByteArray("/") : file.left(slash);
}

// Writes all the bytes from the offset on, going on after a partial write; false with errno
// set when the system refuses. A write that makes no progress counts as a full disk.
bool WriteAll(int fd, QByteArrayView bytes, off_t offset)
{
    const char* data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::pwrite(fd, data, static_cast<size_t>(left), offset);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return false;
        if (written == 0) {
            errno = ENOSPC;
            return false;
        }
        data += written;
        left -= written;
        offset += written;
    }
    return true;
}

// The whole content of a regular file; false with errno set when it cannot be read.
bool ReadAll(const QByteArray& file, QByteArray& content)
{
    const int fd = ::open(file.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    content.clear();
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            const int error = errno;
            ::close(fd);
            errno = error;
            return false;
        }
        if (got == 0)
            break;
        content.append(buffer, got);
    }
    return ::close(fd) == 0;
}

// The bytes to the disk: written, synced and closed, each checked. The descriptor is closed
// whatever happens; false with errno set on the first failure.
bool WriteAndClose(int fd, QByteArrayView bytes)
{
    int error = 0;
    if (!WriteAll(fd, bytes, 0) || ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    errno = error;
    return error == 0;
}

// Makes the rename itself lasting. A folder that cannot be synced (some file systems refuse
// it) changes nothing: the new file is in place either way, and the old one is gone.
void SyncFolder(const QByteArray& folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// A new file in the folder by a name no other file has: "<name>.XXXXXX", with the rights a
// new file gets (0666 less the umask); its descriptor, or -1 with errno set.
int CreateTemporary(const QByteArray& target, QByteArray& temporary)
{
    static const char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < TemporaryNameTries; ++attempt) {
        temporary = target + '.';
        for (int i = 0; i < 6; ++i)
            temporary += Letters[QRandomGenerator::global()->bounded(static_cast<int>(sizeof Letters) - 1)];
        const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Writes the file over where it is: the new bytes from the start, the rest cut off, synced.
// On a failure the old bytes go back the same way (as far as the system lets them) and the
// first failure is told.
std::optional<TWriteFailure> WriteInPlace(const QByteArray& target, int fd, QByteArrayView bytes)
{
    QByteArray old;
    if (!ReadAll(target, old)) {
        const int error = errno;
        ::close(fd);
        return Failure(target, error);
    }
    if (WriteAll(fd, bytes, 0) && ::ftruncate(fd, bytes.size()) == 0 && ::fsync(fd) == 0 && ::close(fd) == 0)
        return std::nullopt;
    const int error = errno;
    if (::fcntl(fd, F_GETFD) >= 0) {
        if (WriteAll(fd, old, 0))
            ::ftruncate(fd, old.size());
        ::fsync(fd);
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

    // Where the folder takes no new file, or takes one but lets none replace this file (a
    // folder like /tmp, the file another user's), the file is written where it is.
    const auto refused = [](int error) { return error == EACCES || error == EPERM; };
    QByteArray temporary;
    const int fd = CreateTemporary(target, temporary);
    if (fd < 0) {
        const int error = errno;
        if (old >= 0 && refused(error))
            return WriteInPlace(target, old, bytes);
        if (old >= 0)
            ::close(old);
        // A file that is not there yet: the folder is what refused, unless it is missing too.
        if (!exists && (refused(error) || error == EROFS))
            return Failure(FolderOf(target), error);
        return Failure(target, error);
    }
    if (old >= 0)
        ::fchmod(fd, status.st_mode & 07777);  // the new file keeps the old one's rights
    if (!WriteAndClose(fd, bytes) || ::rename(temporary.constData(), target.constData()) != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        if (old >= 0 && refused(error))
            return WriteInPlace(target, old, bytes);
        if (old >= 0)
            ::close(old);
        return Failure(target, error);
    }
    if (old >= 0)
        ::close(old);
    SyncFolder(FolderOf(target));
    return std::nullopt;
}

QString FailureText(const TWriteFailure& failure, const QString& file)
{
    const QString reason = SystemErrorText(failure.Error);
    if (QFileInfo(failure.File).absoluteFilePath() == QFileInfo(file).absoluteFilePath())
        return reason;
    return failure.File + QStringLiteral(": ") + reason;
}
