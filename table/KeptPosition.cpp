// Positions kept as they lay, and laid back on the board.
#include "KeptPosition.h"

#include "Table.h"

// Flattens the balls of a board into one list, field by field, and lays them back by cutting that
// list up again by Counts. Both ways must therefore walk the fields in the same order.
TBoardState TBoardState::Of(const TMirvelTable& board)
{
    TBoardState state;
    int total = 0;
    for (int f = 0; f < FieldCount; ++f)
        total += board.Field(f).Count();
    state.Balls.reserve(total);
    for (int f = 0; f < FieldCount; ++f) {
        const TField& field = board.Field(f);
        state.Counts[f] = field.Count();
        state.Stopped[f] = !field.SimulationEnabled;
        for (const TBall& ball : field.Balls)
            state.Balls.push_back({ball.ImageIndex, ball.X, ball.Y, ball.Speed, ball.Direction});
    }
    state.PlayerToMove = board.PlayerToMove;
    return state;
}

// A ball laid back is where the last simulation step left it, so its previous position is
// its position.
void TBoardState::PutOn(TMirvelTable& board) const
{
    // Runs on across the fields: with Counts of 2, 0, 3 the third field takes Balls[2] to
    // Balls[4]. The sum of Counts must not exceed the size of Balls.
    std::size_t next = 0;
    for (int f = 0; f < FieldCount; ++f) {
        TField& field = board.Field(f);
        field.Balls.clear();
        for (int i = 0; i < Counts[f]; ++i, ++next) {
            const TLaidBall& laid = Balls[next];
            TBall ball(laid.ImageIndex);
            ball.X = ball.PrevX = laid.X;
            ball.Y = ball.PrevY = laid.Y;
            ball.Speed = laid.Speed;
            ball.Direction = laid.Direction;
            field.Balls.push_back(ball);
        }
        field.SimulationEnabled = !Stopped[f];
    }
    board.PlayerToMove = PlayerToMove;
}

bool TStep::operator==(const TStep& other) const
{
    // Two nulls or one shared opening match by pointer; separate openings match by their settings,
    // and null never equals an opening.
    const bool sameOpening = Opening == other.Opening || (Opening && other.Opening && *Opening == *other.Opening);
    return Kind == other.Kind && From == other.From && Moves == other.Moves && MovesKnown == other.MovesKnown &&
           OwnStep == other.OwnStep && sameOpening;
}
