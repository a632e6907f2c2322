// One decision of the computer (the search and the choice, without playing the moves) at each
// degree of the settings dialog and at the highest degree the search allows, from the three
// openings and from a fixed set of mid-game positions. Reports the positions searched per
// decision and the time per position.
#include "Position.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

struct TStart {
    const char* Name;
    TPosition Position;
};

TPosition Opening(int pieces)
{
    TPosition position;
    position.Pits.fill(pieces);
    return position;
}

TPosition MidGame(std::array<int, 12> pits, std::array<int, 2> stores, int player)
{
    TPosition position;
    position.Pits = pits;
    position.Stores = stores;
    position.PlayerToMove = player;
    return position;
}

// The mid-game positions come from games of random moves: after 10 and 25 moves with 6 balls
// per pit, 18 with 5, 30 with 4 and 45 with 6.
const TStart Starts[] = {
    {"opening 4", Opening(4)},
    {"opening 5", Opening(5)},
    {"opening 6", Opening(6)},
    {"mid-game A", MidGame({3, 12, 1, 6, 2, 13, 2, 7, 13, 10, 0, 3}, {0, 0}, 0)},
    {"mid-game B", MidGame({2, 0, 8, 10, 4, 12, 8, 1, 18, 2, 4, 1}, {2, 0}, 1)},
    {"mid-game C", MidGame({2, 3, 10, 15, 1, 15, 0, 0, 2, 5, 2, 3}, {2, 0}, 0)},
    {"mid-game D", MidGame({2, 0, 0, 5, 3, 2, 3, 9, 1, 0, 11, 8}, {1, 3}, 0)},
    {"mid-game E", MidGame({9, 0, 11, 1, 8, 14, 0, 3, 3, 2, 9, 10}, {1, 1}, 1)},
};

void Decision(benchmark::State& state, const TPosition& start, int degree)
{
    SeedRandom(1);
    std::int64_t positions = 0;
    for (auto _ : state) {
        TSearch search = TSearch::For(start.PlayerToMove, degree);
        std::optional<TPosition> line = ChooseLine(start, search);
        benchmark::DoNotOptimize(line);
        positions = search.Positions;
    }
    // The tree searched does not depend on the random draws: every decision searches as many.
    state.counters["positions"] = static_cast<double>(positions);
    state.counters["time/position"] = benchmark::Counter(static_cast<double>(positions),
                                                         benchmark::Counter::kIsIterationInvariantRate |
                                                             benchmark::Counter::kInvert);
}

} // namespace

int main(int argc, char** argv)
{
    // The degrees of the settings dialog, and the highest one the search allows.
    for (int degree : {0, 1, 2, 3, 4, MaxComputerPlayerDegree})
        for (const TStart& start : Starts)
            benchmark::RegisterBenchmark(("Decision/degree " + std::to_string(degree) + "/" + start.Name).c_str(),
                                         Decision, start.Position, degree)
                ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
