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

// Up from the board's position over the moves to the game's first position: the root, or the
// position a new game or an opening reached. Its board is kept once anything was played in the
// game; before that it is the board's own.
std::uint64_t GameIdentity(const TGameHistory& history)
{
    const std::vector<TKeptPosition>& positions = history.Positions;
    if (positions.empty())
        return 0;
    std::size_t at = history.Now;
    while (positions[at].Step.Kind == TStepKind::Move && positions[at].Parent != NoPosition)
        at = positions[at].Parent;
    if (!positions[at].Board)
        return 0;
    return PositionHash(*positions[at].Board);
}
