// mirvel-datagen OUTPUT_FOLDER
//
// Draws the board (at 1, 2 and 3 times its size: mirvel.jpg, mirvel@2x.jpg, mirvel@3x.jpg)
// and the four balls and synthesises the two sounds of Mirvel,
// writing them into OUTPUT_FOLDER. Everything is computed from fixed numbers,
// so running it again gives the same files.

#include "ball.h"
#include "board.h"
#include "sounds.h"
#include "wav.h"

#include <QDir>
#include <QImage>

#include <cstdio>

namespace {

bool saveJpeg(const QImage &image, const QString &path, int quality)
{
    if (!image.save(path, "JPG", quality)) {
        std::fprintf(stderr, "mirvel-datagen: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s: %d x %d JPEG\n", qPrintable(path), image.width(), image.height());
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
    if (argc != 2) {
        std::fprintf(stderr, "usage: mirvel-datagen OUTPUT_FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.exists()) {
        std::fprintf(stderr, "mirvel-datagen: no such folder: %s\n", argv[1]);
        return 1;
    }

    struct Ball {
        const char *file;
        QColor colour;
    };
    const Ball balls[] = {
        {"blue.jpg", QColor(40, 95, 225)},
        {"yellow.jpg", QColor(245, 200, 30)},
        {"red.jpg", QColor(215, 35, 30)},
        {"green.jpg", QColor(40, 170, 65)},
    };

    bool ok = saveJpeg(makeBoard(1), folder.filePath("mirvel.jpg"), 92);
    ok = saveJpeg(makeBoard(2), folder.filePath("mirvel@2x.jpg"), 92) && ok;
    ok = saveJpeg(makeBoard(3), folder.filePath("mirvel@3x.jpg"), 92) && ok;
    for (const Ball &ball : balls)
        ok = saveJpeg(makeBall(ball.colour), folder.filePath(ball.file), 95) && ok;
    ok = saveWav(makePopSound(), folder.filePath("pop.wav")) && ok;
    ok = saveWav(makeClingSound(), folder.filePath("cling.wav")) && ok;
    return ok ? 0 : 1;
}
