// The places of the endgame table's positions: every way of laying a few balls into the twelve
// pits gets a number of its own, and the numbers of all positions of up to N balls fill
// 0 .. PositionsUpTo(N) - 1 without a gap.
//
// A position of the table is seen from the player to move (EndgameTable.h): his pits are 0 .. 5,
// his opponent's 6 .. 11. Its place: the positions of fewer balls come first, so that a layer of
// n balls (a table is built layer by layer) begins at PositionsBelow(n); within the layer, the
// position's rank among all the ways of laying n balls into twelve pits.
//
// The rank (stars and bars). Write the n balls as n stars and the borders between the twelve pits
// as 11 bars, in pit order: a row of n + 11 places, of which the bars take 11. Bar j (j = 0 .. 10,
// the border after pit j) stands at place b_j = c_0 + ... + c_j + j, and b_0 < b_1 < ... < b_10.
// The positions of n balls are thus the sets of 11 places among n + 11, C(n + 11, 11) of them,
// and the combinatorial number system numbers those sets in colexicographic order:
//
//     rank = C(b_0, 1) + C(b_1, 2) + ... + C(b_10, 11)
//
// which runs over 0 .. C(n + 11, 11) - 1 exactly once. Summing the layers (the hockey-stick
// identity): PositionsBelow(n) = C(11, 11) + C(12, 11) + ... + C(n + 10, 11) = C(n + 11, 12).
#pragma once

#include "Geometry.h"

#include <array>
#include <cstdint>

// The most balls a table can be built for: a position's place must fit in 32 bits
// (PositionsUpTo(27) is 3.9 billion, PositionsUpTo(28) 5.6 billion).
constexpr int MaxEndgameBalls = 27;

namespace endgame {

// Binomial[n][k] = C(n, k) for the n the ranks reach: bars stand at places below
// MaxEndgameBalls + PitCount.
constexpr int BinomialRows = MaxEndgameBalls + PitCount + 1;
constexpr std::array<std::array<std::uint64_t, PitCount + 1>, BinomialRows> MakeBinomials()
{
    std::array<std::array<std::uint64_t, PitCount + 1>, BinomialRows> c{};
    for (int n = 0; n < BinomialRows; ++n) {
        c[n][0] = 1;
        for (int k = 1; k <= PitCount && k <= n; ++k)
            c[n][k] = c[n - 1][k - 1] + (k <= n - 1 ? c[n - 1][k] : 0);
    }
    return c;
}
inline constexpr auto Binomial = MakeBinomials();

} // namespace endgame

// The positions of exactly n balls.
constexpr std::uint64_t PositionsOfLayer(int n) { return endgame::Binomial[n + PitCount - 1][PitCount - 1]; }
// The positions of fewer than n balls: where the layer of n begins.
constexpr std::uint64_t PositionsBelow(int n) { return n == 0 ? 0 : endgame::Binomial[n + PitCount - 1][PitCount]; }
// The positions of up to n balls.
constexpr std::uint64_t PositionsUpTo(int n) { return PositionsBelow(n + 1); }

// The counts' rank within their layer (the counts are not negative).
inline std::uint32_t RankInLayer(const std::array<int, PitCount>& counts)
{
    std::uint64_t rank = 0;
    int place = -1;
    for (int j = 0; j < PitCount - 1; ++j) {
        place += counts[j] + 1;
        rank += endgame::Binomial[place][j + 1];
    }
    return static_cast<std::uint32_t>(rank);
}

// The counts of the position of that rank among those of n balls: the inverse of RankInLayer.
// The bars from the last down: b_j is the largest place whose C(b_j, j + 1) the rank still holds.
inline std::array<int, PitCount> CountsOfRank(std::uint64_t rank, int balls)
{
    std::array<int, PitCount> counts{};
    int above = balls + PitCount - 1;  // the place after the last bar still to find
    for (int j = PitCount - 2; j >= 0; --j) {
        int place = above - 1;
        while (endgame::Binomial[place][j + 1] > rank)
            --place;
        rank -= endgame::Binomial[place][j + 1];
        counts[j + 1] = above - place - 1;
        above = place;
    }
    counts[0] = above;
    return counts;
}

// The next position of the layer in rank order (the colexicographic successor of its bars);
// false after the last one, whose counts stay. The first position of a layer has every ball in
// pit 11 (the bars all at the start), the last every ball in pit 0.
//
// The successor moves the lowest bar j that can move one place on, b_j + 1 < b_j+1, which is
// the first pit m = j + 1 >= 1 holding a ball, and closes the bars below it up at the start:
// pit m gives a ball to pit m - 1, which takes pit 0's balls too (the pits between are empty).
inline bool NextInLayer(std::array<int, PitCount>& counts)
{
    for (int m = 1; m < PitCount; ++m) {
        if (counts[m] > 0) {
            --counts[m];
            const int first = counts[0];
            counts[0] = 0;
            counts[m - 1] += first + 1;
            return true;
        }
    }
    return false;
}
