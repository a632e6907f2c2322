#include "board.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

double smoothstep(double edge0, double edge1, double x)
{
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

// Light comes from the top left and from the front; shading below is relative
// to a flat surface, which gets 1. The direction is close to unit length.
struct Light {
    double x, y, z;
};
constexpr Light light{-0.50, -0.60, 0.62};

// Value noise: a fixed pseudo-random value at every integer lattice point,
// blended smoothly in between. Same input, same output: no seed from the clock.
double latticeValue(int x, int y, std::uint32_t seed)
{
    std::uint32_t h = std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return h / 4294967295.0;
}

double valueNoise(double x, double y, std::uint32_t seed)
{
    const double fx = std::floor(x), fy = std::floor(y);
    const int ix = int(fx), iy = int(fy);
    const double tx = smoothstep(0.0, 1.0, x - fx), ty = smoothstep(0.0, 1.0, y - fy);
    const double top = latticeValue(ix, iy, seed) + (latticeValue(ix + 1, iy, seed) - latticeValue(ix, iy, seed)) * tx;
    const double bottom = latticeValue(ix, iy + 1, seed)
                          + (latticeValue(ix + 1, iy + 1, seed) - latticeValue(ix, iy + 1, seed)) * tx;
    return top + (bottom - top) * ty;
}

// Four octaves of value noise, each twice as fine and half as strong; about 0..1.
double fbm(double x, double y, std::uint32_t seed)
{
    double sum = 0.0, amplitude = 0.5;
    for (int octave = 0; octave < 4; ++octave) {
        // Shift each octave so the lattices do not line up into visible seams.
        sum += amplitude * valueNoise(x + 31.7 * octave, y + 17.3 * octave, seed + octave);
        x *= 2.0;
        y *= 2.0;
        amplitude *= 0.5;
    }
    return sum / 0.9375;
}

} // namespace

double lightOn(double nx, double ny, double nz)
{
    const double lambert = (nx * light.x + ny * light.y + nz * light.z)
                           / std::sqrt(nx * nx + ny * ny + nz * nz);
    return 0.35 + 0.65 * std::max(0.0, lambert) / light.z;
}

Rgb wood(double x, double y, double z, double contrast)
{
    // Growth rings. The tree's axis runs along the board, under its face and a
    // little tilted, so the face cuts the rings into long arches. A ring is a
    // fixed distance d = sqrt(dy^2 + dz^2) from the axis; carving deeper (z)
    // moves towards the axis, so the bowls show rings of their own.
    const double warp = 26.0 * (fbm(x / 260.0, y / 80.0, 11) - 0.5);
    const double dy = y - 175.0 + warp;
    const double dz = 95.0 + 0.06 * x - z;
    const double rings = std::sqrt(dy * dy + dz * dz) / 10.0;
    const double p = rings - std::floor(rings);
    // Through a year the wood darkens slowly into latewood, then turns light at once.
    const double late = smoothstep(0.40, 0.93, p) * (1.0 - smoothstep(0.93, 1.0, p));

    const double fibres = fbm(x / 60.0, y / 1.4, 23) - 0.5;   // fine streaks along the grain
    const double streaks = fbm(x / 320.0, y / 8.0, 37) - 0.5; // broader figure
    const double tint = fbm(x / 420.0, y / 210.0, 51) - 0.5;  // slow colour change

    const Rgb earlywood{224, 166, 104};
    const Rgb latewood{158, 94, 48};
    Rgb c = mix(earlywood, latewood, contrast * (0.50 * late + 0.5 * streaks + 0.15));
    c = c * (1.0 + contrast * 0.12 * fibres + 0.10 * tint);
    return c;
}

