// The endgame table against a search of every position of up to 8 balls, done here the plain
// way: every position of both players and its moves found ball by ball, the value of each
// layer by the definition of its thresholds (EndgameBuild.cpp), each threshold's sets grown
// over the whole layer again and again until they no longer change. Its winning moves are
// played out against every answer up to 9 balls, where the first position is found whose
// win a move of the same value can miss for ever.
#include "EndgameIndex.h"
#include "EndgameTable.h"
#include "ReferenceSearch.h"
#include "Sowing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <unordered_map>
#include <vector>

namespace {

constexpr int ReferenceBalls = 8;
constexpr int SmallTableBalls = 9;

std::uint64_t KeyOf(const TCounts& pits, int player)
{
    std::uint64_t key = static_cast<std::uint64_t>(player);
    for (const int count : pits)
        key = key << 5 | static_cast<std::uint64_t>(count);
    return key;
}

// Every position of up to ReferenceBalls balls, for both players, with its value.
struct TReference {
    struct TNode {
        TCounts Pits;
        int Player;
        int Balls;
        int Exit = INT_MIN;          // the best move out of the layer, or into an ended game
        std::vector<int> Within;     // the positions the other moves lead to
        int Value = 0;
    };
    std::vector<TNode> Nodes;
    std::unordered_map<std::uint64_t, int> Index;

    int Find(const TCounts& pits, int player) const { return Index.at(KeyOf(pits, player)); }

    // Every way of laying up to left balls into the pits from this one on.
    void Add(TCounts& pits, int pit, int left)
    {
        if (pit == PitCount) {
            for (int player = 0; player < 2; ++player) {
                Index[KeyOf(pits, player)] = static_cast<int>(Nodes.size());
                Nodes.push_back({pits, player, ReferenceBalls - left, INT_MIN, {}, 0});
            }
            return;
        }
        for (int count = 0; count <= left; ++count) {
            pits[pit] = count;
            Add(pits, pit + 1, left - count);
        }
    }

    TReference()
    {
        TCounts pits{};
        Add(pits, 0, ReferenceBalls);
        for (int balls = 0; balls <= ReferenceBalls; ++balls)
            SolveLayer(balls);
    }

    void SolveLayer(int balls)
    {
        std::vector<int> layer;
        for (int i = 0; i < static_cast<int>(Nodes.size()); ++i)
            if (Nodes[i].Balls == balls && !RowEmpty(Nodes[i].Pits, Nodes[i].Player))
                layer.push_back(i);
        for (const int i : layer) {
            TNode& node = Nodes[i];
            for (int pit = FirstPit(node.Player); pit <= LastPit(node.Player); ++pit) {
                if (node.Pits[pit] == 0)
                    continue;
                TCounts next = node.Pits;
                int player = node.Player;
                const bool again = PlainMove(next, player, pit);
                const int j = Find(next, player);
                if (again)
                    node.Exit = std::max(node.Exit, 1 + Nodes[j].Value);  // a layer below, solved
                else if (RowEmpty(next, player))
                    node.Exit = std::max(node.Exit, 0);
                else
                    node.Within.push_back(j);
            }
        }
        // W: the mover makes sure of at least t; L: he cannot keep from losing t.
        std::vector<char> won(Nodes.size()), lost(Nodes.size());
        for (int t = balls; t >= 1; --t) {
            for (bool changed = true; changed;) {
                changed = false;
                for (const int i : layer) {
                    const TNode& node = Nodes[i];
                    if (!won[i] && (node.Exit >= t || std::any_of(node.Within.begin(), node.Within.end(),
                                                                    [&](int j) { return lost[j]; }))) {
                        won[i] = true;
                        changed = true;
                        Nodes[i].Value = t;
                    }
                    if (!lost[i] && node.Exit <= -t &&
                        std::all_of(node.Within.begin(), node.Within.end(), [&](int j) { return won[j]; })) {
                        lost[i] = true;
                        changed = true;
                        Nodes[i].Value = -t;
                    }
                }
            }
        }
    }
};

const TReference& Reference()
{
    static const TReference reference;
    return reference;
}

const TEndgameTable& SmallTable()
{
    static const TEndgameTable table = *TEndgameTable::Build({SmallTableBalls, 2, nullptr});
    return table;
}

TEST(EndgameTableTest, PlacesNumberEveryPositionOfALayerOnce)
{
    EXPECT_EQ(PositionsOfLayer(0), 1u);
    EXPECT_EQ(PositionsOfLayer(1), 12u);
    EXPECT_EQ(PositionsUpTo(17), 51895935u);
    for (const int balls : {1, 2, 5}) {
        TCounts counts{};
        counts[PitCount - 1] = balls;
        for (std::uint64_t rank = 0; rank < PositionsOfLayer(balls); ++rank) {
            ASSERT_EQ(RankInLayer(counts), rank);
            ASSERT_EQ(CountsOfRank(rank, balls), counts);
            ASSERT_EQ(NextInLayer(counts), rank + 1 < PositionsOfLayer(balls));
        }
        TCounts last{};
        last[0] = balls;
        EXPECT_EQ(counts, last);
    }
}

TEST(EndgameTableTest, HoldsTheValueOfEveryPositionOfUpTo8Balls)
{
    const TEndgameTable& table = SmallTable();
    ASSERT_EQ(table.Codes().size(), PositionsUpTo(SmallTableBalls));
    const TReference& reference = Reference();
    ASSERT_EQ(reference.Nodes.size(), 2 * PositionsUpTo(ReferenceBalls));
    int won = 0;
    for (const TReference::TNode& node : reference.Nodes) {
        const TEndgameValue found = table.Find(node.Pits, node.Player);
        ASSERT_EQ(found.Balls, node.Value) << "position " << KeyOf(node.Pits, node.Player);
        ASSERT_EQ(table.Value(node.Pits, node.Player), node.Value);
        if (node.Value <= 0) {
            ASSERT_EQ(found.WinningPit, -1);
            continue;
        }
        // The winning move is worth the value.
        ++won;
        ASSERT_EQ(OwnerOf(found.WinningPit), node.Player);
        TCounts next = node.Pits;
        int player = node.Player;
        const bool again = PlainMove(next, player, found.WinningPit);
        const int after = reference.Nodes[reference.Find(next, player)].Value;
        ASSERT_EQ(again ? 1 + after : -after, node.Value);
    }
    EXPECT_GT(won, 100000);
    // One thread builds the same table, byte for byte.
    EXPECT_EQ(TEndgameTable::Build({SmallTableBalls, 1, nullptr})->Codes(), table.Codes());
}

// Following the table's winning moves, against every answer, the winner takes at least the
// value, and no line comes round again: a winner who plays them wins, however the game goes.
// Or, with LastOfTheValue, the last move of his row that keeps the value.
struct TWinnerCheck {
    explicit TWinnerCheck(const TEndgameTable& table, bool lastOfTheValue = false)
        : Table(table), LastOfTheValue(lastOfTheValue)
    {
    }

