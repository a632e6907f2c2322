#include "GameIdentity.h"

#include <bit>
#include <cstring>

namespace {

// FNV-1a, 64 bits: each byte folded in with an exclusive or, then a multiplication by the
// FNV prime.
constexpr std::uint64_t FnvOffset = 14695981039346656037ULL;
constexpr std::uint64_t FnvPrime = 1099511628211ULL;

struct THash {
    std::uint64_t Value = FnvOffset;

    void Add(std::uint32_t word)
    {
        for (int byte = 0; byte < 4; ++byte) {
            Value ^= (word >> (8 * byte)) & 0xff;
            Value *= FnvPrime;
        }
    }
    void Add(int number) { Add(static_cast<std::uint32_t>(number)); }
    void Add(float number) { Add(std::bit_cast<std::uint32_t>(number)); }
};

} // namespace

std::uint64_t PositionHash(const TBoardState& position)
{
    THash hash;
    hash.Add(position.PlayerToMove);
    for (int field = 0; field < FieldCount; ++field) {
        hash.Add(position.Counts[field]);
        hash.Add(position.Stopped[field] ? 1 : 0);
    }
    for (const TLaidBall& ball : position.Balls) {
        hash.Add(ball.ImageIndex);
        hash.Add(ball.X);
        hash.Add(ball.Y);
        hash.Add(ball.Speed);
        hash.Add(ball.Direction);
    }
    return hash.Value != 0 ? hash.Value : 1;
}

// The board's position is Positions[Now] after an undo, and lies beyond the last kept one
// otherwise, which leads to it by its step. Back through the moves' steps lies the game's first.
std::uint64_t GameIdentity(const TGameHistory& history)
{
    const std::vector<TKeptPosition>& positions = history.Positions;
    std::size_t at = history.Now;
    if (at >= positions.size()) {
        if (positions.empty() || positions.back().Next.Kind != TStepKind::Move)
            return 0;
        at = positions.size() - 1;
    }
    while (at > 0 && positions[at - 1].Next.Kind == TStepKind::Move)
        --at;
    return PositionHash(*positions[at].Board);
}
