// The row additions of RowSowing.h, made from the sowing rule.
#include "RowSowing.h"

#include "Sowing.h"

namespace {

// Fewer than 12 balls never reach the emptied pit again, and only the last ball can go into a
// store: counting, for each ball, the pit it reaches gives one ball for each of the r pits
// after p, whoever the mover is.
std::array<std::array<TRow, PitCount>, PitCount> MakeRowAdditions()
{
    std::array<std::array<TRow, PitCount>, PitCount> rows{};
    for (int pit = 0; pit < PitCount; ++pit)
        for (int rest = 0; rest < PitCount; ++rest)
            Sow(pit, rest, 0, [&](const TDrop& drop) { ++rows[pit][rest][drop.Pit]; });
    return rows;
}

} // namespace

const std::array<std::array<TRow, PitCount>, PitCount> RowAdditions = MakeRowAdditions();
