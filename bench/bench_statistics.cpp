// What counting a finished game costs the window's thread: the statistics' file at its bound
// (MaxCountedGames games one by one, every opponent summed beside them) read again under its
// lock, the game counted in, and the file written back through the checked writer (with its
// sync to the disk); the window's read of it; the rows summed for the table; and the game's
// identity found in the longest history (5000 positions, the game on the board 200 of them).
// Needs Qt: built with the shell (`make bench-files`, in Release).
#include "GameIdentity.h"
#include "Play.h"
#include "StatisticsFile.h"
#include "StatisticsText.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fstream>

namespace {

// The statistics at their bound: games against every opponent in turn, each opponent's
// earlier games summed.
TStatistics Full()
{
    TStatistics statistics;
    for (TOpponentRecord& earlier : statistics.Earlier)
        earlier = {120, 10, 70, 48, 7000, 9, 2};
    for (std::uint64_t id = 1; id <= MaxCountedGames; ++id)
        statistics.Count({id * 0x9e3779b97f4a7c15ULL, static_cast<TOpponent>(id % OpponentCount),
                          static_cast<TOutcome>(id % 3), static_cast<int>(20 + id % 30)});
    return statistics;
}

QTemporaryDir& Folder()
{
    static QTemporaryDir folder;
    return folder;
}

// The file written afresh with the statistics at their bound.
QString FullFile()
{
    const QString file = Folder().filePath("statistics.txt");
    std::ofstream(file.toStdString(), std::ios::binary | std::ios::trunc) << StatisticsText(Full());
    return file;
}

void CountGame(benchmark::State& state)
{
    TStatisticsFile file(FullFile());
    std::uint64_t id = 1;
    for (auto _ : state)
        file.Count({id++, TOpponent::Degree2, TOutcome::Win, 40});
    state.counters["bytes"] = double(StatisticsText(file.Read()).size());
}

void ReadFile(benchmark::State& state)
{
    TStatisticsFile file(FullFile());
    for (auto _ : state)
        benchmark::DoNotOptimize(file.Read());
}

void SumRows(benchmark::State& state)
{
    const TStatistics statistics = Full();
    for (auto _ : state)
        benchmark::DoNotOptimize(statistics.Rows());
}

// Two humans choose the first pit of theirs that holds balls, game after game, until the
// history holds its most positions; the last game, of 100 balls a pit, 200 of them.
void FindIdentity(benchmark::State& state)
{
    constexpr std::size_t LastGame = 200;
    SeedRandom(33);
    TMirvelTable board;
    TGameHistory history;
    TGivenSettings humans;
    humans.Values.ComputerPlayerIndex = -1;
    const auto play = [&] {
        int pit = FirstPit(board.PlayerToMove);
        while (!board.IsPlayable(pit))
            ++pit;
        RunToEnd(PlayHumanMove(board, history, humans, pit));
    };
    board.NewGame(6);
    // Room left for the new game's position and the board's own: nothing is dropped.
    while (history.Positions.size() + LastGame + 2 < MaxKeptPositions) {
        if (board.IsGameOver())
            history.NewGame(board, 6);
        play();
    }
    history.NewGame(board, MaxPiecesPerPit);
    const std::size_t start = history.Positions.size();
    while (history.Positions.size() - start < LastGame)
        play();
    if (history.Dropped > 0)
        state.SkipWithError("the history dropped positions");
    for (auto _ : state)
        benchmark::DoNotOptimize(GameIdentity(history));
    state.counters["positions"] = double(history.Positions.size());
    state.counters["game"] = double(history.Positions.size() - start);
}

} // namespace

BENCHMARK(CountGame)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadFile)->Unit(benchmark::kMillisecond);
BENCHMARK(SumRows)->Unit(benchmark::kMicrosecond);
BENCHMARK(FindIdentity)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
