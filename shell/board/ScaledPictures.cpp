#include "ScaledPictures.h"

#include "Physics.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

// The spots of the rules give squares 19, 20 or 21 pixels wide and high, with the disc's
// centre 9, 10 or 11 pixels from the square's left and top: 3 x 3 shapes each way.
constexpr int FirstWidth = 19, Widths = 3;
constexpr int FirstCentre = 9, Centres = 3;
constexpr int ShapesOneWay = Widths * Centres;

// Scales within this of a whole number are that number.
constexpr double Tolerance = 1e-6;

bool IsWhole(double scale, int whole)
{
    return std::abs(scale - whole) < Tolerance;
}

// The board as many device pixels large as it shows at the scale. The board drawn for that
// very scale is used as it is; any other is scaled smoothly to the size. BoardsForScale offers
// the picture nearest above the scale first: shrinking a larger picture keeps the scene's
// details, while enlarging the 1x one could only blur it.
QImage BoardAt(double scale, const QImage& board, int times)
{
    if (IsWhole(scale, times))
        return board;
    const QSize size(DevicePixel(board.width() / times * scale), DevicePixel(board.height() / times * scale));
    if (size.isEmpty())
        return QImage();
    return board.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
}

// Where a shape lies in the table of cuts, or -1 when it is not in it.
int CutIndex(int imageIndex, TBallShape shape)
{
    const int w = shape.Width - FirstWidth, h = shape.Height - FirstWidth;
    const int cx = shape.CentreX - FirstCentre, cy = shape.CentreY - FirstCentre;
    if (w < 0 || w >= Widths || h < 0 || h >= Widths || cx < 0 || cx >= Centres || cy < 0 || cy >= Centres)
        return -1;
    return ((imageIndex * ShapesOneWay + w * Centres + cx) * ShapesOneWay) + h * Centres + cy;
}

} // namespace

int DevicePixel(double x)
{
    return static_cast<int>(std::floor(x + 0.5 + Tolerance));
}

std::vector<int> BoardsForScale(double scale)
{
    std::vector<int> boards;
    for (int whole = 1; whole <= 3; ++whole)
        if (IsWhole(scale, whole))
            boards.push_back(whole);
    auto offer = [&boards](int whole) {
        if (std::find(boards.begin(), boards.end(), whole) == boards.end())
            boards.push_back(whole);
    };
    for (int whole = 1; whole <= 3; ++whole)
        if (whole + Tolerance >= scale)
            offer(whole);
    for (int whole = 3; whole >= 1; --whole)
        offer(whole);
    return boards;
}

TScaledPictures::TScaledPictures(double scale, const QImage& board, int times, const std::vector<QImage>& balls20,
                                 const std::vector<QImage>& ballSources)
    : Scale(scale)
    , Board(BoardAt(scale, board, times))
{
    // At a scale of 1 the squares are the designed ones; at any other each ball is scaled
    // into its square from the picture as loaded, which has pixels enough for 3 times.
    if (IsWhole(scale, 1)) {
        Squares = balls20;
    } else {
        const int side = std::max(1, DevicePixel(BallDiameter * scale));
        for (const QImage& ball : ballSources)
            Squares.push_back(ball.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                  .convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
    Cuts.resize(Squares.size() * ShapesOneWay * ShapesOneWay);
}

const QImage& TScaledPictures::Ball(int imageIndex, TBallShape shape)
{
    const int index = CutIndex(imageIndex, shape);
    if (index < 0) {
        Odd = Cut(imageIndex, shape);
        return Odd;
    }
    if (Cuts[index].isNull())
        Cuts[index] = Cut(imageIndex, shape);
    return Cuts[index];
}

// The square of the shape at this scale, W = Width * Scale by H = Height * Scale device
// pixels, gets the ball's picture scaled into it, clipped to the disc of radius 10 * Scale
// round (CentreX, CentreY) * Scale. The clip path is antialiased: the edge pixels keep the part
// of the ball that the disc covers, as alpha, and blend with the board when they are copied.
QImage TScaledPictures::Cut(int imageIndex, TBallShape shape) const
{
    const int w = std::max(1, DevicePixel(shape.Width * Scale));
    const int h = std::max(1, DevicePixel(shape.Height * Scale));
    QImage cut(w, h, QImage::Format_ARGB32_Premultiplied);
    cut.fill(Qt::transparent);
    const double r = BallRadius * Scale;
    QPainterPath disc;
    disc.addEllipse(QRectF(shape.CentreX * Scale - r, shape.CentreY * Scale - r, 2 * r, 2 * r));
    QPainter painter(&cut);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setClipPath(disc);
    painter.drawImage(QRect(0, 0, w, h), Squares[imageIndex]);
    return cut;
}
