// Drawing a field on its paint box: the field's own piece of the board picture, then each of
// its balls as a round cut-out of its ball picture.
//
// The board picture lies under the whole window, so a field's background is the piece of it
// under the field's paint box. Everything is drawn in device pixels, from the pictures at the
// device scale (ScaledPictures.h): the piece is copied from the board as large as it shows,
// and each ball is a copy of its picture cut round in advance. The window's background is the
// same picture at the same device pixels, so no seam shows at a box's edge.
#pragma once

#include "Physics.h"
#include "ScaledPictures.h"
#include "Table.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRegion>
#include <QSize>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// A ball's picture square is this many pixels wide and high; its disc is inscribed in it.
constexpr int BallPictureSize = BallDiameter;

// The pictures that fields are drawn from, converted once into the formats that draw fastest.
//
// Only what the device scales in use need is decoded: the board and the balls at start-up, and
// a board drawn for a larger scale when a scale first needs it (the window's first paint on a
// screen of that density, or at that size). At a scale of 1 the larger boards are never read.
struct TPictures {
    QImage Board;              // opaque, as large as the designed window's client area
    std::vector<QImage> Balls; // by TBall::ImageIndex, each already scaled to 20 x 20
    // The balls as loaded, premultiplied: the larger squares are scaled from them.
    std::vector<QImage> BallSources;
    // What the window shows around the board when its shape leaves room beside or above it:
    // the mean colour of the board picture's outermost pixels, its bevelled edge, so that the
    // board lies on a darker wood of its own; a dark neutral without a board.
    QColor Margin = DarkNeutral;
    static constexpr QRgb DarkNeutral = 0xff302c28;

    // Reads the board drawn with times (2 or 3) as many pixels each way; a null picture when
    // there is none.
    using TLargerBoards = std::function<QImage(int times)>;

    TPictures() = default;
    // Takes the pictures as loaded, whatever their formats and sizes; the larger boards may be
    // null.
    TPictures(const QImage& board, const std::vector<QImage>& balls, const QImage& board2x = {},
              const QImage& board3x = {});
    // The same with the larger boards read by larger when first needed.
    TPictures(const QImage& board, const std::vector<QImage>& balls, TLargerBoards larger);

    // The board drawn with times (2 or 3) as many pixels each way, for screens with as many
    // device pixels per window pixel: read now if it has not been yet; null when there is none
    // or it is not exactly that many times the board.
    const QImage& Larger(int times) const;
    // Whether that board has been read (or was given).
    bool HasRead(int times) const;

    // The pictures at a device scale: made at the first use of the scale and kept while it is
    // one of the few used last.
    TScaledPictures& AtScale(double scale) const;

private:
    // The board of that many times: Board itself for 1.
    const QImage& Times(int times) const;

    TLargerBoards ReadLarger;
    mutable std::array<std::optional<QImage>, 2> LargerBoards;  // 2x, 3x; empty until read
    mutable std::vector<std::shared_ptr<TScaledPictures>> Scaled;  // the last used first
};

// Where the board lies on a painter: its top left corner in the painter's coordinates, and how
// many of the painter's pixels one pixel of the designed board takes.
struct TBoardView {
    QPointF Origin;
    double Scale = 1;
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

// Draws the field onto a painter, with the board where view puts it. origin and size are the
// field's paint box in the designed client area. Draws nothing while the field's drawing is
// off (TField::DrawingEnabled) or when it has no paint box.
void DrawField(QPainter& painter, const TField& field, QPoint origin, QSize size, const TPictures& pictures,
               const TBoardView& view);
// The same on a painter that paints the paint box itself at its designed size, its top left
// corner at 0, 0.
void DrawField(QPainter& painter, const TField& field, QPoint origin, QSize size, const TPictures& pictures);

// Draws the board picture where view puts it, the part of it that lies in the region (in the
// painter's coordinates).
void DrawBoard(QPainter& painter, const TPictures& pictures, const TBoardView& view, const QRegion& region);
