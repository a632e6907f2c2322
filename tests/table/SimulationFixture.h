// What the tests of the ball simulation share: a message log that records the "Ball" messages,
// balls made by hand and pits of the window's size.
#pragma once

#include "Fakes.h"

#include <algorithm>
#include <string>
#include <vector>

// A message log that records what the simulation writes.
struct MessageHost : TMessageLog {
    bool BallOn = true;              // the "Ball" category is switched on
    std::string Separator = ".";
    std::vector<std::string> Lines;  // texts logged under "Ball", in order
    int OtherMessages = 0;           // texts logged under any other category
    int Lookups = 0;                 // DebugFlagOn calls
    mutable int SeparatorAsked = 0;

    bool DebugFlagOn(const std::string& category) override
    {
        ++Lookups;
        return BallOn && category == "Ball";
    }
    void DebugLog(const std::string& text, const std::string& category) override
    {
        if (category == "Ball")
            Lines.push_back(text);
        else
            ++OtherMessages;
    }
    std::string DecimalSeparator() const override
    {
        ++SeparatorAsked;
        return Separator;
    }

    // The logged lines that start with prefix ("MovingTime:" gives the sub-steps).
    std::vector<std::string> LinesStartingWith(const std::string& prefix) const
    {
        std::vector<std::string> found;
        for (const std::string& line : Lines)
            if (line.rfind(prefix, 0) == 0)
                found.push_back(line);
        return found;
    }
};

// The table's fixture with a MessageHost as the message log, "Ball" on.
class SimulationTest : public TableTest {
protected:
    MessageHost Log;

    // One tick of a pit, as the board runs it, its messages written to the log.
    void Tick(TField& pit, TMessageLog* log) const
    {
        pit.Step(1, log);
        pit.Roll();
    }
    void Tick(TField& pit) { Tick(pit, &Log); }
};

inline TBall BallAt(float x, float y, float speed = 0, float direction = 0)
{
    TBall ball;
    ball.X = x;
    ball.Y = y;
    ball.Speed = speed;
    ball.Direction = direction;
    return ball;
}

// A pit of the window's size, 74 x 100, holding the balls in this order.
inline TField Pit(std::vector<TBall> balls, int width = 74, int height = 100)
{
    TField pit;
    pit.Width = width;
    pit.Height = height;
    pit.Balls = std::move(balls);
    return pit;
}

constexpr float Pi = 3.14159265358979f;
