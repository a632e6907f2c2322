// Drawing a field on its paint box: the field's own piece of the board picture, then each of
// its balls as a round cut-out of its ball picture.
//
// The board picture is as large as the window's client area and lies under the whole window,
// so a field's background is the piece of it under the field's paint box, copied unscaled.
#pragma once

#include "Table.h"

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QSize>

#include <vector>

// A ball's picture square is this many pixels wide and high; its disc is inscribed in it.
constexpr int BallPictureSize = 20;

// The pictures that fields are drawn from, converted once into the formats that draw fastest.
struct TPictures {
    QImage Board;              // opaque, as large as the window's client area
    std::vector<QImage> Balls; // by TBall::ImageIndex, each already scaled to 20 x 20

    TPictures() = default;
    // Takes the pictures as loaded, whatever their formats and sizes.
    TPictures(const QImage& board, const std::vector<QImage>& balls);
};

// Draws the field onto a painter that paints its paint box. The paint box has the given size
// and its top left corner lies at origin in the window's client area. Draws nothing while
// DrawingEnabled is false or when the field has no paint box.
void DrawField(QPainter& painter, const TField& field, QPoint origin, QSize size, const TPictures& pictures);

// Draws one ball of a field of the given width and height (see DrawField for origin).
void DrawBall(QPainter& painter, const TBall& ball, int width, int height, QPoint origin,
              const TPictures& pictures);
