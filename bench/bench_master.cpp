// The master search: positions searched per second, from the openings and the mid-game
// positions of bench_computer, with a budget of positions (so that every run searches the
// same tree), and the depth it reaches in the 50 ms of a decision.
#include "BenchPositions.h"
#include "Master.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

const TStart Starts[] = {
    {"opening 4", Opening(4)}, {"opening 6", Opening(6)}, MidGameA, MidGameB, MidGameD,
};

// One decision of a million positions, each with the table as a fresh game leaves it.
void Nodes(benchmark::State& state, const TPosition& start)
{
    TMaster master;
    TMasterLimits limits;
    limits.Time = {};
    limits.Nodes = 1000000;
    TMasterResult result;
    for (auto _ : state) {
        state.PauseTiming();
        master.Clear();
        state.ResumeTiming();
        result = master.Search(start, limits);
        benchmark::DoNotOptimize(result);
    }
    state.counters["depth"] = result.Depth;
    state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(result.Nodes), benchmark::Counter::kIsIterationInvariantRate);
}

// A decision of the default 50 ms: the depth it finishes.
void Decision(benchmark::State& state, const TPosition& start)
{
    TMaster master;
    TMasterResult result;
    double depth = 0;
    for (auto _ : state) {
        state.PauseTiming();
        master.Clear();
        state.ResumeTiming();
        result = master.Search(start, TMasterLimits{});
        depth += result.Depth;
    }
    state.counters["depth"] = benchmark::Counter(depth, benchmark::Counter::kAvgIterations);
    state.counters["nodes"] = static_cast<double>(result.Nodes);
}

} // namespace

int main(int argc, char** argv)
{
    for (const TStart& start : Starts) {
        benchmark::RegisterBenchmark((std::string("Master/1M positions/") + start.Name).c_str(), Nodes, start.Position)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("Master/50 ms/") + start.Name).c_str(), Decision, start.Position)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(20);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
