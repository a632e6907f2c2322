/*
 * Loops over pwrite and pread until everything has gone through, and finds, makes and syncs
 * folders. Each call passes its offset, so the descriptor's own position is neither used nor
 * moved. Callers must read errno before another call overwrites it.
 */
#include "SystemFile.h"

#include <cerrno>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool WriteAllAt(int fd, QByteArrayView bytes, off_t offset)
{
    const char* data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::pwrite(fd, data, static_cast<size_t>(left), offset);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return false;
        // Without this the loop could spin forever; a return of 0 sets no errno, so one is given.
        if (written == 0) {
            errno = ENOSPC;
            return false;
        }
        // With 10 bytes for offset 100 and 4 written, 6 are left for offset 104.
        data += written;
        left -= written;
        offset += written;
    }
    return true;
}

bool ReadAllOf(int fd, QByteArray& content, qint64 limit)
{
    content.clear();
    char buffer[65536];
    for (off_t at = 0;;) {
        const ssize_t got = ::pread(fd, buffer, sizeof buffer, at);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        // Checked before appending, so content never outgrows limit; a file of exactly limit bytes
        // passes.
        if (content.size() + got > limit) {
            errno = EFBIG;
            return false;
        }
        content.append(buffer, got);
        at += got;
    }
}

bool ReadAll(const QByteArray& file, QByteArray& content)
{
    const int fd = ::open(file.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    const bool read = ReadAllOf(fd, content, std::numeric_limits<qsizetype>::max() / 2);
    // Kept because close may overwrite the reading's errno.
    const int error = errno;
    if (::close(fd) != 0 || !read) {
        errno = read ? errno : error;
        return false;
    }
    return true;
}

bool MakeFolders(const QByteArray& folder)
{
    struct stat status;
    if (::stat(folder.constData(), &status) == 0) {
        errno = S_ISDIR(status.st_mode) ? 0 : ENOTDIR;
        return S_ISDIR(status.st_mode);
    }
    if (errno != ENOENT)
        return false;
    // The recursion ends at "/" or ".", which are their own FolderOf.
    const QByteArray above = FolderOf(folder);
    if (above != folder && !MakeFolders(above))
        return false;
    // EEXIST covers a folder another process made since the stat.
    return ::mkdir(folder.constData(), 0777) == 0 || errno == EEXIST;
}

QByteArray FolderOf(const QByteArray& file)
{
    const qsizetype slash = file.lastIndexOf('/');
    if (slash < 0)
        return ".";
    return slash == 0 ? QByteArray("/") : file.left(slash);
}

void SyncFolder(const QByteArray& folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}
