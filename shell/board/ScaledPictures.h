// The pictures at one device scale, ready to be copied: the board as many device pixels large as
// it shows, and each ball cut round, once, for every square it is drawn into.
//
// The device scale is how many device pixels one pixel of the designed board takes: the
// screen's device pixel ratio times the window's own scale. At a scale of 1 these are the
// designed pictures themselves.
#pragma once

#include <QImage>

#include <array>
#include <vector>

// The device pixel that a coordinate in device pixels falls into, rounded to the nearest whole
// pixel with halves upward. Positions that are the same point computed along different ways
// (1.5 * 123 and 1.5 * 100 + 1.5 * 23) differ in their last bits: the small allowance makes
// them round alike.
int DevicePixel(double x);

// The shape of a ball's square, in pixels of the designed board: Width x Height (19 to 21 each,
// by the truncations of the ball's spot), with the disc's centre CentreX, CentreY from its top
// left corner.
struct TBallShape {
    int Width, Height, CentreX, CentreY;
};

// The boards that may serve at a device scale, by how many times the designed board's pixels
// each is drawn with (1, 2 or 3), best first: the one drawn for the very scale, then the larger
// ones from the smallest up, then the smaller ones from the largest down. A board that is
// missing is passed over for the next.
std::vector<int> BoardsForScale(double scale);

class TScaledPictures {
public:
    // board is the board drawn with `times` as many pixels each way as the designed one, the
    // first of BoardsForScale(scale) that there is; balls20 holds the balls scaled into their
    // 20 x 20 square, ballSources the balls as loaded, both premultiplied.
    TScaledPictures(double scale, const QImage& board, int times, const std::vector<QImage>& balls20,
                    const std::vector<QImage>& ballSources);

    const double Scale;
    // The board at this scale: an opaque picture of 913 x 313 times the scale, rounded.
    const QImage Board;

    // The ball picture scaled into a square of that shape at this scale and cut to its disc,
    // transparent outside it with a smooth edge. Cut at its first use and kept.
    const QImage& Ball(int imageIndex, TBallShape shape);

private:
    std::vector<QImage> Squares;  // each ball scaled into its 20 x 20 square at this scale
    std::vector<QImage> Cuts;     // by CutIndex; null until first used
    QImage Odd;                   // a shape outside the table of cuts, cut anew each time

    QImage Cut(int imageIndex, TBallShape shape) const;
};
