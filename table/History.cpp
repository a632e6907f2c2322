// The history of a game: positions taken as they lay, and laid back on the board.
#include "History.h"

#include "Table.h"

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

void TGameHistory::Clear()
{
    Positions.clear();
    Now = 0;
}

void TGameHistory::HumanMoves(const TMirvelTable& board)
{
    OtherMoves();
    Positions.push_back(TBoardState::Of(board));
    Now = Positions.size();
}

void TGameHistory::OtherMoves()
{
    Positions.erase(Positions.begin() + static_cast<std::ptrdiff_t>(Now), Positions.end());
}

void TGameHistory::Undo(TMirvelTable& board)
{
    if (Now == Positions.size())
        Positions.push_back(TBoardState::Of(board));
    --Now;
    Positions[Now].PutOn(board);
}

void TGameHistory::Redo(TMirvelTable& board)
{
    ++Now;
    Positions[Now].PutOn(board);
}

std::size_t TGameHistory::Bytes() const
{
    std::size_t bytes = sizeof(*this) + Positions.capacity() * sizeof(TBoardState);
    for (const TBoardState& position : Positions)
        bytes += position.Balls.capacity() * sizeof(TLaidBall);
    return bytes;
}
