// The master search: its value against a plain minimax, its budget, its cancellation, its line
// and its hash keys.
#include "Evaluation.h"
#include "Master.h"
#include "ReferenceSearch.h"
#include "Sowing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <unordered_map>
#include <random>
#include <thread>

namespace {

// A position of a game of random moves: 4 to 6 balls a pit at the start, then up to 80 moves
// (so that some have few balls left), the player to move holding balls.
TPosition RandomPosition(std::mt19937& random)
{
    TPosition position;
    position.Pits.fill(4 + static_cast<int>(random() % 3));
    const int moves = static_cast<int>(random() % 80);
    for (int move = 0; move < moves; ++move) {
        const int player = position.PlayerToMove;
        if (RowEmpty(position.Pits, player))
            break;
        int pit = FirstPit(player) + static_cast<int>(random() % 6);
        while (position.Pits[pit] == 0)
            pit = pit == FirstPit(player) + 5 ? FirstPit(player) : pit + 1;
        if (PlainMove(position.Pits, position.PlayerToMove, pit))
            ++position.Stores[player];
    }
    if (RowEmpty(position.Pits, position.PlayerToMove))
        position.PlayerToMove = 1 - position.PlayerToMove;
    return position;
}

// Limits that only the depth bounds.
TMasterLimits ToDepth(int depth)
{
    TMasterLimits limits;
    limits.Time = {};
    limits.Depth = depth;
    return limits;
}

TEST(MasterTest, TheValueIsThatOfAPlainMinimaxWithAndWithoutTheTable)
{
    std::mt19937 random(17);
    TMaster withTable;
    TMaster withoutTable;
    for (int i = 0; i < 1000; ++i) {
        const TPosition position = RandomPosition(random);
        if (RowEmpty(position.Pits, position.PlayerToMove))
            continue;
        const int depth = 1 + i % 6;
        const int expected = Minimax(position.Pits, position.PlayerToMove, depth);
        SCOPED_TRACE("position " + std::to_string(i) + ", depth " + std::to_string(depth));

        TMasterLimits limits = ToDepth(depth);
        limits.UseTable = false;
        const TMasterResult plain = withoutTable.Search(position, limits);
        ASSERT_EQ(plain.Value, expected);

        limits.UseTable = true;
        limits.TableAtEqualDepthOnly = true;
        const TMasterResult tabled = withTable.Search(position, limits);
        // An iteration that reaches the end of every line stops the deepening: its value is
        // that of every depth beyond.
        ASSERT_TRUE(tabled.Depth == depth || (tabled.Depth < depth && tabled.Exact));
        ASSERT_EQ(tabled.Value, expected);
        ASSERT_GE(tabled.Pit, FirstPit(position.PlayerToMove));
        ASSERT_LT(tabled.Pit, FirstPit(position.PlayerToMove) + 6);
        ASSERT_GT(position.Pits[tabled.Pit], 0);
        if (depth == 1 || depth > 4)
            continue;

        // The same position one change of turn less deep, where what the deeper search stored
        // must not count; then each position after a move, over the table filled below that
        // move with the bounds of other windows.
        limits.Depth = depth - 1;
        ASSERT_EQ(withTable.Search(position, limits).Value, Minimax(position.Pits, position.PlayerToMove, depth - 1));
        for (int pit = FirstPit(position.PlayerToMove); pit < FirstPit(position.PlayerToMove) + 6; ++pit) {
            if (position.Pits[pit] == 0)
                continue;
            TPosition next = position;
            PlainMove(next.Pits, next.PlayerToMove, pit);
            if (RowEmpty(next.Pits, next.PlayerToMove))
                continue;
            ASSERT_EQ(withTable.Search(next, limits).Value, Minimax(next.Pits, next.PlayerToMove, depth - 1)) << "after " << pit;
        }
    }
}

// The chosen move's value is the position's: playing it and valuing what follows one ply less
// deep gives the value back.
TEST(MasterTest, TheChosenMoveHasThePositionsValue)
{
    std::mt19937 random(23);
    TMaster master;
    for (int i = 0; i < 200; ++i) {
        const TPosition position = RandomPosition(random);
        if (RowEmpty(position.Pits, position.PlayerToMove))
            continue;
        const int depth = 2 + i % 3;
        TMasterLimits limits = ToDepth(depth);
        limits.UseTable = false;
        const TMasterResult result = master.Search(position, limits);
        if (result.Depth < depth)
            continue;  // exact before the depth: every best move gives the value only to the end
        ASSERT_EQ(MoveValue(position.Pits, position.PlayerToMove, result.Pit, depth), result.Value) << "position " << i;
    }
}

TEST(MasterTest, KeepsToItsNodeBudgetAndGivesTheSameAnswerEveryTime)
{
    TPosition opening;
    opening.Pits.fill(6);
    int deepest = 0;
    for (const std::int64_t budget : {7, 50, 1000, 20000, 300000}) {
        TMasterLimits limits;
        limits.Time = {};
        limits.Nodes = budget;
        TMaster first;
        TMaster second;
        const TMasterResult a = first.Search(opening, limits);
        const TMasterResult b = second.Search(opening, limits);

        SCOPED_TRACE("budget " + std::to_string(budget));
        EXPECT_LE(a.Nodes, budget);
        EXPECT_GE(a.Depth, deepest);
        EXPECT_FALSE(a.Cancelled);
        // Even a budget too small for the first iteration leaves a move, the first one the
        // search tries: pit 0, whose sixth ball goes into the store.
        if (a.Depth == 0) {
            EXPECT_EQ(a.Pit, 0);
        }
        EXPECT_GE(a.Pit, 0);
        // The line to play begins with the move and is the start of the principal line, which
        // goes on at least to the depth.
        ASSERT_FALSE(a.Line.empty());
        EXPECT_EQ(a.Line.front(), a.Pit);
        EXPECT_GE(a.Plies, a.Depth);
        if (a.Plies > 0) {
            EXPECT_LE(static_cast<int>(a.Line.size()), a.Plies);
        }
        EXPECT_EQ(a.Pit, b.Pit);
        EXPECT_EQ(a.Value, b.Value);
        EXPECT_EQ(a.Depth, b.Depth);
        EXPECT_EQ(a.Nodes, b.Nodes);
        EXPECT_EQ(a.Line, b.Line);
        deepest = a.Depth;
    }
    EXPECT_GE(deepest, 8);
}

// Stopped by its budget in the middle of an iteration, the search answers with the best of the
// moves that iteration has searched, when it has searched any: the move of the last finished
// iteration (searched first) or a better one, with its value at the deeper depth.
TEST(MasterTest, AStoppedIterationCountsForTheMovesItHasSearched)
{
    std::mt19937 random(31);
    int better = 0;
    for (int i = 0; i < 200; ++i) {
        const TPosition position = RandomPosition(random);
        if (RowEmpty(position.Pits, position.PlayerToMove))
            continue;
        for (const std::int64_t budget : {300, 600, 1000, 2000, 3000, 6000, 10000}) {
            TMasterLimits limits;
            limits.Time = {};
            limits.TableAtEqualDepthOnly = true;
            limits.Nodes = budget;
            const TMasterResult stopped = TMaster().Search(position, limits);
            if (stopped.Depth == 0 || stopped.Depth >= 4 || stopped.Exact)
                continue;
            TMasterLimits finished = ToDepth(stopped.Depth);
            finished.TableAtEqualDepthOnly = true;
            const TMasterResult last = TMaster().Search(position, finished);
            if (stopped.Pit == last.Pit)
                continue;
            SCOPED_TRACE("position " + std::to_string(i) + ", budget " + std::to_string(budget));
            ++better;
            const int deeper = stopped.Depth + 1;
            EXPECT_EQ(stopped.Value, MoveValue(position.Pits, position.PlayerToMove, stopped.Pit, deeper));
            EXPECT_GT(stopped.Value, MoveValue(position.Pits, position.PlayerToMove, last.Pit, deeper));
        }
    }
    EXPECT_GE(better, 5);  // the stopped iterations did find better moves
}

// Cancelled, the search answers with the move of its deepest finished iteration: the same as
// a search stopped after that iteration by its depth.
TEST(MasterTest, ACancelledSearchAnswersWithItsDeepestFinishedIteration)
{
    TPosition position;
    position.Pits = {5, 6, 7, 4, 6, 5, 6, 6, 3, 8, 6, 6};
    position.Stores = {2, 3};
    position.PlayerToMove = 1;
    const TPosition before = position;

    std::atomic<bool> cancel = true;
    TMasterLimits limits = ToDepth(MaxMasterDepth);
    limits.Cancel = &cancel;
    TMaster master;
    const TMasterResult early = master.Search(position, limits);
    EXPECT_TRUE(early.Cancelled);
    EXPECT_EQ(early.Pit, -1);
    EXPECT_TRUE(early.Line.empty());
    EXPECT_EQ(early.Nodes, 0);

    // From another thread, at whatever moment it comes.
    for (int round = 0; round < 3; ++round) {
        cancel = false;
        TMaster searching;
        TMasterResult result;
        std::thread search([&] { result = searching.Search(position, limits); });
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + 10 * round));
        cancel = true;
        search.join();

