// Contacts between the balls of a pit: when, within a time step, two balls first touch, and
// how they knock each other and pass the knock on to the balls they touch.
#include "BallMessages.h"
#include "Physics.h"
#include "SinglePrecision.h"
#include "Table.h"

#include <algorithm>

// This ball A and the other ball B move in straight lines: relative to A, B sits at
// d = (dx, dy) and moves with v = (dvx, dvy). They touch when their centres are 20 apart:
//     |d + v t|² = 400   <=>   a t² + b t + c = 0,
//     a = v·v,  b = 2 v·d,  c = d·d - 400,
// with the roots r = (-b ± sqrt(b² - 4ac)) / 2a, r2 <= r1. Apart and approaching, r2 is the
// meeting (and r1 the moment they would part again after passing through each other);
// overlapping, only r1 lies ahead. A root counts when it lies strictly between now and dt; the
// time returned is then 0.00001 before it, so the balls stop just short of touching.
float TBall::TouchingTime(float dt, const TBall& other) const
{
    const float dx = other.X - X;
    const float dy = other.Y - Y;
    const float dvx = Cos(other.Direction) * other.Speed - Cos(Direction) * Speed;
    const float dvy = Sin(other.Direction) * other.Speed - Sin(Direction) * Speed;

    const float a = static_cast<double>(dvx) * dvx + static_cast<double>(dvy) * dvy;
    if (a < StillRelativeSpeedSquared)
        return dt;  // no relative motion: they keep their distance
    const float b = (static_cast<double>(dvx) * dx + static_cast<double>(dvy) * dy) * 2;
    const float c = static_cast<double>(dx) * dx + static_cast<double>(dy) * dy - ContactDistanceSquared;
    const float disc = static_cast<double>(b) * b - 4 * static_cast<double>(a) * c;
    if (disc < 0)
        return dt;  // the centres never come within 20 pixels
    const float s = Sqrt(disc);

    const float r1 = (-static_cast<double>(b) + s) / (2 * static_cast<double>(a));
    if (r1 > 0 && r1 < dt)
        dt = r1 - ContactMargin;
    const float r2 = (-static_cast<double>(b) - s) / (2 * static_cast<double>(a));
    if (r2 > 0 && r2 < dt)
        dt = r2 - ContactMargin;
    return dt;
}

// Every pair with a moving ball is tried once: two moving balls with the lower index first, a
// moving ball against each ball at rest with the moving one first; two balls at rest never
// meet. Each pair is tried against the best time so far, so a later pair only wins with a
// strictly earlier contact.
float TField::TouchingTime(float dt, TMessageLog* log)
{
    TouchingBall2 = -1;
    TouchingBall1 = -1;
    if (Count() < 2)
        return dt;

    float best = dt;
    for (int i = 0; i < Count(); ++i) {
        if (!Balls[i].IsMoving())
            continue;
        for (int j = 0; j < Count(); ++j) {
            if (j == i || (j < i && Balls[j].IsMoving()))
                continue;
            const float time = Balls[i].TouchingTime(best, Balls[j]);
            if (time < best) {
                best = time;
                TouchingBall1 = i;
                TouchingBall2 = j;
                if (BallMessagesOn(log))
                    LogBallMessage(log, "TouchingTime:" + TimeText(time, log));
                Balls[i].Log(i, log);
                Balls[j].Log(j, log);
            }
        }
    }
    return best;
}

// Equal masses: the two balls swap the parts of their velocities along the line of centres
// and keep the sizes of the parts across it. With phi the direction from A to B, a velocity
// of speed v and direction theta has the parts
//     along  n = v cos(phi - theta),   across  t = v sin(phi - theta).
// A leaves with (bn, at), B with (an, bt), each turned back from the line of centres by
// atan2(across, along). Since the across part was measured as sin(phi - theta), the opposite
// of the angle from the line to the velocity, each ball leaves with its across part mirrored:
// A moving right at speed 1 into a ball at rest at 30° leaves at 120° with speed 0.5.
// Whether the balls approach each other is not tested.
void TBall::Knock(TBall& other)
{
    const float dy = other.Y - Y;
    const float dx = other.X - X;
    const float phi = Atan2(dy, dx);

    const float angleA = phi - Direction;
    const float angleB = phi - other.Direction;
    const float an = Cos(angleA) * Speed;
    const float at = Sin(angleA) * Speed;
    const float bn = Cos(angleB) * other.Speed;
    const float bt = Sin(angleB) * other.Speed;

    const float squaredA = static_cast<double>(bn) * bn + static_cast<double>(at) * at;
    Speed = Sqrt(squaredA);
    Direction = phi + Atan2(at, bn);
    const float squaredB = static_cast<double>(an) * an + static_cast<double>(bt) * bt;
    other.Speed = Sqrt(squaredB);
    other.Direction = phi + Atan2(bt, an);
}

// Touching or overlapping: the squared distance, in single precision, is at most 400. The next
// float above 400 is 400.00003, so the tolerance of 0.000001 admits exactly 400 and no more.
bool TBall::Touches(const TBall& other) const
{
    const float dx = X - other.X;
    const float dy = Y - other.Y;
    const float squared = static_cast<double>(dx) * dx + static_cast<double>(dy) * dy;
    return squared - ContactDistanceSquared < TouchTolerance;
}

// The found pair knocks first; then, at the same instant, every ball that touches a knocked
// ball is knocked by it, in passes over the balls until a pass draws no new ball in. A ball is
// drawn in once, by the first knocked ball (in the order they were knocked) that it touches,
// and knocks on with the velocity it has then: a ball running into a row of touching balls
// sets the far end of the row moving.
void TField::Knocking(TMessageLog* log)
{
    // Only a search that found a pair leads here; without one there is nothing to knock.
    if (TouchingBall1 < 0 || TouchingBall1 >= Count() || TouchingBall2 < 0 || TouchingBall2 >= Count())
        return;
    TBall& first = Balls[TouchingBall1];
    TBall& second = Balls[TouchingBall2];
    if (BallMessagesOn(log))
        LogBallMessage(log, "Before first knocking:");
    first.Log(TouchingBall1, log);
    second.Log(TouchingBall2, log);
    first.Knock(second);
    if (BallMessagesOn(log))
        LogBallMessage(log, "After knocking:");
    first.Log(TouchingBall1, log);
    second.Log(TouchingBall2, log);

    std::vector<int> knocked = {TouchingBall1, TouchingBall2};
    bool drewIn = true;
    while (drewIn) {
        drewIn = false;
        for (int i = 0; i < Count(); ++i) {
            if (std::find(knocked.begin(), knocked.end(), i) != knocked.end())
                continue;
            for (std::size_t k = 0; k < knocked.size(); ++k) {
                const int knocker = knocked[k];
                if (!Balls[knocker].Touches(Balls[i]))
                    continue;
                if (BallMessagesOn(log))
                    LogBallMessage(log, "  Before touching knocking:");
                Balls[knocker].Log(knocker, log);
                Balls[i].Log(i, log);
                Balls[knocker].Knock(Balls[i]);
                if (BallMessagesOn(log))
                    LogBallMessage(log, "  After touching knocking:");
                Balls[knocker].Log(knocker, log);
                Balls[i].Log(i, log);
                knocked.push_back(i);
                drewIn = true;
                break;
            }
        }
    }
}
