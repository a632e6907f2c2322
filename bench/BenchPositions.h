// The positions the search benchmarks start from: the openings, and mid-game positions from
// games of random moves (after 10 and 25 moves with 6 balls per pit, 18 with 5, 30 with 4 and
// 45 with 6).
#pragma once
#include "Position.h"

#include <array>

struct TStart {
    const char* Name;
    TPosition Position;
};

inline TPosition Opening(int pieces)
{
    TPosition position;
    position.Pits.fill(pieces);
    return position;
}

inline TPosition MidGame(std::array<int, 12> pits, std::array<int, 2> stores, int player)
{
    TPosition position;
    position.Pits = pits;
    position.Stores = stores;
    position.PlayerToMove = player;
    return position;
}

inline const TStart MidGameA{"mid-game A", MidGame({3, 12, 1, 6, 2, 13, 2, 7, 13, 10, 0, 3}, {0, 0}, 0)};
inline const TStart MidGameB{"mid-game B", MidGame({2, 0, 8, 10, 4, 12, 8, 1, 18, 2, 4, 1}, {2, 0}, 1)};
inline const TStart MidGameC{"mid-game C", MidGame({2, 3, 10, 15, 1, 15, 0, 0, 2, 5, 2, 3}, {2, 0}, 0)};
inline const TStart MidGameD{"mid-game D", MidGame({2, 0, 0, 5, 3, 2, 3, 9, 1, 0, 11, 8}, {1, 3}, 0)};
inline const TStart MidGameE{"mid-game E", MidGame({9, 0, 11, 1, 8, 14, 0, 3, 3, 2, 9, 10}, {1, 1}, 1)};
