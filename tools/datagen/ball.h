#pragma once

#include <QColor>
#include <QImage>

// The game draws a ball into a square 19 to 21 window pixels wide, that is up to 63 device
// pixels on a screen of 3 device pixels to a window pixel: 64 is enough for all of them.
constexpr int ballPictureSize = 64;

// A glossy ball of the given colour filling a square picture, lit from the top
// left. Outside the inscribed circle the picture holds the ball's darkest shade.
QImage makeBall(QColor colour);