        EXPECT_TRUE(result.Cancelled);
        EXPECT_FALSE(result.Exact);
        if (result.Depth == 0) {
            EXPECT_EQ(result.Pit, -1);
            continue;
        }
        const TMasterResult finished = TMaster().Search(position, ToDepth(result.Depth));
        EXPECT_FALSE(finished.Cancelled);
        EXPECT_EQ(result.Pit, finished.Pit);
        EXPECT_EQ(result.Value, finished.Value);
        EXPECT_EQ(result.Line, finished.Line);
    }
    EXPECT_EQ(position.Pits, before.Pits);
    EXPECT_EQ(position.Stores, before.Stores);
    EXPECT_EQ(position.PlayerToMove, before.PlayerToMove);
}

// Player 1's pits hold 0, 5, 3, 1, 1, 1 at distances 6 .. 1 from his store: eleven moves into
// the store follow one another, and the line plays them all.
TEST(MasterTest, TheLineHoldsTheComputersExtraTurnsUpToTheTurnThatPasses)
{
    TPosition position;
    position.Pits = {2, 2, 2, 2, 2, 2, 0, 5, 3, 1, 1, 1};
    position.PlayerToMove = 1;
    TMasterLimits limits;
    limits.Time = {};
    limits.Nodes = 200000;
    const TMasterResult result = TMaster().Search(position, limits);

    ASSERT_FALSE(result.Line.empty());
    EXPECT_EQ(result.Line.front(), result.Pit);
    std::array<int, 12> pits = position.Pits;
    int player = 1;
    int extraTurns = 0;
    for (std::size_t j = 0; j < result.Line.size(); ++j) {
        const int pit = result.Line[j];
        ASSERT_EQ(player, 1) << "move " << j << " after the turn passed";
        ASSERT_GT(pits[pit], 0);
        extraTurns += PlainMove(pits, player, pit);
    }
    EXPECT_GE(extraTurns, 11);
    EXPECT_GE(result.Value, 11 * BallValue);
}

