// How the balls of the pits move during one animation tick: from contact to contact, held
// inside the pit by its walls, rolled back by its sloping bottom, slowed by friction until
// they come to rest. The contacts themselves are found and resolved in Collision.cpp.
#include "BallMessages.h"
#include "Physics.h"
#include "SinglePrecision.h"
#include "Table.h"

// Pit by pit: pit 0 has both moved and rolled before pit 1 starts. The stores never move.
void TMirvelTable::SimulateStep(float dt)
{
    for (TField& pit : Pits) {
        pit.Step(dt, Log);
        pit.Roll();
    }
}

void TMirvelTable::StopAll()
{
    for (TField& pit : Pits)
        pit.StopBalls();
}

// The tick is cut into sub-steps at the contacts: the balls move together up to the earliest
// contact within the time left, that pair is knocked (with every ball touching it), and the
// search starts again. A pit runs at most four sub-steps per tick; one that still has time
// left after its third contact runs the fourth, and is then stopped and switched off until it
// is emptied, so that a crowded pit cannot hold up the animation.
void TField::Step(float dt, TMessageLog* log)
{
    for (TBall& ball : Balls)
        ball.SavePosition();
    if (!SimulationEnabled)
        return;

    float remaining = dt;
    int budget = SubStepsPerTick + 1;
    for (;;) {
        --budget;
        if (budget == 0 || !(remaining > 0))
            break;

        // The time up to just before the earliest contact, or all that is left.
        const float moving = TouchingTime(remaining, log);
        if (BallMessagesOn(log))
            LogBallMessage(log, "MovingTime:" + TimeText(moving, log));
        for (int i = 0; i < Count(); ++i) {
            Balls[i].Advance(moving, Width, Height);
            Balls[i].Log(i, log);
        }
        // Balls that overlap are only reported, never pushed apart.
        for (int i = 0; i < Count(); ++i)
            for (int j = i + 1; j < Count(); ++j)
                if (Balls[i].Overlaps(Balls[j]) && BallMessagesOn(log))
                    LogBallMessage(log, "****** OVERLAP " + std::to_string(i) + ", " + std::to_string(j));

        remaining = remaining - moving;
        // Time is left exactly when the sub-step ended at a contact.
        if (remaining > 0)
            Knocking(log);
    }
    if (budget == 0) {
        StopBalls();
        SimulationEnabled = false;
    }
}

void TField::Roll()
{
    if (!SimulationEnabled)
        return;
    for (TBall& ball : Balls)
        ball.Roll(Width, Height);
}

void TBall::SavePosition()
{
    PrevX = X;
    PrevY = Y;
}

// The walls hold the centre 10 pixels inside the field, x first and the upper bound before
// the lower one; they only move the ball back and leave its velocity as it is.
void TBall::Advance(float dt, int width, int height)
{
    if (!IsMoving())
        return;
    const float vx = Cos(Direction) * Speed;
    const float vy = Sin(Direction) * Speed;
    X = static_cast<double>(vx) * dt + X;
    Y = static_cast<double>(vy) * dt + Y;

    const int limitX = width / 2 - BallRadius;
    if (X > limitX)
        X = limitX;
    if (X < -limitX)
        X = -limitX;
    const int limitY = height / 2 - BallRadius;
    if (Y > limitY)
        Y = limitY;
    if (Y < -limitY)
        Y = -limitY;
}

// Once per tick, for a moving ball. The pit's bottom is flat within a sixth of its width and
// height from the centre (|x| <= w/6, |y| <= h/6) and slopes up toward the walls beyond. On
// the slope, each axis on its own, the ball is pushed back toward the centre line by
//     0.7 * sqrt(distance beyond the flat part),
// so the push grows quickly just past the edge and ever more slowly further out. Then friction
// takes 15 % of the speed, and a ball slower than 0.2 pixels per tick comes to rest.
void TBall::Roll(int width, int height)
{
    if (!IsMoving())
        return;
    float vx = Cos(Direction) * Speed;
    float vy = Sin(Direction) * Speed;

    const int flatX = width / FlatPartDivisor;
    if (Fabs(X) > flatX) {
        const float beyond = X >= 0 ? X - flatX : -X - flatX;
        const float push = X >= 0 ? Sqrt(beyond) : -Sqrt(beyond);
        vx = vx - static_cast<double>(push) * SlopePush;
    }
    const int flatY = height / FlatPartDivisor;
    if (Fabs(Y) > flatY) {
        const float beyond = Y >= 0 ? Y - flatY : -Y - flatY;
        const float push = Y >= 0 ? Sqrt(beyond) : -Sqrt(beyond);
        vy = vy - static_cast<double>(push) * SlopePush;
    }

    Direction = Atan2(vy, vx);
    const float squared = static_cast<double>(vx) * vx + static_cast<double>(vy) * vy;
    Speed = Sqrt(squared) * FrictionKept;
    if (Speed < RestSpeed)
        Speed = 0;
}
