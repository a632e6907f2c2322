// One animation tick of a busy board: twelve pits of 74 x 100 with six moving balls each.
// Every 19 ticks (one drop's animation) the balls are dropped anew, outside the timing, so
// that they keep moving and colliding instead of being measured at rest: the figure is the
// mean over a drop's animation, in which crowded pits soon use up their sub-steps and stop.
// With an argument of 1 they are dropped anew before every tick: the first tick after a drop,
// all 72 balls moving, the dearest tick there is.
#include "MessageLog.h"
#include "Table.h"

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

} // namespace

BENCHMARK(BM_SimulateStep_LoggingOff)->Arg(19)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SimulateStep_BallMessagesOn)->Arg(19)->Arg(1)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
