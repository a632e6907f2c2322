// The master with the endgame table: in a position the table holds it plays the table's move and
// gives its value; above it, a search that reaches the table and no horizon gives the exact value;
// and the rating of every move, against a plain minimax and against the table.
#include "EndgameTable.h"
#include "Evaluation.h"
#include "Master.h"
#include "ReferenceSearch.h"
#include "Sowing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>

namespace {

// A position of balls balls laid at random, its player to move holding some.
TPosition RandomPosition(std::mt19937& random, int balls)
{
    TPosition position;
    for (int ball = 0; ball < balls; ++ball)
        ++position.Pits[random() % PitCount];
    position.PlayerToMove = static_cast<int>(random() % 2);
    if (RowEmpty(position.Pits, position.PlayerToMove))
        position.PlayerToMove = 1 - position.PlayerToMove;
    return position;
}

// The value of the move by the table, which holds the position after it.
int TableValueOfMove(const TEndgameTable& table, const TCounts& pits, int player, int pit)
{
    TCounts next = pits;
    int nextPlayer = player;
    const bool again = PlainMove(next, nextPlayer, pit);
    const int after = table.Value(next, nextPlayer);
    return again ? 1 + after : -after;
}

const TEndgameTable& Table(int balls)
{
    static const TEndgameTable nine = *TEndgameTable::Build({9, 2, nullptr});
    static const TEndgameTable ten = *TEndgameTable::Build({10, 2, nullptr});
    return balls == 9 ? nine : ten;
}

TMasterLimits Limits(const TEndgameTable* table, std::int64_t nodes)
{
    TMasterLimits limits;
    limits.Time = {};
    limits.Nodes = nodes;
    limits.Endgame = table;
    return limits;
}

TEST(MasterEndgameTest, PlaysTheTablesMoveWhereItHoldsThePosition)
{
    const TEndgameTable& table = Table(9);
    std::mt19937 random(41);
    TMaster master;
    for (int i = 0; i < 2000; ++i) {
        const TPosition position = RandomPosition(random, 1 + i % 9);
        const int player = position.PlayerToMove;
        const TMasterResult result = master.Search(position, Limits(&table, 100000));
        const TEndgameValue exact = table.Find(position.Pits, player);
        SCOPED_TRACE("position " + std::to_string(i));
        ASSERT_TRUE(result.Endgame);
        ASSERT_TRUE(result.Exact);
        ASSERT_EQ(result.Nodes, 0);
        ASSERT_EQ(result.Value, exact.Balls * BallValue);
        ASSERT_EQ(TableValueOfMove(table, position.Pits, player, result.Pit), exact.Balls);  // never a worse move
        if (exact.Balls > 0) {
            ASSERT_EQ(result.Pit, exact.WinningPit);
        }
        // Its line: its own moves, each the table's, up to the one that passes the turn.
        TCounts pits = position.Pits;
        int mover = player;
        ASSERT_EQ(result.Line.front(), result.Pit);
        for (const int pit : result.Line) {
            ASSERT_EQ(mover, player);
            ASSERT_GT(pits[pit], 0);
            ASSERT_EQ(TableValueOfMove(table, pits, mover, pit), table.Value(pits, mover));
            PlainMove(pits, mover, pit);
        }
        ASSERT_TRUE(mover != player || RowEmpty(pits, mover));
    }
}

// From 10 balls, the table of 9 ends every line that takes a ball; a search whose every line
// ends so gives the exact value, that of the table of 10.
TEST(MasterEndgameTest, ASearchThatReachesTheTableEverywhereIsExact)
{
    std::mt19937 random(43);
    TMaster master;
    int exact = 0;
    for (int i = 0; i < 300; ++i) {
        const TPosition position = RandomPosition(random, 10);
        const TMasterResult result = master.Search(position, Limits(&Table(9), 300000));
        ASSERT_FALSE(result.Endgame);
        if (!result.Exact)
            continue;  // some line goes round within the 10 balls
        ++exact;
        ASSERT_EQ(result.Value, Table(10).Value(position.Pits, position.PlayerToMove) * BallValue) << "position " << i;
    }
    EXPECT_GT(exact, 30);
}

TEST(MasterEndgameTest, RatesEveryMoveAsAPlainMinimaxDoes)
{
    std::mt19937 random(47);
    TMaster master;
    for (int i = 0; i < 200; ++i) {
        // Positions of a game's middle, and some of 10 balls over the table of 9.
        const bool low = i % 4 == 3;
        TPosition position = RandomPosition(random, low ? 10 : 20 + i % 30);
        const TEndgameTable* table = low ? &Table(9) : nullptr;
        const int depth = 1 + i % 4;
        TMasterLimits limits = Limits(table, 0);
        limits.Depth = depth;
        limits.UseTable = i % 2 == 0;
        limits.TableAtEqualDepthOnly = true;
        const TRatedMoves rated = master.RateMoves(position, limits);
        SCOPED_TRACE("position " + std::to_string(i));
        ASSERT_FALSE(rated.Endgame);
        ASSERT_TRUE(rated.Depth == depth || (rated.Exact && rated.Depth < depth));
        int best = INT_MIN;
        std::size_t moves = 0;
        for (int pit = FirstPit(position.PlayerToMove); pit <= LastPit(position.PlayerToMove); ++pit)
            moves += position.Pits[pit] > 0;
        ASSERT_EQ(rated.Moves.size(), moves);
        for (const TMoveValue& move : rated.Moves) {
            ASSERT_EQ(move.Value, MoveValue(position.Pits, position.PlayerToMove, move.Pit, rated.Depth, table))
                << "pit " << move.Pit;
            best = std::max(best, move.Value);
        }
        const auto chosen = std::find_if(rated.Moves.begin(), rated.Moves.end(),
                                         [&](const TMoveValue& move) { return move.Pit == rated.Best; });
        ASSERT_NE(chosen, rated.Moves.end());
        ASSERT_EQ(chosen->Value, best);
    }

    // Where the table holds the position, its values.
    const TPosition position = RandomPosition(random, 8);
    const TRatedMoves rated = master.RateMoves(position, Limits(&Table(9), 0));
    ASSERT_TRUE(rated.Endgame);
    ASSERT_FALSE(rated.Moves.empty());
    for (const TMoveValue& move : rated.Moves)
        EXPECT_EQ(move.Value, TableValueOfMove(Table(9), position.Pits, position.PlayerToMove, move.Pit) * BallValue);
    EXPECT_EQ(rated.Best, master.Search(position, Limits(&Table(9), 0)).Pit);
}

} // namespace
