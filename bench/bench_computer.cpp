// One decision of the computer (the search and the choice, without playing the moves) at each
// degree of the settings dialog and at the highest degree the search allows, from the three
// openings and from a fixed set of mid-game positions. Reports the positions searched per
// decision and the time per position.
#include "BenchPositions.h"
#include "Position.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

const TStart Starts[] = {
    {"opening 4", Opening(4)}, {"opening 5", Opening(5)}, {"opening 6", Opening(6)},
    MidGameA, MidGameB, MidGameC, MidGameD, MidGameE,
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
