#include "PictureFiles.h"

#include "DataFiles.h"
#include "SystemError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

const char* const BoardFile = "mirvel.jpg";
const char* const BallFiles[] = {"blue.jpg", "yellow.jpg", "red.jpg", "green.jpg"};

// The picture of that name, from the first folder that has it as a regular file (a named pipe
// by that name counts as missing there, and holds nothing up); foundAt, when given, is told
// the file's path.
QImage LoadPicture(const char* file, QString* foundAt = nullptr)
{
    const QString name = QString::fromUtf8(file);
    const QStringList folders = PictureFolders();
    const std::optional<TDataFile> found = FindDataFile(name, folders);
    if (!found) {
        const QString message = QStringLiteral("Nem tölthető be a kép: %1 (%2)").arg(name, NotFoundText(name, folders));
        throw std::runtime_error(message.toStdString());
    }
    QImageReader reader(found->Path);
    QImage picture = reader.read();
    if (picture.isNull()) {
        // A file that cannot be opened is said as the system says it, not as missing.
        const int fd = ::open(QFile::encodeName(found->Path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        const QString reason = fd < 0 ? SystemErrorText(errno) : reader.errorString();
        if (fd >= 0)
            ::close(fd);
        const QString message = QStringLiteral("Nem tölthető be a kép: %1 (%2)").arg(QFileInfo(reader.fileName()).absoluteFilePath(), reason);
        throw std::runtime_error(message.toStdString());
    }
    if (foundAt)
        *foundAt = found->Path;
    return picture;
}

// The board drawn with `times` as many pixels each way is looked for beside the board picture,
// in the folder where that was found, under its name with "@2x" or "@3x" before the extension.
// It may be missing: the 1x picture is then scaled. One that is there but cannot be read, or
// has another size, is said on standard error and passed over.
QImage LoadLargerBoard(const QString& boardFile, const QSize& boardSize, int times)
{
    const QFileInfo board(boardFile);
    const QString file = board.dir().filePath(QStringLiteral("%1@%2x.%3").arg(board.completeBaseName()).arg(times).arg(board.suffix()));
    // A named pipe or a folder by that name counts as missing, as for the other pictures.
    if (!QFileInfo(file).isFile())
        return QImage();
    QImageReader reader(file);
    QImage picture = reader.read();
    if (picture.isNull())
        std::fprintf(stderr, "mirvel: cannot read %s (%s); the 1x board is scaled instead\n",
                     qPrintable(QFileInfo(file).absoluteFilePath()), qPrintable(reader.errorString()));
    else if (picture.size() != boardSize * times)
        std::fprintf(stderr, "mirvel: %s is %d x %d, not %d x %d; the 1x board is scaled instead\n",
                     qPrintable(QFileInfo(file).absoluteFilePath()), picture.width(), picture.height(),
                     boardSize.width() * times, boardSize.height() * times);
    else
        return picture;
    return QImage();
}

} // namespace

TPictures LoadPictures()
{
    QString boardFile;
    const QImage board = LoadPicture(BoardFile, &boardFile);
    std::vector<QImage> balls;
    for (const char* file : BallFiles)
        balls.push_back(LoadPicture(file));
    const QSize boardSize = board.size();
    return TPictures(board, balls, [boardFile, boardSize](int times) { return LoadLargerBoard(boardFile, boardSize, times); });
}
