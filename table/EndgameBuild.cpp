// The endgame table's build: retrograde analysis, layer by layer by the balls in the pits.
//
// The layers. A move that passes the turn leaves as many balls in the pits; a move whose last
// ball goes into the mover's store leaves one fewer, and the mover plays again. So the values of
// a layer of n balls follow from those of the layer of n - 1 and from each other, and the layers
// are built from 0 balls up. Within a layer, positions lead to one another round and round.
//
// A position p of n balls, seen by its mover (EndgameTable.h), has
//   - its exits: the moves into his store, worth 1 + v(q) with q in the layer below, and the
//     moves that pass the turn to an opponent whose row is then empty, worth 0: E(p), the best;
//   - its moves within the layer, each to a position f of the opponent, worth -v(f).
// v(p) is the best of these, a game that goes round for ever being worth 0 from where it does.
//
// By thresholds. For t = 1 .. n let W_t be the positions whose mover can make sure of at least t,
// L_t those whose mover cannot keep from losing at least t. Going round gains nothing, so for
// t >= 1 neither side reaches its threshold that way, and they are the least sets with
//     p in W_t  when  E(p) >= t, or some move within the layer leads to an f in L_t;
//     f in L_t  when  E(f) <= -t and every move within the layer leads into W_t.
// v(p) = t exactly when p is in W_t and not in W_t+1, v(p) = -t when in L_t and not in L_t+1, and
// 0 when in neither W_1 nor L_1. W_t+1 lies within W_t, so one pass from t = n down to 1 finds them
// all: at each t, the positions not decided yet with E = t join W_t (they are seeds), and those
// whose every move within the layer leads into W already join L_t when E <= -t; from every
// position that joins, the analysis goes back along the moves that lead to it (Predecessors):
// an undecided position with a move into L_t joins W_t; a position each of whose moves into W
// lowers a count of its moves not yet into W, and when the count reaches 0 and E <= -t, it joins
// L_t. The positions that never join are worth 0.
//
// The winning move. A position that joins W_t as a seed keeps its exit of value t; one that joins
// through an f of L_t keeps its move to f. An f of L_t joined after all the positions its moves
// lead to, and a position of W_t after the f its move leads to: along the kept moves and any
// answers, every position was decided before the one before it, so such a line never comes round
// and reaches an exit. Positions of a higher threshold, which an answer may lead to, were
// decided earlier still.
//
// Threads. The pass that finds each position's exits and counts its moves, and the search for
// the seeds, split the layer into ranges, one for each thread. Going back from the positions that
// join is done on this thread alone, in the order they joined, so that a table is the same byte
// for byte however many threads built it.
#include "EndgameCode.h"
#include "EndgameTable.h"
#include "RowSowing.h"

#include <algorithm>
#include <thread>

using namespace endgame;

