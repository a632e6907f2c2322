// The history of the play: taking a position as a human's move begins, laying one back on the
// board (an undo or a redo), the memory a whole game's history holds, the memory of a position
// at 100 balls a pit, and the memory of a thousand new games in a row, which the bound keeps
// flat.
#include "Play.h"

#include <benchmark/benchmark.h>

namespace {

// A board and the history of what was played on it.
struct TPlayedGame {
    TMirvelTable Board;
    TGameHistory History;
};

// A game of 6 balls per pit between two humans who choose among their non-empty pits at
// random, played at once: every move is a human's, so the history keeps a position for each.
const TPlayedGame& WholeGame()
{
    static TPlayedGame game;
    static bool played = false;
    if (!played) {
        SeedRandom(3);
        TGivenSettings humans;
        humans.Values.ComputerPlayerIndex = -1;
        TMirvelTable& board = game.Board;
        board.NewGame(6);
        while (!board.IsGameOver()) {
            const int first = FirstPit(board.PlayerToMove);
            int pit = first + RandomBelow(PitsPerRow);
            while (board.Pits[pit].Count() == 0)
                pit = first + (pit - first + 1) % PitsPerRow;
            RunToEnd(PlayHumanMove(board, game.History, humans, pit));
        }
        played = true;
    }
    return game;
}

void TakePosition(benchmark::State& state)
{
    const TMirvelTable& board = WholeGame().Board;
    TGameHistory history;
    for (auto _ : state) {
        history.HumanPlays(board, FirstPit(board.PlayerToMove));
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
    TPlayedGame game = WholeGame();
    game.History.Undo(game.Board);
    for (auto _ : state) {
        game.History.Redo(game.Board);
        game.History.Undo(game.Board);
    }
    state.SetItemsProcessed(2 * state.iterations());
}
BENCHMARK(LayPositionBack);

// Reports the whole game's history: its positions (one a move) and its bytes.
void WholeGameHistory(benchmark::State& state)
{
    const TGameHistory& history = WholeGame().History;
    std::size_t bytes = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(bytes = history.Bytes());
    state.counters["positions"] = static_cast<double>(history.Positions.size());
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["bytes/position"] = static_cast<double>(bytes) / static_cast<double>(history.Positions.size());
}
BENCHMARK(WholeGameHistory);

// The memory of one kept position (with its step) at the most balls a new game puts in a pit:
// what decides whether the bound needs a limit in bytes beside its count of positions.
void PositionOfHundredBallsAPit(benchmark::State& state)
{
    TMirvelTable board;
    board.NewGame(MaxPiecesPerPit);
    TGameHistory history;
    for (auto _ : state) {
        state.PauseTiming();
        history.Clear();
        state.ResumeTiming();
        history.HumanPlays(board, 0);
        benchmark::DoNotOptimize(history.Positions.back());
    }
    const TGameHistory empty;
    const double bytes = static_cast<double>(history.Bytes() - empty.Bytes());
    state.counters["bytes/position"] = bytes;
    state.counters["bytes of 5000"] = 5000 * bytes;
}
BENCHMARK(PositionOfHundredBallsAPit);

// A thousand new games after a history that is full already: each keeps the game it replaces
// and the bound drops the oldest, so the memory after them is the memory before. Reported as
// bytes before and after, and their ratio.
void ThousandNewGames(benchmark::State& state)
{
    TMirvelTable board;
    TGameHistory history;
    board.NewGame(6);
    while (history.Positions.size() < MaxKeptPositions)
        history.NewGame(board, 6);
    const double full = static_cast<double>(history.Bytes());
    for (auto _ : state) {
        for (int game = 0; game < 1000; ++game)
            history.NewGame(board, 6);
    }
    const double after = static_cast<double>(history.Bytes());
    state.counters["bytes full"] = full;
    state.counters["bytes after"] = after;
    state.counters["after/full"] = after / full;
    state.counters["positions"] = static_cast<double>(history.Positions.size());
    state.SetItemsProcessed(1000 * state.iterations());
}
BENCHMARK(ThousandNewGames)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
