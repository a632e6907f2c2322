// The analysis of a game ("Elemzés"): every position of a 100-move game rated as the analysis'
// worker rates them (AnalysePosition, one master for the game, in the order of the moves), at
// the 200 ms a position of the game (the wall-clock time a game takes to be analysed, and the
// depth it reaches), and at a budget of positions (the same work on every run). The game is
// the master's against itself at 50,000 positions a move, from 6 balls a pit (its first 100
// moves) and from 4 (the whole game, 106 moves, its last third in the endgame table, which is
// built once before it is timed).
#include "EndgameTable.h"
#include "MoveRating.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The positions a move was chosen in, up to that many moves, of the master's game against
// itself from that many balls a pit.
std::vector<TPosition> MastersGame(int pieces, int moves)
{
    TMaster master;
    TMasterLimits limits;
    limits.Time = {};
    limits.Nodes = 50000;
    std::vector<TPosition> positions;
    TPosition position;
    position.Pits.fill(pieces);
    while (!position.IsGameOver() && static_cast<int>(positions.size()) < moves) {
        positions.push_back(position);
        position.SilentMove(master.Search(position, limits).Pit);
        position.MoveCount = 0;
    }
    return positions;
}

const TEndgameTable& Table()
{
    static const std::unique_ptr<const TEndgameTable> table =
        std::make_unique<const TEndgameTable>(*TEndgameTable::Build({KeptEndgameBalls, 2, nullptr}));
    return *table;
}

void Analyse(benchmark::State& state, const std::vector<TPosition>& game, TMasterLimits limits)
{
    double depth = 0;
    double exact = 0;
    for (auto _ : state) {
        TMaster master;
        depth = exact = 0;
        for (const TPosition& position : game) {
            const TRatedMoves rated = AnalysePosition(master, position, limits);
            depth += rated.Depth;
            exact += rated.Exact;
            benchmark::DoNotOptimize(rated.Moves.data());
        }
    }
    const double positions = static_cast<double>(game.size());
    state.counters["positions"] = positions;
    state.counters["mean depth"] = depth / positions;
    state.counters["exact"] = exact;
    state.counters["s/position"] = benchmark::Counter(positions, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<TPosition> six = MastersGame(6, 100);
    const std::vector<TPosition> four = MastersGame(4, 1000);
    TMasterLimits timed;
    timed.Time = AnalysisTime;
    TMasterLimits counted;
    counted.Time = {};
    counted.Nodes = 1000000;
    TMasterLimits withTable = timed;
    withTable.Endgame = &Table();

    benchmark::RegisterBenchmark("Analysis/6 a pit, 100 moves/200 ms", Analyse, six, timed)
        ->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);
    benchmark::RegisterBenchmark("Analysis/6 a pit, 100 moves/1M positions", Analyse, six, counted)
        ->Unit(benchmark::kSecond)->Iterations(1);
    benchmark::RegisterBenchmark(("Analysis/4 a pit, " + std::to_string(four.size()) + " moves/200 ms, endgame table").c_str(),
                                 Analyse, four, withTable)
        ->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
