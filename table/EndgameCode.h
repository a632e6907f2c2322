// The byte that the endgame table keeps for each position: its value, and for a position of
// positive value the move that brings the win nearer (EndgameTable.h).
//
// A value v lies within -n .. n for a position of n balls, n <= MaxEndgameBalls. A value of 0 or
// less needs no move: its code is -v, 0 .. MaxEndgameBalls. A positive value comes with the
// move's place in the row, 0 .. 5: FirstWinCode + (v - 1) * 6 + place. So codes run up to
// FirstWinCode + (MaxEndgameBalls - 1) * 6 + 5 = 189, and every other byte is no code.
#pragma once

#include "EndgameIndex.h"

#include <array>
#include <cstdint>

namespace endgame {

constexpr int FirstWinCode = MaxEndgameBalls + 1;
constexpr int CodeCount = FirstWinCode + MaxEndgameBalls * PitsPerRow;
static_assert(CodeCount <= 256);

constexpr std::uint8_t LossCode(int balls) { return static_cast<std::uint8_t>(balls); }  // the value -balls, or 0
constexpr std::uint8_t WinCode(int balls, int place)
{
    return static_cast<std::uint8_t>(FirstWinCode + (balls - 1) * PitsPerRow + place);
}

struct TCodeMeaning {
    std::array<std::int8_t, 256> Value{};  // in balls
    std::array<std::int8_t, 256> Place{};  // the winning move's place in the row, -1 for none
};

constexpr TCodeMeaning MakeCodeMeaning()
{
    TCodeMeaning meaning{};
    for (int code = 0; code < 256; ++code) {
        const bool win = code >= FirstWinCode;
        meaning.Value[code] = static_cast<std::int8_t>(win ? (code - FirstWinCode) / PitsPerRow + 1 : -code);
        meaning.Place[code] = static_cast<std::int8_t>(win ? (code - FirstWinCode) % PitsPerRow : -1);
    }
    return meaning;
}
inline constexpr TCodeMeaning CodeMeaning = MakeCodeMeaning();

// Whether the byte is a code of a position of at most balls balls.
constexpr bool IsCodeUpTo(std::uint8_t code, int balls)
{
    return code < FirstWinCode ? code <= balls : code < FirstWinCode + balls * PitsPerRow;
}

} // namespace endgame