namespace {

// A position not decided yet; no code has this value.
constexpr std::uint8_t Undecided = 0xff;
static_assert(CodeCount <= Undecided);
// No exit.
constexpr std::int8_t NoExit = INT8_MIN;

// The move of p of the turned counts: the position after it, seen by the player to move there.
// True when its last ball went into the store (the mover plays again).
bool PlayTurned(std::array<int, PitCount>& counts, int place)
{
    const TSown sown = SowCounts(counts, place, 0);
    if (sown.IntoStore)
        return true;
    counts = SeenByMover(counts, 1);
    return false;
}

bool OwnRowIsEmpty(const std::array<int, PitCount>& counts)
{
    return std::all_of(counts.begin(), counts.begin() + PitsPerRow, [](int count) { return count == 0; });
}

// Calls each(p, place) for every position p of the layer (seen by its mover) whose move from
// the place of its row passes the turn and leads to f (seen by its own mover): the moves undone.
//
// p's move sows k balls from the place s. Seen by p's mover, f's counts are r = f turned back.
// The move left r[s] = k / 12 (the laps) and gave each other pit the laps, and the r = k % 12
// pits after s one ball more (RowSowing.h); its last ball lay in pit (s + k) % 12, which is not
// the one after the store (pit 6), or it would have gone into the store. So p is r less those
// balls, with k in s, wherever that leaves no count below 0.
template <typename Each>
void Predecessors(const std::array<int, PitCount>& f, int balls, Each&& each)
{
    const std::array<int, PitCount> r = SeenByMover(f, 1);
    for (int s = 0; s < PitsPerRow; ++s) {
        if (r[s] == 0) {
            // Fewer than 12 balls: one each into s + 1 .. s + k.
            std::array<int, PitCount> p = r;
            for (int k = 1; k < PitCount && k <= balls; ++k) {
                const int pit = (s + k) % PitCount;
                if (p[pit] == 0)
                    break;
                --p[pit];
                if (pit != LastBallPit[0]) {
                    p[s] = k;
                    each(p, s);
                    p[s] = 0;
                }
            }
            continue;
        }
        // 12 balls or more: r[s] laps, k = 12 r[s] + rest.
        const int laps = r[s];
        for (int rest = 0; rest < PitCount && laps * PitCount + rest <= balls; ++rest) {
            if ((s + rest) % PitCount == LastBallPit[0])
                continue;
            std::array<int, PitCount> p = r;
            bool possible = true;
            for (int i = 1; i < PitCount && possible; ++i) {
                const int pit = (s + i) % PitCount;
                p[pit] -= laps + (i <= rest ? 1 : 0);
                possible = p[pit] >= 0;
            }
            if (!possible)
                continue;
            p[s] = laps * PitCount + rest;
            each(p, s);
        }
    }
}

// Runs work(range, begin, end) over 0 .. count split into one range for each thread, on this
// thread and threads - 1 more, and waits for them all.
template <typename Work>
void InRanges(int threads, std::uint64_t count, Work&& work)
{
    const std::uint64_t share = (count + threads - 1) / threads;
    std::vector<std::jthread> helpers;
    for (int i = 1; i < threads; ++i) {
        const std::uint64_t begin = std::min(count, i * share);
        const std::uint64_t end = std::min(count, begin + share);
        if (begin < end)
            helpers.emplace_back([&work, i, begin, end] { work(i, begin, end); });
    }
    work(0, 0, std::min(count, share));
}

// One layer under way.
class TLayer {
public:
    TLayer(int balls, std::uint8_t* codes, const std::uint8_t* below, const TEndgameBuild& build)
        : Balls(balls), Size(PositionsOfLayer(balls)), Codes(codes), Below(below), Build(build),
          Moves(Size), Exit(Size)
    {
    }

    // Decides every position of the layer; false when cancelled.
    bool Run()
    {
        InRanges(Build.Threads, Size, [this](int, std::uint64_t begin, std::uint64_t end) { FindExits(begin, end); });
        for (int t = Balls; t >= 1; --t) {
            if (Cancelled())
                return false;
            std::vector<std::vector<std::uint32_t>> seeds(Build.Threads);
            InRanges(Build.Threads, Size, [this, t, &seeds](int range, std::uint64_t begin, std::uint64_t end) {
                FindSeeds(t, begin, end, seeds[range]);
            });
            for (const std::vector<std::uint32_t>& found : seeds)
                Joined.insert(Joined.end(), found.begin(), found.end());
            if (!GoBack(t))
                return false;
        }
        std::replace(Codes, Codes + Size, Undecided, LossCode(0));
        return true;
    }

private:
    // Moves[p]: its moves within the layer not yet known to lead into W (bits 0 .. 2) and the
    // place of its best exit (bits 3 .. 5).
    static constexpr int CountBits = 3;
    static constexpr std::uint8_t CountMask = (1 << CountBits) - 1;

    bool Cancelled() const { return Build.Cancel && Build.Cancel->load(std::memory_order_relaxed); }