namespace {

// How much of a label's calm area covers (x, y): 1 inside, fading out over 70 px.
double labelCalm(double x, double y)
{
    const QRectF labels[] = {QRectF(1, 2, 119, 18), QRectF(790, 289, 119, 18)};
    double calm = 0.0;
    for (const QRectF &r : labels) {
        const double dx = std::max({r.left() - x, 0.0, x - r.right()});
        const double dy = std::max({r.top() - y, 0.0, y - r.bottom()});
        calm = std::max(calm, 1.0 - smoothstep(0.0, 70.0, std::hypot(dx, dy)));
    }
    return calm;
}

// Light on the flat face of the board: a soft fall-off away from the top left,
// a broad sheen of the varnish, and a rounded bevel around the edge.
double surfaceLight(double x, double y)
{
    double k = 1.04 - 0.09 * (0.6 * x / boardWidth + 0.4 * y / boardHeight);
    k += 0.05 * std::exp(-(std::pow((x - 330.0) / 320.0, 2) + std::pow((y - 100.0) / 140.0, 2)));

    // The bevel is a quarter round rimWidth wide: its slope grows from 0 where it
    // meets the face to steep at the outer edge. Top and left sides face the light.
    const double rimWidth = 6.0;
    const double left = x, top = y, right = boardWidth - x, bottom = boardHeight - y;
    const double nearest = std::min({left, top, right, bottom});
    if (nearest < rimWidth) {
        const double t = 1.0 - nearest / rimWidth;
        const double facing = (nearest == left || nearest == top) ? 1.0 : -1.0;
        k *= 1.0 + facing * 0.32 * t * t;
        if (nearest < 1.0)
            k *= 0.75;
    }
    return k;
}

// Carved ornament between the third and fourth pit columns: a six-petal
// rosette drawn with compasses, and a lozenge in the middle of each pit row.
// Returned as a depth map of the picture's pixels: how many board pixels the grooves sink
// below the face.
std::vector<double> ornamentDepth(int scale, int width, int height)
{
    QImage mask(width, height, QImage::Format_RGB32);
    mask.fill(Qt::black);
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale, scale);
        p.setPen(QPen(Qt::white, 2.2));
        const QPointF centre(457.0, 158.0);
        const double radius = 27.0;
        // The rosette: six circles of the same radius centred on the outline
        // every 60 degrees; their arcs inside the outline make the petals.
        p.save();
        QPainterPath inside;
        inside.addEllipse(centre, radius, radius);
        p.setClipPath(inside);
        for (int i = 0; i < 6; ++i) {
            const double angle = i * std::numbers::pi / 3.0;
            const QPointF on(centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle));
            p.drawEllipse(on, radius, radius);
        }
        p.restore();
        p.drawEllipse(centre, radius, radius);
        p.drawEllipse(centre, radius + 6.0, radius + 6.0);

        for (double cy : {88.0, 228.0}) {
            for (double size : {1.0, 0.45}) {
                const QPointF lozenge[] = {{457.0, cy - 30.0 * size}, {457.0 + 15.0 * size, cy},
                                           {457.0, cy + 30.0 * size}, {457.0 - 15.0 * size, cy}};
                p.drawPolygon(lozenge, 4);
            }
        }
    }

    // Soften the strokes into V-shaped grooves with two box blurs 3 board pixels wide, that is
    // w = 3 * scale picture pixels. An even w has no middle pixel: the box reaches one pixel
    // further left and up in the first pass and right and down in the second, so that the two
    // together stay centred.
    const int w = 3 * scale;
    std::vector<double> depth(std::size_t(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            depth[std::size_t(y) * width + x] = qRed(mask.pixel(x, y)) / 255.0;
    for (int pass = 0; pass < 2; ++pass) {
        const int low = pass == 0 ? -(w / 2) : -((w - 1) / 2);
        const int high = low + w - 1;
        std::vector<double> blurred(depth.size(), 0.0);
        for (int y = -low; y + high < height; ++y)
            for (int x = -low; x + high < width; ++x) {
                double sum = 0.0;
                for (int dy = low; dy <= high; ++dy)
                    for (int dx = low; dx <= high; ++dx)
                        sum += depth[std::size_t(y + dy) * width + x + dx];
                blurred[std::size_t(y) * width + x] = sum / (w * w);
            }
        depth = blurred;
    }
    for (double &d : depth)
        d *= 3.0;
    return depth;
}

} // namespace

namespace {

// How far out towards the rim the point lies: 0 at the centre, 1 on the rim, the rim
// scaled by rho about the centre passing through the point (for an ellipse, the elliptic
// radius). Folded into the first quadrant about the centre, (x, y) lies on the scaled rim's
// side x = rho A when y <= rho (B - R), that is when y A <= x (B - R); on its top y = rho B
// when x B <= y (A - R); otherwise on the arc of radius rho R about rho (a, b), a = A - R,
// b = B - R:
//     (x - rho a)^2 + (y - rho b)^2 = rho^2 R^2
//     c2 rho^2 - 2 c1 rho + c0 = 0,  c2 = a^2 + b^2 - R^2, c1 = x a + y b, c0 = x^2 + y^2,
// whose smaller root, where the growing rim first reaches the point, is
//     rho = (c1 - sqrt(c1^2 - c0 c2)) / c2 = c0 / (c1 + sqrt(c1^2 - c0 c2)),
// the second form good for any c2 (a circle: a = b = 0, rho = sqrt(c0) / R).
double rimRadius(const THollow &rim, double px, double py)
{
    const double x = std::abs(px - rim.CentreX), y = std::abs(py - rim.CentreY);
    const double A = rim.HalfWidth, B = rim.HalfHeight, R = rim.CornerRadius;
    const double a = A - R, b = B - R;
    if (y * A <= x * b)
        return x / A;
    if (x * B <= y * a)
        return y / B;
    const double c2 = a * a + b * b - R * R, c1 = x * a + y * b, c0 = x * x + y * y;
    return c0 / (c1 + std::sqrt(c1 * c1 - c0 * c2));
}

} // namespace

