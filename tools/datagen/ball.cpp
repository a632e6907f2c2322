#include "ball.h"

#include <algorithm>
#include <cmath>

namespace {

struct Vec {
    double x, y, z;
};

double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Vec normalized(Vec v)
{
    const double len = std::sqrt(dot(v, v));
    return {v.x / len, v.y / len, v.z / len};
}

// Shade of one point of the ball, given the surface normal n (z towards the viewer).
QColor shade(QColor colour, Vec n)
{
    const Vec light = normalized({-0.55, -0.65, 0.75}); // top left, in front
    const Vec view = {0.0, 0.0, 1.0};

    // Lambert diffuse plus a little ambient; the rim darkens as the surface turns
    // away from the viewer (n.z falls to 0 at the outline).
    const double diffuse = std::max(0.0, dot(n, light));
    const double rim = 0.55 + 0.45 * std::pow(n.z, 0.6);
    const double body = (0.22 + 0.85 * diffuse) * rim;

    // Blinn-Phong: highlight strength (n . h)^p with h halfway between light and view.
    const Vec half = normalized({light.x + view.x, light.y + view.y, light.z + view.z});
    const double nh = std::max(0.0, dot(n, half));
    const double specular = 0.95 * std::pow(nh, 90.0) + 0.18 * std::pow(nh, 12.0);

    // Warm light bounced from the wooden board onto the lower right.
    const double bounce = 0.12 * std::max(0.0, dot(n, normalized({0.5, 0.8, 0.2})));

    auto channel = [&](double c, double warm) {
        const double v = c * body + 255.0 * specular + warm * bounce;
        return int(std::lround(std::clamp(v, 0.0, 255.0)));
    };
    return QColor(channel(colour.red(), 220.0), channel(colour.green(), 150.0),
                  channel(colour.blue(), 80.0));
}

} // namespace

QImage makeBall(QColor colour, int size)
{
    QImage image(size, size, QImage::Format_RGB32);

    // The darkest shade is the very outline, where n.z = 0 and no light reaches.
    const QColor darkest = shade(colour, normalized({0.7, 0.7, 0.0}));
    image.fill(darkest);

    // Each pixel averages 4 x 4 samples. A sample at (u, v) in the unit circle
    // lies on the sphere with normal (u, v, sqrt(1 - u^2 - v^2)).
    const int grid = 4;
    const double radius = size / 2.0;
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            double r = 0, g = 0, b = 0;
            for (int sy = 0; sy < grid; ++sy) {
                for (int sx = 0; sx < grid; ++sx) {
                    const double u = (px + (sx + 0.5) / grid - radius) / radius;
                    const double v = (py + (sy + 0.5) / grid - radius) / radius;
                    const double rr = u * u + v * v;
                    const QColor c = rr < 1.0 ? shade(colour, {u, v, std::sqrt(1.0 - rr)}) : darkest;
                    r += c.red();
                    g += c.green();
                    b += c.blue();
                }
            }
            const double n = grid * grid;
            image.setPixel(px, py, qRgb(int(std::lround(r / n)), int(std::lround(g / n)),
                                        int(std::lround(b / n))));
        }
    }
    return image;
}
