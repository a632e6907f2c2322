// The sowing by whole-row additions against the sowing rule it is derived from.
#include "RowSowing.h"
#include "Sowing.h"

#include <gtest/gtest.h>

namespace {

struct TCounts {
    std::array<int, 12> Pits;
    std::array<int, 2> Stores;
    int PlayerToMove;
};

// The rule itself, ball by ball.
void SowByTheRule(TCounts& counts, int pit)
{
    const int count = counts.Pits[pit];
    counts.Pits[pit] = 0;
    const int player = counts.PlayerToMove;
    const bool passes = Sow(pit, count, player, [&](const TDrop& drop) {
        if (drop.IntoStore)
            ++counts.Stores[player];
        else
            ++counts.Pits[drop.Pit];
    });
    if (passes)
        counts.PlayerToMove = 1 - player;
}

// Every pit, both players and every count up to 100, among other pits that hold a few balls
// each (different ones for each case), must give the same counts, store and turn.
TEST(RowSowingTest, GivesWhatTheRuleGivesForEveryPitPlayerAndCount)
{
    for (int player = 0; player < 2; ++player) {
        for (int pit = 0; pit < 12; ++pit) {
            for (int count = 0; count <= 100; ++count) {
                TCounts expected{};
                for (int i = 0; i < 12; ++i)
                    expected.Pits[i] = (i * 7 + count + pit) % 5;
                expected.Pits[pit] = count;
                expected.Stores = {3, 4};
                expected.PlayerToMove = player;
                TCounts actual = expected;
                const int store = expected.Stores[player];

                SowByTheRule(expected, pit);
                const TSown sown = SowCounts(actual.Pits, pit, player);

                SCOPED_TRACE("player " + std::to_string(player) + ", pit " + std::to_string(pit) + ", " +
                             std::to_string(count) + " balls");
                ASSERT_EQ(actual.Pits, expected.Pits);
                ASSERT_EQ(sown.IntoStore, expected.Stores[player] == store + 1);
                ASSERT_EQ(sown.PassesTurn, expected.PlayerToMove != player);
                ASSERT_FALSE(sown.IntoStore && sown.PassesTurn);
                ASSERT_EQ(sown.IntoStore || sown.PassesTurn, count > 0);
            }
        }
    }
}

} // namespace