TEST(MasterTest, HasNoMoveForAnEmptyRowOrCountsNoGameCanHold)
{
    struct Case {
        const char* Name;
        std::array<int, 12> Pits;
    };
    const Case cases[] = {
        {"empty row", {1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"negative count", {1, 2, 3, 0, 0, 0, 0, 0, 0, -1, 0, 2}},
        {"too many balls", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, MaxBallsInPlay, 1}},
        {"a pit beyond every game", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1 << 20, 0}},
    };
    for (const Case& c : cases) {
        TPosition position;
        position.Pits = c.Pits;
        position.PlayerToMove = 1;
        const TMasterResult result = TMaster().Search(position, ToDepth(4));
        EXPECT_EQ(result.Pit, -1) << c.Name;
        EXPECT_TRUE(result.Line.empty()) << c.Name;
    }
    // As many balls as a game can hold are searched.
    TPosition full;
    full.Pits.fill(MaxPiecesPerPit);
    full.PlayerToMove = 1;
    EXPECT_GE(TMaster().Search(full, ToDepth(3)).Pit, 6);
}

// The value of Master.h, full width to the depth, each position and depth valued once: the
// whole game of a few balls, as deep as it goes. From the same start, the same counts mean as
// many balls in the stores, so as many extra turns, and the same depth as many changes of
// turn: a position reached again at the same depth lies as many moves deep as before.
struct TKnownKey {
    std::array<int, 12> Pits;
    int Player;
    int Depth;
    bool operator==(const TKnownKey&) const = default;
};
struct TKnownHash {
    std::size_t operator()(const TKnownKey& key) const
    {
        std::size_t h = static_cast<std::size_t>(key.Player * 64 + key.Depth);
        for (const int count : key.Pits)
            h = h * 1000003 + static_cast<std::size_t>(count);
        return h;
    }
};
using TKnown = std::unordered_map<TKnownKey, int, TKnownHash>;

int KnownMinimax(const std::array<int, 12>& pits, int player, int depth, TKnown& known)
{
    if (RowEmpty(pits, player))
        return 0;
    if (depth == 0)
        return Evaluate(pits, player);
    const TKnownKey key{pits, player, depth};
    if (const auto it = known.find(key); it != known.end())
        return it->second;
    int best = INT_MIN;
    for (int pit = FirstPit(player); pit < FirstPit(player) + 6; ++pit) {
        if (pits[pit] == 0)
            continue;
        std::array<int, 12> next = pits;
        int nextPlayer = player;
        const bool again = PlainMove(next, nextPlayer, pit);
        const int value = again ? BallValue + KnownMinimax(next, nextPlayer, depth, known)
                                : -KnownMinimax(next, nextPlayer, depth - 1, known);
        best = std::max(best, value);
    }
    known[key] = best;
    return best;
}

