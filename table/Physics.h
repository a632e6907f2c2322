// The numbers of the ball simulation, each named once with its meaning.
//
// Lengths are in pixels, times in animation ticks (one tick of the window's 40 ms timer is one
// unit of simulation time), speeds in pixels per tick. Each constant has the type the
// simulation computes with: a float where the number takes part in single-precision
// arithmetic, a double where a float is compared with it in double precision.
#pragma once

// A ball is a disc of this radius; its picture is the square of twice this side around its
// centre, and a centre stays this far inside its field's edges.
constexpr int BallRadius = 10;
constexpr int BallDiameter = 2 * BallRadius;
// Two centres closer than this squared distance overlap; at exactly this distance the balls
// touch (BallDiameter squared).
constexpr double ContactDistanceSquared = BallDiameter * BallDiameter;

// A dropped ball gets a speed of MinDropSpeed .. MinDropSpeed + DropSpeedChoices - 1 (2 to 6)
// and one of DropDirectionChoices directions, every 360 / DropDirectionChoices = 2 degrees.
constexpr int MinDropSpeed = 2;
constexpr int DropSpeedChoices = 5;
constexpr int DropDirectionChoices = 180;

// A new ball is moved to another random spot while it overlaps a ball already there, for at
// most this many checks after the first; then the field gives up (its simulation stops).
constexpr int PlacementRetries = 30;

// A pit's tick is cut into sub-steps at the contacts of its balls, at most this many; a pit
// that uses them all is stopped and switched off until it is emptied.
constexpr int SubStepsPerTick = 4;

// The bottom of a pit is flat within 1 / FlatPartDivisor of its width and height from the
// centre and slopes up beyond; on the slope a ball is pushed back toward the centre line by
// SlopePush times the square root of its distance beyond the flat part.
constexpr int FlatPartDivisor = 6;
constexpr float SlopePush = 0.7f;
// After the slope, friction keeps this share of a ball's speed each tick ...
constexpr float FrictionKept = 0.85f;
// ... and a ball slower than this comes to rest.
constexpr double RestSpeed = 0.2;

// Two balls whose relative speed squared is below this do not approach each other.
constexpr double StillRelativeSpeedSquared = 1e-10;
// A contact's time is taken this much before the moment the balls touch, so that they stop
// just short of touching.
constexpr float ContactMargin = 0.00001f;
// Balls count as touching up to this much beyond ContactDistanceSquared: in single precision
// it admits exactly 400 and nothing above (the next float is 400.00003).
constexpr double TouchTolerance = 0.000001;
