// The endgame table: its build by the most balls it holds, on one thread and on two, with its
// size; and reading the game's table (KeptEndgameBalls) from its file, as a later start does.
#include "EndgameFile.h"
#include "EndgameTable.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

void Build(benchmark::State& state)
{
    const int balls = static_cast<int>(state.range(0));
    const int threads = static_cast<int>(state.range(1));
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::optional<TEndgameTable> table = TEndgameTable::Build({balls, threads, nullptr});
        bytes = table->Codes().size();
        benchmark::DoNotOptimize(table->Codes().data());
    }
    state.counters["positions"] = static_cast<double>(bytes);
    state.counters["MiB"] = static_cast<double>(bytes) / (1 << 20);
}

// The game's table read from its file in a folder of the benchmark's own, which the page
// cache holds after the first read: the time a later start takes.
void Read(benchmark::State& state)
{
    char folder[] = "/tmp/mirvel-bench-endgame-XXXXXX";
    if (!::mkdtemp(folder)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string file = std::string(folder) + "/endgame.table";
    const std::optional<TEndgameTable> built = TEndgameTable::Build({KeptEndgameBalls, 2, nullptr});
    if (WriteEndgameFile(file, *built)) {
        state.SkipWithError("the table cannot be written");
        std::filesystem::remove_all(folder);
        return;
    }
    for (auto _ : state) {
        const TEndgameFileRead read = ReadEndgameFile(file, KeptEndgameBalls);
        if (!read.Table)
            state.SkipWithError("the table cannot be read again");
        benchmark::DoNotOptimize(read.Table->Codes().data());
    }
    state.counters["MiB"] = static_cast<double>(built->Codes().size()) / (1 << 20);
    std::filesystem::remove_all(folder);
}

} // namespace

// Up to 14 balls each build is timed again and again; the larger ones, seconds each, once.
BENCHMARK(Build)->ArgNames({"balls", "threads"})->ArgsProduct({{8, 10, 12, 14}, {1, 2}})->Unit(benchmark::kMillisecond);
BENCHMARK(Build)->ArgNames({"balls", "threads"})->ArgsProduct({{16, 17}, {1, 2}})->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(Read)->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