    const TEndgameTable& Table;
    const bool LastOfTheValue;
    bool CameRound = false;
    std::unordered_map<std::uint64_t, int> Taken;  // the least the winner takes from here
    std::unordered_map<std::uint64_t, bool> OnLine;

    // The balls the winner takes at least from here (his value when he is to move, less
    // the opponent's otherwise), following his moves while his value is positive.
    int Least(const TCounts& pits, int player, int winner)
    {
        const int value = Table.Value(pits, player);
        if (RowEmpty(pits, player) || (player == winner && value <= 0))
            return player == winner ? value : -value;
        const std::uint64_t key = KeyOf(pits, player) << 1 | static_cast<std::uint64_t>(winner);
        if (const auto it = Taken.find(key); it != Taken.end())
            return it->second;
        if (OnLine[key]) {
            CameRound = true;
            return INT_MIN / 2;
        }
        OnLine[key] = true;
        const int chosen = player != winner ? -1 : LastOfTheValue ? LastMoveOf(pits, player, value) : Table.Find(pits, player).WinningPit;
        int least = INT_MAX;
        for (int pit = FirstPit(player); pit <= LastPit(player); ++pit) {
            if (pits[pit] == 0 || (player == winner && pit != chosen))
                continue;
            TCounts next = pits;
            int nextPlayer = player;
            const bool again = PlainMove(next, nextPlayer, pit);
            const int ball = again ? (player == winner ? 1 : -1) : 0;
            least = std::min(least, ball + Least(next, nextPlayer, winner));
        }
        OnLine[key] = false;
        Taken[key] = least;
        return least;
    }

    int LastMoveOf(const TCounts& pits, int player, int value) const
    {
        int last = -1;
        for (int pit = FirstPit(player); pit <= LastPit(player); ++pit) {
            if (pits[pit] == 0)
                continue;
            TCounts next = pits;
            int nextPlayer = player;
            const bool again = PlainMove(next, nextPlayer, pit);
            if ((again ? 1 + Table.Value(next, nextPlayer) : -Table.Value(next, nextPlayer)) == value)
                last = pit;
        }
        return last;
    }
};

TEST(EndgameTableTest, ItsWinningMovesWinAgainstEveryAnswer)
{
    const TEndgameTable& table = SmallTable();
    TWinnerCheck check{table};
    int won = 0;
    for (int balls = 1; balls <= SmallTableBalls; ++balls) {
        TCounts pits = CountsOfRank(0, balls);
        do {
            const int value = table.Value(pits, 0);
            if (value <= 0)
                continue;
            ++won;
            ASSERT_GE(check.Least(pits, 0, 0), value) << KeyOf(pits, 0);
            ASSERT_FALSE(check.CameRound) << "a line of winning moves comes round, from " << KeyOf(pits, 0);
        } while (NextInLayer(pits));
    }
    EXPECT_GT(won, 100000);

    // A move that keeps the value need not win: here the last such move of each position lets
    // the opponent bring the game round again.
    TWinnerCheck last{table, true};
    const TCounts pits = {2, 0, 0, 2, 0, 0, 2, 0, 0, 1, 0, 2};
    ASSERT_EQ(table.Value(pits, 0), 1);
    EXPECT_LT(last.Least(pits, 0, 0), 1);
    EXPECT_TRUE(last.CameRound);
    TWinnerCheck winning{table};
    EXPECT_EQ(winning.Least(pits, 0, 0), 1);
    EXPECT_FALSE(winning.CameRound);
}

} // namespace
