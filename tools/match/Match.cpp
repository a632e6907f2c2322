#include "Match.h"

#include "Master.h"
#include "Play.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <memory>
#include <random>

namespace {

using Clock = std::chrono::steady_clock;

// The processor time this thread has taken, in seconds.
double ProcessorSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// Plays a flow at once, showing nothing and waiting for nothing. It notes when the computer
// first pauses in a turn, since that is where its decision ends and its moves begin, and
// counts the pauses: one before each move the computer plays.
struct MatchClock {
    Clock::time_point FirstPause{};  // when Pauses is not 0
    double FirstPauseProcessor = 0;  // ProcessorSeconds then
    int Pauses = 0;

    void operator()(const TWait& wait)
    {
        if (wait.Kind != TWait::TKind::Pause)
            return;
        if (Pauses == 0) {
            FirstPause = Clock::now();
            FirstPauseProcessor = ProcessorSeconds();
        }
        ++Pauses;
    }
};

// A uniformly random non-empty pit of the player to move; his row is not empty.
int RandomPit(const TMirvelTable& board)
{
    int pits[PitsPerRow];
    int count = 0;
    for (int pit = FirstPit(board.PlayerToMove); pit <= LastPit(board.PlayerToMove); ++pit)
        if (board.Pits[pit].Count() > 0)
            pits[count++] = pit;
    return pits[RandomBelow(count)];
}

// The opening of the game (Match.h): the moves drawn from a generator of the pair's seed, one of
// the mover's non-empty pits each, uniformly, played on the board. Returns the moves played.
int PlayOpening(TMirvelTable& board, const TMatchOptions& options, int game)
{
    std::mt19937_64 draw(options.Seed + static_cast<std::uint64_t>(game - game % 2));
    int move = 0;
    for (; move < options.Opening && !board.IsGameOver(); ++move) {
        int pits[PitsPerRow];
        int count = 0;
        for (int pit = FirstPit(board.PlayerToMove); pit <= LastPit(board.PlayerToMove); ++pit)
            if (board.Pits[pit].Count() > 0)
                pits[count++] = pit;
        RunToEnd(board.Move(pits[draw() % static_cast<std::uint64_t>(count)], false));
    }
    return move;
}

// The balls a pit of the game (Match.h).
int PiecesOfGame(const TMatchOptions& options, int game)
{
    const int counts = std::max(1, options.MostPieces - options.Pieces + 1);
    return options.Pieces + game / 2 % counts;
}

} // namespace

TMatchResult PlayMatch(const TPlayer& first, const TPlayer& second, const TMatchOptions& options)
{
    MatchClock host;
    const TPlayer* players[2] = {&first, &second};
    // Each master keeps its own table from decision to decision, as the window's would.
    std::unique_ptr<TMaster> masters[2];
    for (int who = 0; who < 2; ++who)
        if (players[who]->Master)
            masters[who] = std::make_unique<TMaster>();
    TMasterLimits limits[2];
    for (int who = 0; who < 2; ++who) {
        limits[who].Time = players[who]->MasterTime.count() > 0 ? players[who]->MasterTime : options.MasterTime;
        limits[who].Nodes = options.MasterNodes;
        limits[who].Endgame = options.Endgame;
    }

    TMatchResult result;
    for (int game = 0; game < options.Games; ++game) {
        SeedRandom(options.Seed + game);
        // The settings of each turn are those of the computer of the side to move.
        TGivenSettings settings;
        // seat[side]: which of the two players plays that side in this game.
        const int seat[2] = {game % 2, 1 - game % 2};
        TMirvelTable board;
        TGameHistory history;
        board.NewGame(PiecesOfGame(options, game));
        for (const std::unique_ptr<TMaster>& master : masters)
            if (master)
                master->Clear();
        int moves = PlayOpening(board, options, game);
        bool stuck = false;  // a master found no move in a game that goes on
        while (!board.IsGameOver() && moves < options.MoveLimit && !stuck) {
            const int side = board.PlayerToMove;
            const int who = seat[side];
            const TPlayer& player = *players[who];
            if (player.Random) {
                RunToEnd(board.Move(RandomPit(board), false));
                ++moves;
                continue;
            }
            if (player.Master) {
                const Clock::time_point start = Clock::now();
                const double startProcessor = ProcessorSeconds();
                const TMasterResult decision = masters[who]->Search(TPosition::Of(board), limits[who]);
                const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
                result.DecisionSeconds[who].push_back(seconds);
                result.DecisionProcessorSeconds[who].push_back(ProcessorSeconds() - startProcessor);
                if (decision.Endgame) {
                    ++result.EndgameDecisions[who];
                } else {
                    result.Depths[who].push_back(decision.Depth);
                    result.Plies[who].push_back(decision.Plies);
                    result.SearchedSeconds[who].push_back(seconds);
                }
                stuck = decision.Line.empty();
                for (const int pit : decision.Line) {
                    RunToEnd(board.Move(pit, true));
                    ++moves;
                }
                continue;
            }
            settings.Values.ComputerPlayerIndex = side;
            settings.Values.ComputerPlayerDegree = player.Degree;
            host.Pauses = 0;
            const Clock::time_point start = Clock::now();
            const double startProcessor = ProcessorSeconds();
            RunToEnd(ComputerTurn(board, history, settings), std::ref(host));
            const Clock::time_point end = host.Pauses > 0 ? host.FirstPause : Clock::now();
            const double endProcessor = host.Pauses > 0 ? host.FirstPauseProcessor : ProcessorSeconds();
            result.DecisionSeconds[who].push_back(std::chrono::duration<double>(end - start).count());
            result.DecisionProcessorSeconds[who].push_back(endProcessor - startProcessor);
            moves += host.Pauses;
        }

        if (!board.IsGameOver() || moves > options.MoveLimit) {
            ++result.Unfinished;
            continue;
        }
        result.FinishedMoves += moves;
        const int firstSide = seat[0] == 0 ? 0 : 1;
        const int own = board.Stores[firstSide].Count();
        const int other = board.Stores[1 - firstSide].Count();
        if (own > other)
            ++result.Wins;
        else if (own < other)
            ++result.Losses;
        else
            ++result.Draws;
    }
    return result;
}
