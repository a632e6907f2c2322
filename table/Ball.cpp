// The ball record and where a ball lands inside a field.
#include "Physics.h"
#include "Table.h"

TBall::TBall()
    : ImageIndex(RandomBelow(BallColourCount))
{
}

// Squared distance of the centres against 20² (ContactDistanceSquared), the differences in single precision and the
// sum of squares rounded to single precision: touching balls (exactly 20 apart) do not overlap.
bool TBall::Overlaps(const TBall& other) const
{
    const float dx = X - other.X;
    const float dy = Y - other.Y;
    const float sum = static_cast<float>(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
    return sum < ContactDistanceSquared;
}

void TBall::Drop(int width, int height)
{
    Speed = static_cast<float>(RandomBelow(DropSpeedChoices) + MinDropSpeed);
    // A multiple of 2 degrees, 0 .. 358, in radians: k·π/90 for k = 0 .. 179.
    const long double pi = 3.141592653589793;
    Direction = static_cast<float>(RandomBelow(DropDirectionChoices) * pi / (DropDirectionChoices / 2.0f));
    Reposition(width, height);
}

// A whole pixel from 10 - w/2 to w/2 - 11: the random offset 0 .. w - 21 shifted so that the
// ball's edge stays inside the field.
void TBall::Reposition(int width, int height)
{
    X = static_cast<float>(RandomBelow(width - BallDiameter) - width / 2 + BallRadius);
    Y = static_cast<float>(RandomBelow(height - BallDiameter) - height / 2 + BallRadius);
}
