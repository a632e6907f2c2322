#pragma once

#include <QColor>
#include <QImage>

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