Rgb hollowColour(const Hollow &hollow, double px, double py, double scale, Rgb board)
{
    // d is the distance to the rim in board pixels, negative inside (THollow::Distance); a
    // picture pixel is 1 / scale of them, so the pixel at the rim is covered by
    // 0.5 - d * scale of the hollow.
    const THollow &rim = hollow.rim;
    const double d = rim.Distance(px, py);
    const double coverage = std::clamp(0.5 - d * scale, 0.0, 1.0);
    if (coverage <= 0.0)
        return board;

    // The bowl sinks to z = D (1 - rho^4): flat in the middle, steep at the rim.
    // Height h = -z has slope dh/dx = 4 D rho^3 drho/dx, and the surface normal is
    // (-dh/dx, -dh/dy, 1). The slope of rho is taken over 3 board pixels either side:
    // where a corner's arc meets a side the rim's curvature changes at once, and a
    // slope taken at the point itself would show that as a line from there to the
    // middle of the bowl.
    const double rho = rimRadius(rim, px, py);
    const double rhoIn = std::min(rho, 1.0);
    const double D = hollow.depth;
    const double z = D * (1.0 - std::pow(rhoIn, 4));
    const double step = 3.0;
    const double dRhoX = (rimRadius(rim, px + step, py) - rimRadius(rim, px - step, py)) / (2.0 * step);
    const double dRhoY = (rimRadius(rim, px, py + step) - rimRadius(rim, px, py - step)) / (2.0 * step);
    const double rho3 = rhoIn * rhoIn * rhoIn;
    double k = lightOn(-4.0 * D * rho3 * dRhoX, -4.0 * D * rho3 * dRhoY, 1.0);

    // The rim casts a shadow: follow the ray from the point towards the light up
    // to the surface (z / light.z along it); if it comes out beyond the rim, the
    // point is in shadow. smoothstep gives the shadow a soft edge.
    const double exitRho = rimRadius(rim, px + z * light.x / light.z, py + z * light.y / light.z);
    k *= 1.0 - 0.40 * smoothstep(0.94, 1.12, exitRho);
    // Less light reaches down into the bowl than onto the open board.
    k *= 0.74 - 0.08 * rhoIn * rhoIn;

    // Shaded wood looks greyer; a warmer tint keeps the hollow's colour rich.
    const Rgb plain = wood(px, py, z, 0.45) * k;
    const Rgb bowl{plain.r, plain.g * 0.94, plain.b * 0.86};
    return mix(board, bowl, coverage);
}

// The pits are carved 13 pixels deep, the stores, which hold more, 16.
std::vector<Hollow> boardHollows()
{
    std::vector<Hollow> hollows;
    for (int field = 0; field < FieldCount; ++field)
        hollows.push_back({HollowOf(field), IsPit(field) ? 13.0 : 16.0});
    return hollows;
}

QImage makeBoard(int scale)
{
    // Each picture pixel (x, y) shows the board at the middle of the square it covers,
    // ((x + 0.5) / scale, (y + 0.5) / scale) in board pixels.
    const int width = boardWidth * scale, height = boardHeight * scale;
    const std::vector<Hollow> hollows = boardHollows();
    const std::vector<double> carved = ornamentDepth(scale, width, height);
    auto carvedAt = [&](int x, int y) {
        x = std::clamp(x, 0, width - 1);
        y = std::clamp(y, 0, height - 1);
        return carved[std::size_t(y) * width + x];
    };
    // Only the rim's rectangle, and the half picture pixel of its smooth edge beyond, is
    // carved.
    auto inside = [scale](const THollow &rim, double px, double py) {
        const double edge = 0.5 / scale;
        return std::abs(px - rim.CentreX) < rim.HalfWidth + edge && std::abs(py - rim.CentreY) < rim.HalfHeight + edge;
    };

    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const double px = (x + 0.5) / scale, py = (y + 0.5) / scale;
            const double contrast = 1.0 - 0.6 * labelCalm(px, py);

            // The face of the board, with the ornament's grooves: their normal
            // comes from the slope of the depth map, (dz/dx, dz/dy, 1), per board
            // pixel, that is scale times the slope per picture pixel.
            const double z = carvedAt(x, y);
            const double dzdx = scale * (carvedAt(x + 1, y) - carvedAt(x - 1, y)) / 2.0;
            const double dzdy = scale * (carvedAt(x, y + 1) - carvedAt(x, y - 1)) / 2.0;
            const double grooveLight = lightOn(dzdx, dzdy, 1.0) * (1.0 - 0.08 * z);
            double k = surfaceLight(px, py) * grooveLight + 0.09 * labelCalm(px, py);
            Rgb c = wood(px, py, z, contrast) * k;

            for (const Hollow &hollow : hollows)
                if (inside(hollow.rim, px, py))
                    c = hollowColour(hollow, px, py, scale, c);

            auto channel = [](double v) { return int(std::lround(std::clamp(v, 0.0, 255.0))); };
            line[x] = qRgb(channel(c.r), channel(c.g), channel(c.b));
        }
    }
    return image;
}
