// A board's position in one number, for telling positions apart across processes: every bit of
// it (the player to move, the counts, the fields held still, each ball's picture, place and
// motion), hashed by FNV-1a (64 bits).
#pragma once

#include "KeptPosition.h"

#include <cstdint>
#include <cstring>

inline std::uint64_t BoardHash(const TBoardState& board)
{
    std::uint64_t hash = 14695981039346656037ull;
    const auto add = [&hash](std::uint32_t word) {
        for (int shift = 0; shift < 32; shift += 8) {
            hash ^= (word >> shift) & 0xff;
            hash *= 1099511628211ull;
        }
    };
    const auto bits = [](float number) {
        std::uint32_t word;
        std::memcpy(&word, &number, sizeof word);
        return word;
    };
    add(static_cast<std::uint32_t>(board.PlayerToMove));
    for (int f = 0; f < FieldCount; ++f) {
        add(static_cast<std::uint32_t>(board.Counts[f]));
        add(board.Stopped[f] ? 1u : 0u);
    }
    for (const TLaidBall& ball : board.Balls) {
        add(static_cast<std::uint32_t>(ball.ImageIndex));
        for (const float number : {ball.X, ball.Y, ball.Speed, ball.Direction})
            add(bits(number));
    }
    return hash;
}
