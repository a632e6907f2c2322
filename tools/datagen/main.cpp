// mirvel-datagen OUTPUT_FOLDER
//
// Draws the board (at 1, 2 and 3 times its size: mirvel.jpg, mirvel@2x.jpg,
// mirvel@3x.jpg) and the four balls, synthesises the two sounds and draws the
// icon of Mirvel, writing them into OUTPUT_FOLDER (the icon into its
// icons/hicolor/ folder, laid out as an icon theme). Everything is computed
// from fixed numbers, so running it again gives the same pictures and sounds.
//
// mirvel-datagen compare MADE KEPT
//
// Exit status 0 when the file MADE, just generated, is what the game gets from
// KEPT: pictures compared by their pixels, within what another JPEG or PNG
// library may change, other files byte for byte; 1 when they differ.

#include "ball.h"
#include "board.h"
#include "compare.h"
#include "icon.h"
#include "sounds.h"
#include "wav.h"

#include <QDir>
#include <QImage>

#include <cstdio>
#include <cstring>

namespace {

// The icon's name, the game's application id.
const char *const iconName = "hu.quildar.Mirvel";

bool savePicture(const QImage &image, const QString &path, const char *format, int quality)
{
    if (!QDir().mkpath(QFileInfo(path).path()) || !image.save(path, format, quality)) {
        std::fprintf(stderr, "mirvel-datagen: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s: %d x %d %s\n", qPrintable(path), image.width(), image.height(), format);
    return true;
}

bool saveWav(const std::vector<std::int16_t> &samples, const QString &path)
{
    if (!writeWav(path, samples, soundSampleRate)) {
        std::fprintf(stderr, "mirvel-datagen: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s: %.0f ms WAV\n", qPrintable(path), samples.size() * 1000.0 / soundSampleRate);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 4 && std::strcmp(argv[1], "compare") == 0)
        return sameData(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3])) ? 0 : 1;
    if (argc != 2) {
        std::fprintf(stderr, "usage: mirvel-datagen OUTPUT_FOLDER\n"
                             "       mirvel-datagen compare MADE KEPT\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.exists()) {
        std::fprintf(stderr, "mirvel-datagen: no such folder: %s\n", argv[1]);
        return 1;
    }

    bool ok = savePicture(makeBoard(1), folder.filePath("mirvel.jpg"), "JPG", 92);
    ok = savePicture(makeBoard(2), folder.filePath("mirvel@2x.jpg"), "JPG", 92) && ok;
    ok = savePicture(makeBoard(3), folder.filePath("mirvel@3x.jpg"), "JPG", 92) && ok;
    for (const BallKind &ball : ballKinds)
        ok = savePicture(makeBall(ball.colour), folder.filePath(ball.file), "JPG", 95) && ok;
    ok = saveWav(makePopSound(), folder.filePath("pop.wav")) && ok;
    ok = saveWav(makeClingSound(), folder.filePath("cling.wav")) && ok;
    for (int size : iconSizes) {
        const QString path = folder.filePath(QString("icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(iconName));
        // PNG's quality is its compression: 0 is the smallest file.
        ok = savePicture(makeIcon(size), path, "PNG", 0) && ok;
    }
    return ok ? 0 : 1;
}
