// The history of a game: taking a position as a human's move begins, laying one back on the
// board (an undo or a redo), and the memory a whole game's history holds.
#include "Play.h"

#include <benchmark/benchmark.h>

namespace {

// A game of 6 balls per pit between two humans who choose among their non-empty pits at
// random, played at once: every move is a human's, so the history keeps a position for each.
// Its board keeps the game's history.
TMirvelTable& WholeGame()
{
    static TMirvelTable board;
    static bool played = false;
    if (!played) {
        SettingsStore = nullptr;
        SeedRandom(3);
        ComputerPlayerIndex = -1;
        InitialNumOfPieces = 6;
        board.NewGame();
        while (!board.IsGameOver()) {
            const int first = FirstPit(board.PlayerToMove);
            int pit = first + RandomBelow(PitsPerRow);
            while (board.Pits[pit].Count() == 0)
                pit = first + (pit - first + 1) % PitsPerRow;
            RunToEnd(PlayHumanMove(board, pit));
        }
        played = true;
    }
    return board;
}

void TakePosition(benchmark::State& state)
{
    const TMirvelTable& board = WholeGame();
    TGameHistory history;
    for (auto _ : state) {
        history.HumanMoves(board);
        benchmark::DoNotOptimize(history.Positions.back());
        if (history.Positions.size() == 1000) {
            state.PauseTiming();
            history.Clear();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(TakePosition);

// Undo and redo in turn, at the end of the game.
void LayPositionBack(benchmark::State& state)
{
    TMirvelTable board = WholeGame();
    board.History.Undo(board);
    for (auto _ : state) {
        board.History.Redo(board);
        board.History.Undo(board);
    }
    state.SetItemsProcessed(2 * state.iterations());
}
BENCHMARK(LayPositionBack);

// Reports the whole game's history: its positions (one per human move) and its bytes.
void WholeGameHistory(benchmark::State& state)
{
    const TMirvelTable& board = WholeGame();
    std::size_t bytes = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(bytes = board.History.Bytes());
    state.counters["positions"] = static_cast<double>(board.History.Positions.size());
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["bytes/position"] = static_cast<double>(bytes) / static_cast<double>(board.History.Positions.size());
}
BENCHMARK(WholeGameHistory);

} // namespace

BENCHMARK_MAIN();
