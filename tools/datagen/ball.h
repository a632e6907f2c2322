#pragma once

#include <QColor>
#include <QImage>

constexpr int ballPictureSize = 64;

// A glossy ball of the given colour filling a square picture, lit from the top
// left. Outside the inscribed circle the picture holds the ball's darkest shade.
QImage makeBall(QColor colour);
