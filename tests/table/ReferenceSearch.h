// The tests' reference for the master: the rule ball by ball on plain counts, and the master's
// value (Master.h) by a full-width minimax, every position valued afresh, without any of the
// search's shortcuts; the endgame table's positions by the table where one is given.
#pragma once

#include "EndgameTable.h"
#include "Evaluation.h"
#include "Geometry.h"
#include "Master.h"
#include "Sowing.h"

#include <algorithm>
#include <array>
#include <climits>

using TCounts = std::array<int, PitCount>;

// The rule ball by ball: true when the mover plays again.
inline bool PlainMove(TCounts& pits, int& player, int pit)
{
    const int count = pits[pit];
    pits[pit] = 0;
    bool again = false;
    const bool passes = Sow(pit, count, player, [&](const TDrop& drop) {
        if (drop.IntoStore)
            again = true;
        else
            ++pits[drop.Pit];
    });
    if (passes)
        player = 1 - player;
    return again;
}

inline bool RowEmpty(const TCounts& pits, int player)
{
    return RowIsEmpty(player, [&pits](int pit) { return pits[pit]; });
}

// The value to the depth in changes of turn (a line ends after MaxMasterDepth moves too).
inline int Minimax(const TCounts& pits, int player, int depth, const TEndgameTable* table = nullptr, int ply = 0)
{
    if (RowEmpty(pits, player))
        return 0;
    int balls = 0;
    for (const int count : pits)
        balls += count;
    if (table && table->Holds(balls))
        return table->Value(pits, player) * BallValue;
    if (depth == 0 || ply == MaxMasterDepth)
        return Evaluate(pits, player);
    int best = INT_MIN;
    for (int pit = FirstPit(player); pit <= LastPit(player); ++pit) {
        if (pits[pit] == 0)
            continue;
        TCounts next = pits;
        int nextPlayer = player;
        const bool again = PlainMove(next, nextPlayer, pit);
        best = std::max(best, again ? BallValue + Minimax(next, nextPlayer, depth, table, ply + 1)
                                    : -Minimax(next, nextPlayer, depth - 1, table, ply + 1));
    }
    return best;
}

// The value of a move from the position, the rest searched by Minimax.
inline int MoveValue(const TCounts& pits, int player, int pit, int depth, const TEndgameTable* table = nullptr)
{
    TCounts next = pits;
    int nextPlayer = player;
    return PlainMove(next, nextPlayer, pit) ? BallValue + Minimax(next, nextPlayer, depth, table, 1)
                                            : -Minimax(next, nextPlayer, depth - 1, table, 1);
}
