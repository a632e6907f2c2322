// A pit or a store: its balls, its control, and how a ball is placed in it.
#include "Physics.h"
#include "Table.h"

void TField::Bind(TPaintBox* paintBox, int width, int height)
{
    PaintBox = paintBox;
    Width = width;
    Height = height;
}

void TField::Clear()
{
    Balls.clear();
    SimulationEnabled = true;
    Draw();
}

void TField::Fill(int n)
{
    Clear();
    for (int i = 0; i < n; ++i)
        AddNewBall();
    StopBalls();
    Draw();
}

// The ball gets a new motion and a random spot; up to 31 checks look for a spot that overlaps
// no ball already here, repositioning after each overlap found. When even the last check finds
// an overlap we give up: the ball stays where the last repositioning put it, and the field's
// simulation is switched off so that overlapping balls are never animated.
void TField::AddBall(TBall ball)
{
    ball.Drop(Width, Height);
    bool overlap = false;
    for (int counter = PlacementRetries;; --counter) {
        overlap = false;
        for (const TBall& b : Balls) {
            if (b.Overlaps(ball)) {
                overlap = true;
                break;
            }
        }
        if (overlap)
            ball.Reposition(Width, Height);
        if (!overlap || counter == 0)
            break;
    }
    if (overlap)
        SimulationEnabled = false;
    Balls.push_back(ball);
    if (!SimulationEnabled)
        StopBalls();
}

void TField::AddNewBall()
{
    AddBall(TBall());
}

void TField::Draw()
{
    if (DrawingEnabled && PaintBox)
        PaintBox->Redraw();
}

void TField::StopBalls()
{
    for (TBall& ball : Balls)
        ball.Stop();
}
