#include "Drawing.h"

#include <algorithm>
#include <cmath>

namespace {

// The scales whose pictures are kept: the window's, and a few more for a window that moves
// between screens or is being resized.
constexpr std::size_t KeptScales = 3;

// A larger board is used only when it is exactly that many times the 1x board.
QImage IfScaled(const QImage& larger, const QImage& board, int times)
{
    if (larger.isNull() || larger.size() != board.size() * times)
        return QImage();
    QImage opaque = larger.convertToFormat(QImage::Format_RGB32);
    opaque.setDevicePixelRatio(1);  // its pixels are device pixels; the scale is ours to apply
    return opaque;
}

// Painting in device pixels: the painter's coordinates become the device's own until the
// painting is restored. toDevice is the painter's transform from its coordinates to the
// device's, made of the world transform and the device's own: the world transform that
// undoes the device's own is toDevice inverted, followed by the world transform.
void PaintInDevicePixels(QPainter& painter, const QTransform& toDevice)
{
    painter.save();
    painter.setWorldTransform(toDevice.inverted() * painter.worldTransform());
}

// The device pixel of the board's top left corner.
QPoint DeviceOrigin(const QTransform& toDevice, const TBoardView& view)
{
    const QPointF origin = toDevice.map(view.Origin);
    return QPoint(DevicePixel(origin.x()), DevicePixel(origin.y()));
}

// The mean of the picture's outermost ring of pixels, each pixel counted once.
QColor EdgeColour(const QImage& picture)
{
    const int w = picture.width(), h = picture.height();
    if (w < 2 || h < 2)
        return QColor(TPictures::DarkNeutral);
    long long red = 0, green = 0, blue = 0, count = 0;
    auto add = [&](int x, int y) {
        const QRgb pixel = picture.pixel(x, y);
        red += qRed(pixel);
        green += qGreen(pixel);
        blue += qBlue(pixel);
        ++count;
    };
    for (int x = 0; x < w; ++x) {
        add(x, 0);
        add(x, h - 1);
    }
    for (int y = 1; y + 1 < h; ++y) {
        add(0, y);
        add(w - 1, y);
    }
    return QColor(int(red / count), int(green / count), int(blue / count));
}

} // namespace

TPictures::TPictures(const QImage& board, const std::vector<QImage>& balls, const QImage& board2x,
                     const QImage& board3x)
    : TPictures(board, balls, TLargerBoards())
{
    LargerBoards = {IfScaled(board2x, Board, 2), IfScaled(board3x, Board, 3)};
}