    void FindExits(std::uint64_t begin, std::uint64_t end)
    {
        std::array<int, PitCount> counts = CountsOfRank(begin, Balls);
        for (std::uint64_t p = begin; p < end; ++p, NextInLayer(counts)) {
            if (p % CancelCheckInterval == 0 && Cancelled())
                return;  // Run sees it too
            Codes[p] = Undecided;
            if (OwnRowIsEmpty(counts)) {
                Codes[p] = LossCode(0);  // the game is over
                continue;
            }
            int exit = NoExit;
            int exitPlace = 0;
            int within = 0;
            for (int place = 0; place < PitsPerRow; ++place) {
                if (counts[place] == 0)
                    continue;
                std::array<int, PitCount> next = counts;
                int value;
                if (PlayTurned(next, place))
                    value = 1 + CodeMeaning.Value[Below[RankInLayer(next)]];
                else if (OwnRowIsEmpty(next))
                    value = 0;
                else {
                    ++within;
                    continue;
                }
                if (value > exit) {
                    exit = value;
                    exitPlace = place;
                }
            }
            Exit[p] = static_cast<std::int8_t>(exit);
            Moves[p] = static_cast<std::uint8_t>(within | exitPlace << CountBits);
        }
    }

    void FindSeeds(int t, std::uint64_t begin, std::uint64_t end, std::vector<std::uint32_t>& seeds)
    {
        for (std::uint64_t p = begin; p < end; ++p) {
            if (Codes[p] != Undecided)
                continue;
            if (Exit[p] == t)
                Codes[p] = WinCode(t, Moves[p] >> CountBits);
            else if ((Moves[p] & CountMask) == 0 && Exit[p] <= -t)
                Codes[p] = LossCode(t);
            else
                continue;
            seeds.push_back(static_cast<std::uint32_t>(p));
        }
    }

    // Goes back from the positions that joined at threshold t until no more join.
    bool GoBack(int t)
    {
        std::uint64_t steps = 0;
        while (!Joined.empty()) {
            if (++steps % CancelCheckInterval == 0 && Cancelled())
                return false;
            const std::uint32_t f = Joined.back();
            Joined.pop_back();
            const bool won = Codes[f] >= FirstWinCode;
            Predecessors(CountsOfRank(f, Balls), Balls, [&](const std::array<int, PitCount>& p, int place) {
                const std::uint32_t q = RankInLayer(p);
                if (won) {
                    if (--Moves[q] & CountMask || Codes[q] != Undecided || Exit[q] > -t)
                        return;
                    Codes[q] = LossCode(t);
                } else {
                    if (Codes[q] != Undecided)
                        return;
                    Codes[q] = WinCode(t, place);
                }
                Joined.push_back(q);
            });
        }
        return true;
    }

    static constexpr std::uint64_t CancelCheckInterval = 1 << 14;

    const int Balls;
    const std::uint64_t Size;
    std::uint8_t* const Codes;
    const std::uint8_t* const Below;
    const TEndgameBuild& Build;
    std::vector<std::uint8_t> Moves;
    std::vector<std::int8_t> Exit;
    std::vector<std::uint32_t> Joined;  // decided, not yet gone back from
};

} // namespace

std::optional<TEndgameTable> TEndgameTable::Build(const TEndgameBuild& build)
{
    if (build.Balls < 0 || build.Balls > MaxEndgameBalls || build.Threads < 1)
        return std::nullopt;
    std::vector<std::uint8_t> codes(PositionsUpTo(build.Balls));
    codes[0] = LossCode(0);  // no ball: the game is over
    for (int n = 1; n <= build.Balls; ++n) {
        TLayer layer(n, codes.data() + PositionsBelow(n), codes.data() + PositionsBelow(n - 1), build);
        if (!layer.Run())
            return std::nullopt;
    }
    return TEndgameTable(build.Balls, std::move(codes));
}
