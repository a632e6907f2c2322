// The hollows carved into the board picture, one under each field's paint box: where the
// picture generator (tools/datagen) carves them and where the keyboard's frame goes round
// them. Plain C++, so that the generator, the window and the tests share the one geometry.
//
// A field's balls lie anywhere in its paint box. A ball's centre stays 10 pixels inside the
// box's edges (a new ball is placed there, Ball.cpp, and the walls hold a rolling one there,
// Motion.cpp), so its disc reaches the box's very edges and into its corners; a store's balls
// lie where they were placed, all over the box. A hollow is therefore a rectangle with rounded
// corners a little larger than its box, whose rim keeps every ball at least HollowClearance
// pixels inside:
//
//   beside a side of the box the rim lies a cut (Side to the left and right, End above and
//   below) beyond the box's edge, so a ball's edge lies that cut inside it;
//   in a corner a ball's centre lies as far out as (10, 10) in from the box's corner, and the
//   rim's arc of radius r turns about the point (r - Side, r - End) in from it: the ball's
//   centre lies (r - 10 - Side, r - 10 - End) from the arc's centre, and its edge
//       r - 10 - sqrt((r - 10 - Side)^2 + (r - 10 - End)^2)
//   inside the rim (when neither term is negative: otherwise the side is the nearer).
//
// Pits (74 x 100): cuts 5 and 5, r = 19: 5 at the sides, 9 - sqrt(32) = 3.34 in the corners.
// Stores (80 x 220): cuts 3 and 16, r = 26: 3 at the sides, 16 above and below, 16 - 13 = 3 in
// the corners; the right store's rim ends a pixel short of the board's bevelled edge.
#pragma once

#include "Geometry.h"

#include <algorithm>
#include <array>
#include <cmath>

// A field's paint box on the designed board (913 x 313), as the window's form lays it out.
struct TFieldPlace {
    int Left, Top, Width, Height;
};

// The fourteen in the fields' order (Geometry.h): pits 0 .. 5 along the bottom row from the
// left, pits 6 .. 11 along the top row from the right, store 0 at the right edge, store 1 at the
// left.
constexpr std::array<TFieldPlace, FieldCount> FieldPlaces{{
    {123, 178, 74, 100}, {226, 178, 74, 100}, {330, 178, 74, 100},
    {510, 178, 74, 100}, {615, 178, 74, 100}, {720, 178, 74, 100},
    {720, 38, 74, 100},  {615, 38, 74, 100},  {510, 38, 74, 100},
    {330, 38, 74, 100},  {226, 38, 74, 100},  {122, 38, 74, 100},
    {823, 50, 80, 220},  {17, 48, 80, 220},
}};

// The least distance, in pixels of the designed board, from any ball's edge to its hollow's rim.
constexpr double HollowClearance = 3;

// How a hollow lies round its box: how far its rim lies beyond the box's left and right edges
// (Side) and its top and bottom edges (End), and the radius of its corners.
struct THollowCut {
    double Side, End, CornerRadius;
};
constexpr THollowCut PitCut{5, 5, 19};
constexpr THollowCut StoreCut{3, 16, 26};

// A hollow's rim: a rectangle with rounded corners, in pixels of the designed board (a point's
// pixel lies between x and x + 1).
struct THollow {
    double CentreX = 0, CentreY = 0;
    double HalfWidth = 0, HalfHeight = 0;
    double CornerRadius = 0;

    double Left() const { return CentreX - HalfWidth; }
    double Top() const { return CentreY - HalfHeight; }
    double Width() const { return 2 * HalfWidth; }
    double Height() const { return 2 * HalfHeight; }

    // The signed distance from the point to the rim, negative inside. With the point folded
    // into the first quadrant about the centre, q = |p - c| - (half size - r) is where it lies
    // from the nearer corner's arc centre: beyond both (q > 0) the distance is |q| - r, out
    // through the arc; otherwise the larger part of q, out through that side, minus r.
    double Distance(double x, double y) const
    {
        const double qx = std::abs(x - CentreX) - (HalfWidth - CornerRadius);
        const double qy = std::abs(y - CentreY) - (HalfHeight - CornerRadius);
        const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
        return outside + std::min(std::max(qx, qy), 0.0) - CornerRadius;
    }
    // Whether the disc lies inside the rim, at least clearance from it.
    bool Holds(double x, double y, double radius, double clearance) const
    {
        return Distance(x, y) <= -(radius + clearance);
    }
    // The rim moved out by d all round: the same centre and d more of each half size and of the
    // corners' radius, so that every point of it lies d beyond this one.
    THollow Grown(double d) const { return {CentreX, CentreY, HalfWidth + d, HalfHeight + d, CornerRadius + d}; }
};

// The hollow round a field's box (its place on the designed board), cut so.
inline THollow HollowAround(double left, double top, double width, double height, const THollowCut& cut)
{
    return {left + width / 2, top + height / 2, width / 2 + cut.Side, height / 2 + cut.End, cut.CornerRadius};
}

// The field's hollow on the board picture.
inline THollow HollowOf(int field)
{
    const TFieldPlace& box = FieldPlaces[field];
    return HollowAround(box.Left, box.Top, box.Width, box.Height, IsPit(field) ? PitCut : StoreCut);
}