TPictures::TPictures(const QImage& board, const std::vector<QImage>& balls, TLargerBoards larger)
    : Board(board.convertToFormat(QImage::Format_RGB32))
    , ReadLarger(std::move(larger))
{
    Board.setDevicePixelRatio(1);
    Margin = EdgeColour(Board);
    // Scaled down once with area averaging, so that a ball drawn into its 20 x 20 square is a
    // plain copy, crisp and cheap, on every paint.
    Balls.reserve(balls.size());
    BallSources.reserve(balls.size());
    for (const QImage& ball : balls) {
        BallSources.push_back(ball.convertToFormat(QImage::Format_ARGB32_Premultiplied));
        BallSources.back().setDevicePixelRatio(1);
        Balls.push_back(BallSources.back()
                            .scaled(BallPictureSize, BallPictureSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                            .convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
}

const QImage& TPictures::Larger(int times) const
{
    std::optional<QImage>& larger = LargerBoards[times - 2];
    if (!larger)
        larger = IfScaled(ReadLarger ? ReadLarger(times) : QImage(), Board, times);
    return *larger;
}

bool TPictures::HasRead(int times) const
{
    return LargerBoards[times - 2].has_value();
}

const QImage& TPictures::Times(int times) const
{
    return times == 1 ? Board : Larger(times);
}

// The first board that there is among those that may serve at the scale; only the boards
// offered before it are read.
TScaledPictures& TPictures::AtScale(double scale) const
{
    auto same = [scale](const std::shared_ptr<TScaledPictures>& kept) { return std::abs(kept->Scale - scale) < 1e-9; };
    auto found = std::find_if(Scaled.begin(), Scaled.end(), same);
    if (found == Scaled.end()) {
        int times = 1;
        for (int offered : BoardsForScale(scale))
            if (!Times(offered).isNull()) {
                times = offered;
                break;
            }
        Scaled.insert(Scaled.begin(), std::make_shared<TScaledPictures>(scale, Times(times), times, Balls, BallSources));
        if (Scaled.size() > KeptScales)
            Scaled.pop_back();
    } else {
        std::rotate(Scaled.begin(), found, found + 1);
    }
    return *Scaled.front();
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

// At the device scale s (the view's scale times the device's pixel ratio) a point u of the
// designed board lies at the device pixel board + round(s * u), where board is the device pixel
// of the board's top left corner. The window's background puts the board picture at the same
// device pixel, so each pixel of the field shows the very pixel that the background has there.
// The field's piece is taken one pixel larger all round: the paint box's edges may fall between
// device pixels, and its clip keeps what lies inside it.
void DrawField(QPainter& painter, const TField& field, QPoint origin, QSize size, const TPictures& pictures,
               const TBoardView& view)
{
    if (!field.DrawingEnabled || !field.PaintBox)
        return;
    const QTransform toDevice = painter.deviceTransform();
    const double scale = view.Scale * toDevice.m11();
    TScaledPictures& scaled = pictures.AtScale(scale);
    const QPoint board = DeviceOrigin(toDevice, view);
    auto at = [scale](int designed) { return DevicePixel(designed * scale); };
    const QRect piece = QRect(QPoint(at(origin.x()) - 1, at(origin.y()) - 1),
                              QPoint(at(origin.x() + size.width()), at(origin.y() + size.height())))
                        & scaled.Board.rect();

    PaintInDevicePixels(painter, toDevice);
    painter.drawImage(board + piece.topLeft(), scaled.Board, piece);
    const int pictureCount = static_cast<int>(pictures.Balls.size());
    for (const TBall& ball : field.Balls) {
        const TBallSpot spot = SpotOf(ball, field.Width, field.Height, origin);
        if (spot.ImageIndex < 0 || spot.ImageIndex >= pictureCount)
            continue;
        const TBallShape shape{spot.Right - spot.Left, spot.Bottom - spot.Top, spot.CentreX - spot.Left,
                               spot.CentreY - spot.Top};
        painter.drawImage(board + QPoint(at(origin.x() + spot.Left), at(origin.y() + spot.Top)),
                          scaled.Ball(spot.ImageIndex, shape));
    }
    painter.restore();
}

void DrawField(QPainter& painter, const TField& field, QPoint origin, QSize size, const TPictures& pictures)
{
    DrawField(painter, field, origin, size, pictures, TBoardView{-QPointF(origin), 1});
}

// A rectangle's device pixels, rounded outward, are those of the board picture from
// rectangle - board on: the same copy as of the whole picture, cut to the rectangle.
void DrawBoard(QPainter& painter, const TPictures& pictures, const TBoardView& view, const QRegion& region)
{
    const QTransform toDevice = painter.deviceTransform();
    const TScaledPictures& scaled = pictures.AtScale(view.Scale * toDevice.m11());
    const QPoint board = DeviceOrigin(toDevice, view);
    PaintInDevicePixels(painter, toDevice);
    for (const QRect& rect : region) {
        const QRect piece = toDevice.mapRect(QRectF(rect)).toAlignedRect().translated(-board) & scaled.Board.rect();
        if (!piece.isEmpty())
            painter.drawImage(board + piece.topLeft(), scaled.Board, piece);
    }
    painter.restore();
}
