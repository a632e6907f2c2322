// Drawing a field on its paint box: the field's own piece of the board picture, then each of
// its balls as a round cut-out of its ball picture.
//
// The board picture is as large as the window's client area and lies under the whole window,
// so a field's background is the piece of it under the field's paint box, copied unscaled.
#pragma once

#include "Physics.h"
#include "Table.h"

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QSize>

#include <vector>

// A ball's picture square is this many pixels wide and high; its disc is inscribed in it.
constexpr int BallPictureSize = BallDiameter;

// The pictures that fields are drawn from, converted once into the formats that draw fastest.
struct TPictures {
    QImage Board;              // opaque, as large as the window's client area
    std::vector<QImage> Balls; // by TBall::ImageIndex, each already scaled to 20 x 20

    TPictures() = default;
    // Takes the pictures as loaded, whatever their formats and sizes.
    TPictures(const QImage& board, const std::vector<QImage>& balls);
};

// Where a ball is drawn on its paint box: its picture's square (Left, Top inclusive, Right,
// Bottom exclusive) and the centre of the disc it is clipped to. Balls on the same spots with
// the same pictures draw the same pixels.
struct TBallSpot {
    int ImageIndex;
    int Left, Top, Right, Bottom;
    int CentreX, CentreY;
    bool operator==(const TBallSpot&) const = default;
};

// The spot of a ball of a field of the given width and height, whose paint box has its top
// left corner at origin in the window's client area.
TBallSpot SpotOf(const TBall& ball, int width, int height, QPoint origin);
// The spots of the field's balls in drawing order, into spots (whose room is kept).
void SpotsOf(const TField& field, QPoint origin, std::vector<TBallSpot>& spots);

// Draws the field onto a painter that paints its paint box. The paint box has the given size
// and its top left corner lies at origin in the window's client area. Draws nothing while
// DrawingEnabled is false or when the field has no paint box.
void DrawField(QPainter& painter, const TField& field, QPoint origin, QSize size, const TPictures& pictures);

// Draws one ball at its spot.
void DrawBall(QPainter& painter, const TBallSpot& spot, const TPictures& pictures);