// Where every line it searched reaches the end of the game, the value is exact: a search of
// every line, deeper still, gives it too.
TEST(MasterTest, AnExactValueIsThatOfTheWholeGame)
{
    std::mt19937 random(5);
    TMaster master;
    int exact = 0;
    for (int i = 0; i < 300; ++i) {
        TPosition position;
        const int balls = 1 + static_cast<int>(random() % 6);
        for (int b = 0; b < balls; ++b)
            ++position.Pits[random() % 12];
        position.PlayerToMove = static_cast<int>(random() % 2);
        if (RowEmpty(position.Pits, position.PlayerToMove))
            continue;
        TMasterLimits limits;
        limits.Time = {};
        limits.Nodes = 2000000;
        const TMasterResult result = master.Search(position, limits);
        if (!result.Exact)
            continue;  // some line comes round again and never ends
        ++exact;
        TKnown known;
        ASSERT_EQ(result.Value, KnownMinimax(position.Pits, position.PlayerToMove, result.Depth + 2, known))
            << "position " << i;
        ASSERT_EQ(result.Value % BallValue, 0);
    }
    EXPECT_GT(exact, 100);
}

// The table's memory is taken by the first search that uses it, not before; a result replaces
// one of the same search only when it is at least as deep, and any one of an earlier search.
TEST(MasterTest, TheTableIsMadeAtTheFirstSearchAndKeepsTheDeeperResult)
{
    TPosition opening;
    opening.Pits.fill(4);
    TMaster master;
    EXPECT_FALSE(master.TableIsMade());
    TMasterLimits limits = ToDepth(3);
    limits.UseTable = false;
    master.Search(opening, limits);
    EXPECT_FALSE(master.TableIsMade());
    limits.UseTable = true;
    master.Search(opening, limits);
    EXPECT_TRUE(master.TableIsMade());

    TTransposition table;
    table.NewSearch();
    const std::uint64_t key = 0x123456789abcdef0ULL;
    table.Store(key, 5, 10, TBound::Exact, 2);
    table.Store(key, 3, 20, TBound::Lower, 1);
    ASSERT_NE(table.Find(key), nullptr);
    EXPECT_EQ(table.Find(key)->Depth, 5);
    EXPECT_EQ(table.Find(key)->Value, 10);
    table.Store(key, 5, 30, TBound::Upper, 4);
    EXPECT_EQ(table.Find(key)->Value, 30);
    EXPECT_EQ(table.Find(key)->Move, 4);
    // Another position of the same entry is told apart by the key's high bits.
    EXPECT_EQ(table.Find(key ^ (std::uint64_t{1} << 40)), nullptr);
    table.NewSearch();
    table.Store(key, 1, -7, TBound::Exact, TTableEntry::NoMove);
    EXPECT_EQ(table.Find(key)->Depth, 1);
    EXPECT_EQ(table.Find(key)->Value, -7);
    table.Clear();
    EXPECT_EQ(table.Find(key), nullptr);
}

// A move changes the key by the counts it changes; that must give the key of the new counts,
// for short moves, for moves round the whole row, and for both players.
TEST(MasterTest, TheKeyKeptMoveByMoveIsTheKeyOfTheCounts)
{
    std::mt19937 random(11);
    for (int game = 0; game < 200; ++game) {
        std::array<int, 12> pits;
        pits.fill(1 + game % 6);
        if (game % 4 == 3)
            pits[random() % 12] = 20 + static_cast<int>(random() % 40);
        TMasterPosition position = TMasterPosition::Of(pits, game % 2);
        for (int move = 0; move < 300 && !position.IsGameOver(); ++move) {
            const int first = FirstPit(position.PlayerToMove);
            int pit = first + static_cast<int>(random() % 6);
            while (position.Pits[pit] == 0)
                pit = pit == first + 5 ? first : pit + 1;
            std::array<int, 12> expected = position.Pits;
            int player = position.PlayerToMove;
            const bool again = PlainMove(expected, player, pit);

            ASSERT_EQ(position.Play(pit), again);
            ASSERT_EQ(position.Pits, expected);
            ASSERT_EQ(position.PlayerToMove, player);
            ASSERT_EQ(position.Key, KeyOf(position.Pits, position.PlayerToMove)) << "game " << game;
        }
    }
    // The player to move is part of the key.
    std::array<int, 12> six;
    six.fill(6);
    EXPECT_NE(KeyOf(six, 0), KeyOf(six, 1));
}

} // namespace
