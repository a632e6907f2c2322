#include "compare.h"

#include <QFile>
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// Two encoders of the same pixels (another version of libjpeg, of zlib) may round
// the coefficients of a few blocks differently, which moves some pixels by a few
// levels; a change to the drawing moves edges or colours by far more. So pixels
// may differ by at most maxDifference levels in each channel, and all of them by
// meanDifference levels on average.
constexpr int maxDifference = 24;
constexpr double meanDifference = 1.0;

bool samePictures(const QString &made, const QString &kept)
{
    // Premultiplied, so that the colour of a transparent pixel does not count.
    const QImage a = QImage(made).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage b = QImage(kept).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (a.isNull() || b.isNull()) {
        std::fprintf(stderr, "%s: cannot be read as a picture\n", qPrintable(a.isNull() ? made : kept));
        return false;
    }
    if (a.size() != b.size()) {
        std::fprintf(stderr, "%s: %d x %d, not %d x %d\n", qPrintable(kept), b.width(), b.height(), a.width(),
                     a.height());
        return false;
    }
    int largest = 0;
    double sum = 0.0;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb *lineA = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const QRgb *lineB = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            for (int shift : {0, 8, 16, 24}) {
                const int d = std::abs(int((lineA[x] >> shift) & 0xff) - int((lineB[x] >> shift) & 0xff));
                largest = std::max(largest, d);
                sum += d;
            }
        }
    }
    const double mean = sum / (4.0 * a.width() * a.height());
    if (largest > maxDifference || mean > meanDifference) {
        std::fprintf(stderr, "%s: pixels differ by up to %d levels, %.3f on average\n", qPrintable(kept), largest,
                     mean);
        return false;
    }
    return true;
}

bool sameBytes(const QString &made, const QString &kept)
{
    QFile a(made), b(kept);
    if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: cannot be read\n", qPrintable(a.isOpen() ? kept : made));
        return false;
    }
    if (a.readAll() != b.readAll()) {
        std::fprintf(stderr, "%s: its bytes differ\n", qPrintable(kept));
        return false;
    }
    return true;
}

} // namespace

bool sameData(const QString &made, const QString &kept)
{
    if (made.endsWith(".jpg") || made.endsWith(".png"))
        return samePictures(made, kept);
    return sameBytes(made, kept);
}
