#include "PictureFiles.h"

#include "DataFiles.h"
#include "Filled.h"
#include "SystemError.h"
#include "Table.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <cerrno>
#include <cstdio>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

const char* const BoardFile = "mirvel.jpg";
// By TBall::ImageIndex: one for each colour a new ball takes.
const char* const BallFiles[] = {"blue.jpg", "yellow.jpg", "red.jpg", "green.jpg"};
static_assert(std::size(BallFiles) == BallColourCount, "a ball colour without its picture");

// The picture of that name, from the first folder that has it as a regular file (a named pipe
// by that name counts as missing there, and holds nothing up); foundAt, when given, is told
// the file's path.
QImage LoadPicture(const char* file, QString* foundAt = nullptr)
{
    const QString name = QString::fromUtf8(file);
    const QStringList folders = PictureFolders();
    const std::optional<TDataFile> found = FindDataFile(name, folders);
    if (!found) {
        const QString message = QCoreApplication::translate("PictureFiles", "Nem tölthető be a kép: %1 (%2)").arg(name, NotFoundText(name, folders));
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
        const QString message = QCoreApplication::translate("PictureFiles", "Nem tölthető be a kép: %1 (%2)").arg(QFileInfo(reader.fileName()).absoluteFilePath(), reason);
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
    QString said;
    if (picture.isNull())
        said = QCoreApplication::translate("PictureFiles", "mirvel: nem olvasható: %1 (%2); helyette az 1x tábla nagyítva látszik")
                   .arg(QFileInfo(file).absoluteFilePath(), reader.errorString());
    else if (picture.size() != boardSize * times)
        said = Filled(QCoreApplication::translate("PictureFiles",
                                                  "mirvel: a(z) %1 mérete %2 x %3, nem %4 x %5; helyette az 1x tábla nagyítva látszik"),
                      {QFileInfo(file).absoluteFilePath(), QString::number(picture.width()), QString::number(picture.height()),
                       QString::number(boardSize.width() * times), QString::number(boardSize.height() * times)});
    else
        return picture;
    std::fprintf(stderr, "%s\n", said.toLocal8Bit().constData());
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
