#pragma once

#include <QColor>
#include <QImage>

// The game draws a ball into a square 19 to 21 window pixels wide, that is up to 63 device
// pixels on a screen of 3 device pixels to a window pixel: 64 is enough for all of them.
constexpr int ballPictureSize = 64;

// The game's four balls: their pictures' names and colours, in the game's order.
struct BallKind {
    const char *file;
    QColor colour;
};
inline const BallKind ballKinds[] = {
    {"blue.jpg", QColor(40, 95, 225)},
    {"yellow.jpg", QColor(245, 200, 30)},
    {"red.jpg", QColor(215, 35, 30)},
    {"green.jpg", QColor(40, 170, 65)},
};

// A glossy ball of the given colour filling a square picture of size x size
// pixels, lit from the top left. Outside the inscribed circle the picture holds
// the ball's darkest shade.
QImage makeBall(QColor colour, int size = ballPictureSize);
