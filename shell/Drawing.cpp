#include "Drawing.h"

#include <QPainterPath>

TPictures::TPictures(const QImage& board, const std::vector<QImage>& balls)
    : Board(board.convertToFormat(QImage::Format_RGB32))
{
    // Scaled down once with area averaging, so that a ball drawn into its 20 x 20 square is a
    // plain copy, crisp and cheap, on every paint.
    Balls.reserve(balls.size());
    for (const QImage& ball : balls)
        Balls.push_back(ball.scaled(BallPictureSize, BallPictureSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                            .convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

// A ball lies at X, Y from the centre of its field; the centre is (hw, hh) in the paint box
// with hw = width / 2 and hh = height / 2 in integers. Its picture square reaches 10 pixels
// to every side of the ball's centre:
//     left = hw + X - 10, top = hh + Y - 10, right = hw + X + 10, bottom = hh + Y + 10,
// each computed in single precision and truncated toward zero.
// The clip disc has radius 10 round the centre truncated in the window's client coordinates,
//     cx = trunc(origin.x + hw + X) - origin.x,   cy = trunc(origin.y + hh + Y) - origin.y,
// which for a ball inside its field is (left + 10, top + 10): the disc inscribed in the square.
TBallSpot SpotOf(const TBall& ball, int width, int height, QPoint origin)
{
    const int hw = width / 2;
    const int hh = height / 2;
    const float r = BallPictureSize / 2;
    return TBallSpot{
        ball.ImageIndex,
        static_cast<int>(hw + ball.X - r),
        static_cast<int>(hh + ball.Y - r),
        static_cast<int>(hw + ball.X + r),
        static_cast<int>(hh + ball.Y + r),
        static_cast<int>(origin.x() + hw + ball.X) - origin.x(),
        static_cast<int>(origin.y() + hh + ball.Y) - origin.y(),
    };
}

void SpotsOf(const TField& field, QPoint origin, std::vector<TBallSpot>& spots)
{
    spots.clear();
    for (const TBall& ball : field.Balls)
        spots.push_back(SpotOf(ball, field.Width, field.Height, origin));
}

void DrawField(QPainter& painter, const TField& field, QPoint origin, QSize size, const TPictures& pictures)
{
    if (!DrawingEnabled || !field.PaintBox)
        return;
    // The paint box covers the rectangle origin .. origin + size of the window's client area,
    // and the board picture lies 1:1 under that area: copy that rectangle, unscaled.
    painter.drawImage(QPoint(0, 0), pictures.Board, QRect(origin, size));
    for (const TBall& ball : field.Balls)
        DrawBall(painter, SpotOf(ball, field.Width, field.Height, origin), pictures);
}

void DrawBall(QPainter& painter, const TBallSpot& spot, const TPictures& pictures)
{
    if (spot.ImageIndex < 0 || spot.ImageIndex >= static_cast<int>(pictures.Balls.size()))
        return;
    const float r = BallPictureSize / 2;
    QPainterPath disc;
    disc.addEllipse(QRectF(spot.CentreX - r, spot.CentreY - r, 2 * r, 2 * r));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);  // a smooth edge for the clip
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setClipPath(disc);
    painter.drawImage(QRect(spot.Left, spot.Top, spot.Right - spot.Left, spot.Bottom - spot.Top),
                      pictures.Balls[spot.ImageIndex]);
    painter.restore();
}
