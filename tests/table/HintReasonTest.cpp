// Why the hint names its pit: what the move does, by the sowing rule, and the master's value of
// it in whole balls.
#include "Evaluation.h"
#include "HintReason.h"

#include <gtest/gtest.h>

namespace {

// The counts run along player 0's pits 0 to 5, then player 1's 6 to 11; the stores have no entry.
TPosition Position(std::array<int, PitCount> pits, int player)
{
    TPosition position;
    position.Pits = pits;
    position.PlayerToMove = player;
    return position;
}

TEST(HintReasonTest, WhatTheMoveDoes)
{
    const struct {
        const char* Name;
        TPosition Position;
        int Pit;
        // A lap gives 12 balls, passing over the pit sown from and the opponent's store: 18 from
        // pit 0 make one lap, then pits 1 to 5 and the store.
        bool Again;
        // With his row empty, the mover who would go again cannot, so EndsGame is set and Again is
        // not; two balls from pit 5 instead give player 1 the turn, and play goes on.
        bool EndsGame;
    } cases[] = {
        {"the last ball into the store", Position({4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}, 0), 2, true, false},
        {"the last ball beyond it", Position({4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}, 0), 3, false, false},
        {"player 1's store", Position({4, 4, 4, 4, 4, 4, 0, 0, 0, 0, 2, 0}, 1), 10, true, false},
        {"round the board into the store", Position({18, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}, 0), 0, true, false},
        {"the last ball of the row into the store", Position({0, 0, 0, 0, 0, 1, 3, 0, 0, 0, 0, 0}, 0), 5, false, true},
        {"the last ball beyond the store", Position({0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0}, 0), 5, false, false},
    };
    for (const auto& each : cases) {
        TMasterResult decision;
        decision.Pit = each.Pit;
        // The same value in every case: it must come through unchanged, whatever the move does.
        decision.Value = 3 * BallValue;
        decision.Exact = true;
        const THintReason reason = THintReason::Of(each.Position, decision);
        EXPECT_EQ(reason.Pit, each.Pit) << each.Name;
        EXPECT_EQ(reason.Again, each.Again) << each.Name;
        EXPECT_EQ(reason.EndsGame, each.EndsGame) << each.Name;
        EXPECT_EQ(reason.Value, 3 * BallValue) << each.Name;
        EXPECT_TRUE(reason.Exact) << each.Name;
    }
    EXPECT_EQ(THintReason::Of(Position({}, 0), TMasterResult{}).Pit, -1);  // no move
}

TEST(HintReasonTest, TheGainInWholeBalls)
{
    // Halves round away from zero, alike on both sides: half a ball below nothing is -1, one point
    // less is 0.
    const struct {
        int Points;
        int Balls;
    } cases[] = {
        {0, 0}, {BallValue / 2 - 1, 0}, {BallValue / 2, 1}, {2 * BallValue + 5, 2},
        {-BallValue / 2 + 1, 0}, {-BallValue / 2, -1}, {-3 * BallValue - 13, -4},
    };
    for (const auto& each : cases) {
        THintReason reason;
        reason.Value = each.Points;
        EXPECT_EQ(reason.Balls(), each.Balls) << each.Points << " points";
    }
}

} // namespace
