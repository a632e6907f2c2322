// The computer's search at degrees 0 to 6 against the plain form of its rules: full positions
// copied at every level, the sowing ball by ball, every rating drawn through RandomBelow. The
// fast search must choose the same lines and draw the same numbers in the same order.
#include "Fakes.h"

#include "Position.h"
#include "Sowing.h"

#include <vector>

namespace {

// Copied whole for each reply, so a branch can be played on without undoing anything. Moves
// travels with the copy and ends up as the line that led to it.
struct TPlainPosition {
    std::array<int, 12> Pits{};
    std::array<int, 2> Stores{};
    int PlayerToMove = 0;
    std::vector<int> Moves;

    // Only the row of the player to move counts; balls in the other row do not keep the game
    // going.
    bool IsGameOver() const
    {
        for (int i = FirstPit(PlayerToMove); i < FirstPit(PlayerToMove) + 6; ++i)
            if (Pits[i] > 0)
                return false;
        return true;
    }

    // Returns whether the turn passed. The pit is emptied before sowing, so a ball that comes
    // round to it is kept, and the player changes only after Sow is done, because the callback
    // credits the store of PlayerToMove.
    bool SilentMove(int pit)
    {
        Moves.push_back(pit);
        const int count = Pits[pit];
        Pits[pit] = 0;
        const bool passes = Sow(pit, count, PlayerToMove, [&](const TDrop& drop) {
            if (drop.IntoStore)
                ++Stores[PlayerToMove];
            else
                ++Pits[drop.Pit];
        });
        if (passes)
            PlayerToMove = 1 - PlayerToMove;
        return passes;
    }

    // The computer's gain since reference less its opponent's, times a random factor from 1 - 0.5
    // / (degree + 1) to 1 + 0.5 / (degree + 1). At degree 0 a lead of 4 rates between 2 and 6, at
    // degree 4 between 3.6 and 4.4. The number is drawn even for a lead of 0, since the count of
    // draws is compared too.
    double Rate(const TPlainPosition& reference, int computer, int degree) const
    {
        const int gain0 = Stores[0] - reference.Stores[0];
        const int gain1 = Stores[1] - reference.Stores[1];
        const int d = computer == 0 ? gain0 - gain1 : gain1 - gain0;
        const int r = RandomBelow(32768);
        const double f = 1 + (r / 32767.0 - 0.5) / (degree + 1);
        return d * f;
    }

    void Search(int pit, int depth, int computer, int degree)
    {
        // Depth counts passed turns, not moves: a move that earns another turn stays at the same
        // depth.
        if (SilentMove(pit))
            ++depth;
        // The length limit stops long chains of extra turns. At degree 2 it is 3.9, so the line
        // ends with its fourth move.
        if (depth > degree || IsGameOver() || Moves.size() > (degree + 1) * 1.3)
            return;
        const int first = FirstPit(PlayerToMove);
        std::vector<TPlainPosition> replies(6);
        // All replies are searched before the first is rated. Rating each one straight after its
        // search would hand the random numbers out in another order.
        for (int i = 0; i < 6; ++i) {
            if (Pits[first + i] > 0) {
                replies[i] = *this;
                replies[i].Search(first + i, depth, computer, degree);
            }
        }
        int best = -1;
        double bestValue = 0;
        for (int i = 0; i < 6; ++i) {
            if (Pits[first + i] == 0)
                continue;
            const double value = replies[i].Rate(*this, computer, degree);
            // The computer takes the highest rating, its opponent the lowest. The comparison is
            // strict, so the lower pit wins a tie, and the first filled pit is taken whatever its
            // value, since the starting 0 is no rating.
            const bool better = PlayerToMove == computer ? value > bestValue : value < bestValue;
            if (best < 0 || better) {
                best = i;
                bestValue = value;
            }
        }
        // The position becomes the end of the chosen line, which is what the caller then rates.
        if (best >= 0)
            *this = replies[best];
    }
};

// The top level: every first move searched, then all rated in pit order.
std::vector<int> PlainLine(const TPlainPosition& start, int degree)
{
    const int first = FirstPit(start.PlayerToMove);
    std::vector<TPlainPosition> lines(6);
    for (int i = 0; i < 6; ++i) {
        if (start.Pits[first + i] > 0) {
            lines[i] = start;
            lines[i].Search(first + i, 0, start.PlayerToMove, degree);
        }
    }
    int best = -1;
    double bestValue = 0;
    for (int i = 0; i < 6; ++i) {
        if (start.Pits[first + i] == 0)
            continue;
        // Rated against the start, so the gains of the whole line count, the first move's
        // included.
        const double value = lines[i].Rate(start, start.PlayerToMove, degree);
        if (best < 0 || value > bestValue) {
            best = i;
            bestValue = value;
        }
    }
    return best < 0 ? std::vector<int>{} : lines[best].Moves;
}

TEST_F(TableTest, TheSearchChoosesAndDrawsAsThePlainRulesDo)
{
    // Positions of random games with 4 to 6 balls a pit, some with pits of 12 and more balls.
    for (int game = 0; game < 120; ++game) {
        SeedRandom(7000 + game);
        TPlainPosition start;
        start.Pits.fill(4 + game % 3);
        if (game % 10 == 9)
            start.Pits[RandomBelow(12)] += 12 + RandomBelow(20);
        const int moves = RandomBelow(40);
        for (int move = 0; move < moves && !start.IsGameOver(); ++move) {
            const int first = FirstPit(start.PlayerToMove);
            int pit = first + RandomBelow(6);
            // Steps on to the next filled pit, from the row's last back to its first; it ends
            // because the game is not over.
            while (start.Pits[pit] == 0)
                pit = pit == first + 5 ? first : pit + 1;
            start.SilentMove(pit);
        }
        // The random opening must not count towards the length limit or appear in the line.
        start.Moves.clear();
        const int degree = game % 6 == 5 ? 5 : game % 5;

        TPosition position;
        position.Pits = start.Pits;
        position.Stores = start.Stores;
        position.PlayerToMove = start.PlayerToMove;
        const std::uint64_t seed = 900 + game;

        SeedRandom(seed);
        const std::vector<int> expected = PlainLine(start, degree);
        // One more draw shows where the generator has got to.
        const std::uint32_t nextExpected = RandomNumber();

        SeedRandom(seed);
        TSearch search = TSearch::For(position.PlayerToMove, degree);
        const std::optional<TPosition> line = ChooseLine(position, search);
        const std::uint32_t next = RandomNumber();

        SCOPED_TRACE("game " + std::to_string(game) + ", degree " + std::to_string(degree));
        // Only the first MoveCount entries belong to the line; no line at all becomes an empty
        // list, as in PlainLine.
        const std::vector<int> chosen =
            line ? std::vector<int>(line->Moves.begin(), line->Moves.begin() + line->MoveCount) : std::vector<int>{};
        ASSERT_EQ(chosen, expected);
        ASSERT_EQ(next, nextExpected);  // as many draws
    }
}

} // namespace
