#include "icon.h"

#include "ball.h"
#include "board.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace {

// The tile shows a square of wood of the board's lower row, side board pixels
// wide, left and top at tileX, tileY; inside the square the tile is a rounded
// square, inset by margin and with corners of cornerRadius.
constexpr double tileX = 317.0, tileY = 168.0, tileSide = 100.0;
constexpr double margin = 3.0, cornerRadius = 16.0;
// Its edge is rounded off over bevelWidth, like the board's.
constexpr double bevelWidth = 4.0;

// The bowl, carved like a pit but round (a square whose corners' radius is half
// its side), a little deeper for its width.
constexpr double bowlRadius = 36.0;
const Hollow bowl{{tileX + 50.0, tileY + 50.0, bowlRadius, bowlRadius, bowlRadius}, 14.0};

// The balls, in drawing order, by their place in ballKinds: centres relative to
// the bowl's centre, in board pixels. Each is ballRadius wide; the game's are
// 10 in a pit of 74 x 100, these are larger so that they still show at 16 px.
constexpr double ballRadius = 14.5;
struct PlacedBall {
    int kind;
    double x, y;
};
constexpr PlacedBall placedBalls[] = {
    {3, 12.5, 13.0},   // green, lower right
    {0, -13.0, 9.5},   // blue, lower left
    {1, 12.0, -13.5},  // yellow, upper right
    {2, -9.5, -15.0},  // red, upper left
};

// Signed distance from (x, y) to the tile's outline, negative inside, in board
// pixels, with the outline's outward normal there. For a rounded square of
// half-side h and corner radius r centred at c, with q = |p - c| - (h - r)
// (each coordinate): outside a corner the distance is |q| - r along q, else
// the larger coordinate of q minus r, straight out through that side.
struct Outline {
    double distance, nx, ny;
};
Outline tileOutline(double x, double y)
{
    const double cx = tileX + tileSide / 2.0, cy = tileY + tileSide / 2.0;
    const double h = tileSide / 2.0 - margin;
    const double sx = x < cx ? -1.0 : 1.0, sy = y < cy ? -1.0 : 1.0;
    const double qx = std::abs(x - cx) - (h - cornerRadius), qy = std::abs(y - cy) - (h - cornerRadius);
    if (qx > 0.0 && qy > 0.0) {
        const double length = std::hypot(qx, qy);
        return {length - cornerRadius, sx * qx / length, sy * qy / length};
    }
    if (qx > qy)
        return {qx - cornerRadius, sx, 0.0};
    return {qy - cornerRadius, 0.0, sy};
}

// Light on the tile's face at (x, y): a soft fall-off away from the top left, as
// on the board, and the bevel. The bevel is a quarter round: its slope grows from
// 0 at t = 0, where it meets the face, to steep at the edge (t = 1); a side whose
// normal points towards the light (from the top left) is lit, the others shaded.
double faceLight(double x, double y, const Outline &outline)
{
    const double u = (x - tileX) / tileSide, v = (y - tileY) / tileSide;
    double k = 1.04 - 0.09 * (0.6 * u + 0.4 * v);
    const double inside = -outline.distance;
    if (inside < bevelWidth) {
        const double t = 1.0 - std::max(0.0, inside) / bevelWidth;
        const double facing = (outline.nx * -0.50 + outline.ny * -0.60) / std::hypot(0.50, 0.60);
        k *= 1.0 + facing * 0.32 * t * t;
    }
    return k;
}

} // namespace

QImage makeIcon(int size)
{
    // Small sizes are drawn at supersample times their size, at least 256 pixels,
    // then scaled down, which averages the samples of each pixel. From 256 pixels
    // up one sample a pixel is enough: the wood's grain is then finer than the
    // board's own, and the edges are smooth by themselves.
    const int supersample = (256 + size - 1) / size;
    const int side = size * supersample;
    const double scale = side / tileSide; // samples per board pixel

    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    for (int sy = 0; sy < side; ++sy) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(sy));
        for (int sx = 0; sx < side; ++sx) {
            const double x = tileX + (sx + 0.5) / scale, y = tileY + (sy + 0.5) / scale;
            const Outline outline = tileOutline(x, y);
            // How much of the sample the tile covers: 1 inside, 0 outside, with a
            // rim one sample wide.
            const double alpha = std::clamp(0.5 - outline.distance * scale, 0.0, 1.0);
            if (alpha <= 0.0) {
                line[sx] = qRgba(0, 0, 0, 0);
                continue;
            }
            Rgb c = wood(x, y, 0.0, 1.0) * faceLight(x, y, outline);
            c = hollowColour(bowl, x, y, scale, c);
            auto channel = [&](double v) { return int(std::lround(std::clamp(v, 0.0, 255.0) * alpha)); };
            line[sx] = qRgba(channel(c.r), channel(c.g), channel(c.b), int(std::lround(255.0 * alpha)));
        }
    }

    // The balls, as the game draws them: each ball's picture in its square,
    // clipped to the inscribed circle. Each first casts a soft shadow down and to
    // the right, away from the light.
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPointF bowlCentre(bowl.rim.CentreX, bowl.rim.CentreY);
    const double radius = ballRadius * scale;
    for (const PlacedBall &ball : placedBalls) {
        const QPointF centre((bowlCentre.x() + ball.x - tileX) * scale, (bowlCentre.y() + ball.y - tileY) * scale);
        const QPointF shadowCentre = centre + QPointF(0.22 * radius, 0.28 * radius);
        QRadialGradient shadow(shadowCentre, 1.15 * radius);
        shadow.setColorAt(0.0, QColor(40, 20, 0, 110));
        shadow.setColorAt(0.75, QColor(40, 20, 0, 60));
        shadow.setColorAt(1.0, QColor(40, 20, 0, 0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(shadow);
        painter.drawEllipse(shadowCentre, 1.15 * radius, 1.15 * radius);

        const int diameter = int(std::lround(2.0 * radius));
        const QRectF square(centre.x() - diameter / 2.0, centre.y() - diameter / 2.0, diameter, diameter);
        QPainterPath circle;
        circle.addEllipse(square);
        painter.save();
        painter.setClipPath(circle);
        painter.drawImage(square, makeBall(ballKinds[ball.kind].colour, diameter));
        painter.restore();
    }
    painter.end();

    if (supersample > 1)
        image = image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image.convertToFormat(QImage::Format_ARGB32);
}
