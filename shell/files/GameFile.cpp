#include "GameFile.h"

#include "CheckedWrite.h"
#include "FileName.h"
#include "SystemError.h"

#include <QCoreApplication>
#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::optional<QString> WriteGameFile(const QString& file, const TSavedGame& game)
{
    if (const std::optional<TWriteFailure> failure = WriteWholeFile(file, GameFileText(game)))
        return FailureText(*failure, file) + QLatin1Char('.');
    return std::nullopt;
}

TFieldSizes TFieldSizes::Of(const TMirvelTable& board)
{
    TFieldSizes sizes;
    for (int f = 0; f < FieldCount; ++f) {
        sizes.Width[f] = board.Field(f).Width;
        sizes.Height[f] = board.Field(f).Height;
    }
    return sizes;
}

std::optional<TSavedGame> ReadGameFile(const QString& file, const TMirvelTable& board, QString& reason)
{
    return ReadGameFile(file, TFieldSizes::Of(board), reason);
}

// The file is opened by the very bytes of its name, and what the system says of it is said
// as it is: no right to its folder is not a missing file. A named pipe is not waited for.
std::optional<TSavedGame> ReadGameFile(const QString& file, const TFieldSizes& fields, QString& reason)
{
    const QString tooLarge = QCoreApplication::translate("GameFile", "Nagyobb %1 MB-nál.").arg(MaxGameFileMegabytes);
    reason.clear();
    const int fd = ::open(SystemFileName(file).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        reason = errno == ENOENT ? QCoreApplication::translate("GameFile", "Nincs ilyen fájl.")
                                 : QCoreApplication::translate("GameFile", "Nem nyitható meg: %1.").arg(SystemErrorText(errno));
        return std::nullopt;
    }
    QByteArray text;
    struct stat status;
    if (::fstat(fd, &status) != 0) {
        reason = QCoreApplication::translate("GameFile", "Nem olvasható: %1.").arg(SystemErrorText(errno));
    } else if (!S_ISREG(status.st_mode)) {
        reason = QCoreApplication::translate("GameFile", "Nem közönséges fájl.");
    } else if (status.st_size > MaxGameFileBytes) {
        reason = tooLarge;
    } else {
        // It may have grown since: up to one byte more than the limit is read. The room is
        // what the file had, and grows only when it has grown.
        text.resize(std::min<qint64>(status.st_size, MaxGameFileBytes) + 1);
        qsizetype size = 0;
        for (;;) {
            if (size == text.size()) {
                if (size > MaxGameFileBytes)
                    break;
                text.resize(std::min<qint64>(2 * size, MaxGameFileBytes + 1));
            }
            const ssize_t got = ::read(fd, text.data() + size, static_cast<size_t>(text.size() - size));
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0) {
                reason = QCoreApplication::translate("GameFile", "Nem olvasható: %1.").arg(SystemErrorText(errno));
                break;
            }
            if (got == 0)
                break;
            size += got;
        }
        text.resize(size);
        if (reason.isEmpty() && size > MaxGameFileBytes)
            reason = tooLarge;
    }
    ::close(fd);
    if (!reason.isEmpty())
        return std::nullopt;

    return ReadGameText(text, fields, reason);
}

bool TGameFileStore::Write(const QString& file, const TSavedGame& game, QString& reason)
{
    if (const std::optional<QString> error = WriteGameFile(file, game)) {
        reason = *error;
        return false;
    }
    return true;
}

std::optional<TSavedGame> TGameFileStore::Read(const QString& file, const TMirvelTable& board, QString& reason)
{
    return ReadGameFile(file, board, reason);
}
