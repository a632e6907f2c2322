// One animation tick of a busy board: twelve pits of 74 x 100 with six moving balls each.
// Every 19 ticks (one drop's animation) the balls are dropped anew, outside the timing, so
// that they keep moving and colliding instead of being measured at rest: the figure is the
// mean over a drop's animation, in which crowded pits soon use up their sub-steps and stop.
// With an argument of 1 they are dropped anew before every tick: the first tick after a drop,
// all 72 balls moving, the dearest tick there is.
//
// BM_BallNumbers: the numbers of the "Ball" messages alone, one at a time, in their three
// formats: a coordinate or a speed with three decimals, a direction in whole degrees, a time
// in the general format.
#include "MessageLog.h"
#include "NumberFormat.h"
#include "Table.h"

#include <array>
#include <cmath>
#include <cstdint>

#include <benchmark/benchmark.h>

namespace {

constexpr int BallsPerPit = 6;

// "Ball" switched on; every message is composed and then thrown away.
struct DiscardingLog : TMessageLog {
    bool DebugFlagOn(const std::string& category) override { return category == "Ball"; }
    void DebugLog(const std::string& text, const std::string&) override { benchmark::DoNotOptimize(text.data()); }
    std::string DecimalSeparator() const override { return "."; }
};

// Every pit emptied and given its balls again: random free spots, random speeds and
// directions, simulation switched back on.
void DropAll(TMirvelTable& board)
{
    for (TField& pit : board.Pits) {
        const TField kept = pit;
        pit.Clear();
        for (const TBall& ball : kept.Balls)
            pit.AddBall(ball);
    }
}

TMirvelTable BusyBoard()
{
    TMirvelTable board;
    for (TField& pit : board.Pits) {
        pit.Width = 74;
        pit.Height = 100;
        for (int i = 0; i < BallsPerPit; ++i)
            pit.AddNewBall();
    }
    return board;
}

// state.range(0): the ticks between two drops; the board's message log, or none.
void RunTicks(benchmark::State& state, TMessageLog* log)
{
    const int ticksPerDrop = static_cast<int>(state.range(0));
    SeedRandom(2024);
    TMirvelTable board = BusyBoard();
    board.Log = log;
    int tick = 0;
    for (auto _ : state) {
        if (tick == ticksPerDrop) {
            state.PauseTiming();
            DropAll(board);
            tick = 0;
            state.ResumeTiming();
        }
        board.SimulateStep(1);
        ++tick;
        benchmark::ClobberMemory();
    }
}

void BM_SimulateStep_LoggingOff(benchmark::State& state)
{
    RunTicks(state, nullptr);
}

void BM_SimulateStep_BallMessagesOn(benchmark::State& state)
{
    DiscardingLog log;
    RunTicks(state, &log);
}

// Values as a pit's balls give them: coordinates within +-40, speeds up to 5, directions
// within +-360 degrees, times from 1e-6 to 1; drawn once, by a fixed generator.
struct TBallNumbers {
    std::array<float, 64> Places, Degrees, Times;

    TBallNumbers()
    {
        std::uint32_t state = 2024;
        auto unit = [&state] {  // 0 .. 1
            state = state * 1664525u + 1013904223u;
            return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
        };
        for (std::size_t i = 0; i < Places.size(); ++i) {
            Places[i] = i % 4 == 3 ? unit() * 5 : (unit() - 0.5f) * 80;
            Degrees[i] = (unit() - 0.5f) * 720;
            Times[i] = static_cast<float>(std::pow(10.0, -6 * unit()));
        }
    }
};

// state.range(0): 0 three decimals, 1 whole degrees, 2 the general format.
void BM_BallNumbers(benchmark::State& state)
{
    const TBallNumbers numbers;
    const int format = static_cast<int>(state.range(0));
    const auto& values = format == 0 ? numbers.Places : format == 1 ? numbers.Degrees : numbers.Times;
    std::size_t i = 0;
    for (auto _ : state) {
        const float value = values[i++ % values.size()];
        std::string text = format == 2 ? FormatGeneral(value, 5, 3, ".") : FormatFixed(value, 5, format == 0 ? 3 : 0, ".");
        benchmark::DoNotOptimize(text.data());
    }
}

} // namespace

BENCHMARK(BM_BallNumbers)->Arg(0)->Arg(1)->Arg(2);
BENCHMARK(BM_SimulateStep_LoggingOff)->Arg(19)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SimulateStep_BallMessagesOn)->Arg(19)->Arg(1)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
