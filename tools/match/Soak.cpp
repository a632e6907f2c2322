/*
 * Plays the computer against itself, game after game, until the time is up or a game fails. Soak
 * looks at the clock only between games, so the last one runs on past the end. PlayGame hands each
 * turn to TPlay, rolls the balls tick by tick and compares BallCount with the starting count after
 * each move. Both work on one TSoakResult, where a failed game leaves its text and is not counted
 * in Games.
 */
#include "Soak.h"

#include "Play.h"
#include "Table.h"

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

int BallCount(const TMirvelTable& board)
{
    int count = 0;
    for (const TField& pit : board.Pits)
        count += pit.Count();
    for (const TField& store : board.Stores)
        count += store.Count();
    return count;
}

// One game; false, with the failure told, when the count of balls changed.
bool PlayGame(int game, std::uint64_t seed, int moveLimit, TSoakResult& result)
{
    // Game 32 has degrees 2 and 1 (32 / 5 is 6) and 5 balls per pit; the combinations repeat after
    // 75 games.
    const int degrees[2] = {game % 5, game / 5 % 5};
    const int pieces = game / 25 % 3 + 4;
    SeedRandom(seed + game);
    TMirvelTable board;
    TGameHistory history;
    TGivenSettings settings;
    board.NewGame(pieces);
    const int balls = PitCount * pieces;
    int moves = 0;
    const auto counted = [&] {
        if (BallCount(board) == balls)
            return true;
        result.Failure = "game " + std::to_string(game) + " (strengths " + std::to_string(degrees[0]) + " and " +
                         std::to_string(degrees[1]) + ", " + std::to_string(pieces) + " balls per pit): " +
                         std::to_string(BallCount(board)) + " balls instead of " + std::to_string(balls) +
                         " after move " + std::to_string(moves);
        return false;
    };

    // Each turn as the window plays it: the computer of the side to move takes its turns, and
    // before each move it plays (its pause) the move before has ended.
    TPlay play(board);
    while (!board.IsGameOver() && moves < moveLimit) {
        settings.Values.ComputerPlayerIndex = board.PlayerToMove;
        settings.Values.ComputerPlayerDegree = degrees[board.PlayerToMove];
        play.Start(PlayComputerTurns(board, history, settings));
        bool played = false;
        while (play.Running()) {
            if (play.Waiting().Kind == TWait::TKind::Ball) {
                while (play.Tick() == TPlay::TTick::Rolling) {
                }
                continue;
            }
            // The first pause comes before any move, so there is nothing to count yet.
            if (played) {
                ++moves;
                if (!counted())
                    return false;
            }
            played = true;
            play.EndPause();
        }
        // Without this a turn that plays nothing would leave the loop running for ever.
        if (!played) {
            result.Failure = "game " + std::to_string(game) + ": the computer played nothing after move " + std::to_string(moves);
            return false;
        }
        // No pause follows the turn's last move, so it is counted here.
        ++moves;
        if (!counted())
            return false;
    }
    ++result.Games;
    result.Moves += moves;
    if (!board.IsGameOver())
        ++result.Unfinished;
    return true;
}

} // namespace

TSoakResult Soak(double seconds, std::uint64_t seed, int moveLimit)
{
    TSoakResult result;
    const Clock::time_point end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    for (int game = 0; Clock::now() < end; ++game)
        if (!PlayGame(game, seed, moveLimit, result))
            break;
    return result;
}
