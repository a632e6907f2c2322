// The last move as the board marks it: the pit played, or the computer's whole chain of extra
// turns; and whether the player to move is taking another turn.
#include "LastMove.h"

#include <gtest/gtest.h>

namespace {

// A move sown: who, which pit, by the computer or not, and whether its last ball went into the
// mover's store.
TMoveRecord Played(int player, int pit, bool computer, bool again)
{
    return TMoveRecord{player, pit, 3, computer, again ? 12 + player : pit + 3, again};
}

TEST(LastMoveTest, MarksThePitPlayedOrTheComputersChain)
{
    const struct {
        const char* Name;
        std::vector<TMoveRecord> Moves;
        std::vector<int> Marked;
        bool AnotherTurn;
    } cases[] = {
        {"a human's move", {Played(0, 2, false, false)}, {2}, false},
        {"a human's extra turn: only his latest move", {Played(0, 0, false, true), Played(0, 3, false, false)}, {3}, false},
        {"the computer's chain of extra turns", {Played(1, 11, true, true), Played(1, 9, true, true), Played(1, 7, true, false)},
         {11, 9, 7}, false},
        {"the chain goes on to its end", {Played(1, 11, true, true), Played(1, 10, true, true)}, {11, 10}, true},
        {"the human's answer after the chain", {Played(1, 11, true, true), Played(1, 9, true, false), Played(0, 4, false, false)},
         {4}, false},
        {"the computer after a human", {Played(0, 0, false, false), Played(1, 6, true, false)}, {6}, false},
        {"the computer's next turn begins a chain of its own",
         {Played(1, 11, true, false), Played(0, 1, false, false), Played(1, 8, true, false)}, {8}, false},
        {"a human's extra turn", {Played(0, 0, false, true)}, {0}, true},
    };
    for (const auto& c : cases) {
        TLastMove last;
        for (const TMoveRecord& move : c.Moves) {
            TMoveRecord begun = move;
            begun.LastField = -1;
            begun.Again = false;
            last.Begin(begun);
            last.Sown(move);
        }
        EXPECT_EQ(last.Pits(), c.Marked) << c.Name;
        EXPECT_EQ(last.AnotherTurn, c.AnotherTurn) << c.Name;
    }
}

// While the move after an extra turn is sown, that turn is still the extra one; the marks take
// the new pit as it begins.
TEST(LastMoveTest, AnExtraTurnLastsUntilItsMoveIsSown)
{
    TLastMove last;
    last.Begin({1, 11, 1, true});
    last.Sown(Played(1, 11, true, true));
    last.Begin({1, 9, 3, true});
    EXPECT_TRUE(last.AnotherTurn);
    EXPECT_EQ(last.Pits(), (std::vector<int>{11, 9}));
    EXPECT_FALSE(last.Moves.back().Sown());
    last.Sown(Played(1, 9, true, false));
    EXPECT_FALSE(last.AnotherTurn);
    EXPECT_TRUE(last.Moves.back().Sown());
    last.Clear();
    EXPECT_TRUE(last.Pits().empty());
    EXPECT_FALSE(last.AnotherTurn);
}

} // namespace
