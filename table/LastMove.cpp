/*
 * Keeps the marked moves: Begin adds a record, Sown completes it.
 */
#include "LastMove.h"

void TLastMove::Begin(const TMoveRecord& move)
{
    // Again is read from the previous record, so Sown must have completed that one first.
    const bool chain = move.ByComputer && !Moves.empty() && Moves.back().ByComputer &&
                       Moves.back().Player == move.Player && Moves.back().Again;
    if (!chain)
        Moves.clear();
    Moves.push_back(move);
}

void TLastMove::Sown(const TMoveRecord& move)
{
    // With no move begun, only AnotherTurn changes.
    if (!Moves.empty())
        Moves.back() = move;
    AnotherTurn = move.Again;
}

void TLastMove::Clear()
{
    Moves.clear();
    AnotherTurn = false;
}

std::vector<int> TLastMove::Pits() const
{
    std::vector<int> pits;
    pits.reserve(Moves.size());
    for (const TMoveRecord& move : Moves)
        pits.push_back(move.Pit);
    return pits;
}
