// The endgame table's look-ups.
#include "EndgameTable.h"

#include "EndgameCode.h"

#include <algorithm>

using namespace endgame;

std::optional<TEndgameTable> TEndgameTable::OfCodes(int balls, std::vector<std::uint8_t> codes)
{
    // The range check comes first because PositionsUpTo indexes Binomial, which has no row for
    // more than MaxEndgameBalls.
    if (balls < 0 || balls > MaxEndgameBalls || codes.size() != PositionsUpTo(balls))
        return std::nullopt;
    // For 17 balls this accepts 0 .. 17 and 28 .. 129, so no value exceeds the table's balls.
    if (!std::all_of(codes.begin(), codes.end(), [balls](std::uint8_t code) { return IsCodeUpTo(code, balls); }))
        return std::nullopt;
    return TEndgameTable(balls, std::move(codes));
}

std::uint8_t TEndgameTable::CodeOf(const std::array<int, PitCount>& pits, int player) const
{
    const std::array<int, PitCount> seen = SeenByMover(pits, player);
    int balls = 0;
    for (const int count : seen)
        balls += count;
    // Unchecked: more than MostBalls balls would index past the end. A single ball in seen pit 0
    // has rank 11, so index 1 + 11 = 12.
    return PositionCodes[PositionsBelow(balls) + RankInLayer(seen)];
}

TEndgameValue TEndgameTable::Find(const std::array<int, PitCount>& pits, int player) const
{
    const std::uint8_t code = CodeOf(pits, player);
    const int place = CodeMeaning.Place[code];
    // The place counts within the mover's own row, so FirstPit turns it back to the board: place 2
    // for player 1 is pit 8.
    return {CodeMeaning.Value[code], place < 0 ? -1 : FirstPit(player) + place};
}

int TEndgameTable::Value(const std::array<int, PitCount>& pits, int player) const
{
    return CodeMeaning.Value[CodeOf(pits, player)];
}
