// How a player does: every finished game counted against the kind of opponent it was played
// against, from the side of the human (the first player's when two humans play), as wins,
// draws and losses, the best and the mean of his store, and his longest run of wins.
//
// The games are kept one by one, the latest MaxCountedGames of them, so that a game taken back
// by undo and finished again replaces its own count, at its place, with its last result (a
// game is known by its identity, GameIdentity.h). The older ones are summed by opponent in
// Earlier, which the rows go on from: a run of wins that was going on when they were summed
// goes on in the games after them.
#pragma once

#include "Settings.h"
#include "Table.h"

#include <array>
#include <cstdint>
#include <vector>

// The opponents a game is counted against: another human, the computer at each degree a
// settings file may give it (0 to 4 as the options dialog offers them, 5 and 6 from a file
// edited by hand), the master, and the other side of a network game.
enum class TOpponent { Human, Degree0, Degree1, Degree2, Degree3, Degree4, Degree5, Degree6, Master, Network };
constexpr int OpponentCount = 10;

// The opponent of the computer's degree, as the search plays it.
constexpr TOpponent DegreeOpponent(int degree)
{
    return static_cast<TOpponent>(static_cast<int>(TOpponent::Degree0) + ComputerPlayerDegreeRange.Played(degree));
}

enum class TOutcome { Win, Draw, Loss };

// A finished game as it is counted.
struct TCountedGame {
    std::uint64_t Id = 0;  // the game's identity: a game counted again replaces its count
    TOpponent Opponent = TOpponent::Human;
    TOutcome Outcome = TOutcome::Draw;
    int Store = 0;  // the balls in the store of the player counted

    bool operator==(const TCountedGame&) const = default;
};

// The game that ended so, counted against the opponent the settings have at its end: from the
// human's side against the computer, from the first player's when both are human.
TCountedGame CountedGame(std::uint64_t id, const TGameResult& result, const TSettings& settings);
// A network game that ended so, counted from the side of the player played at this board.
TCountedGame NetworkCountedGame(std::uint64_t id, const TGameResult& result, int player);

// A count beyond this stays there: far beyond any player's games, and the sums stay far from
// overflowing. A store holds at most all the balls of a game.
constexpr int MaxTally = 1'000'000'000;
constexpr int MaxStore = MaxPiecesPerPit * PitCount;

// The games against one opponent, summed.
struct TOpponentRecord {
    int Wins = 0;
    int Draws = 0;
    int Losses = 0;
    int BestStore = 0;
    long long StoreSum = 0;
    int LongestStreak = 0;  // the most wins in a row
    int Streak = 0;         // the wins in a row up to the last game

    int Games() const { return Wins + Draws + Losses; }
    // The mean of the stores; 0 without a game.
    double MeanStore() const { return Games() > 0 ? static_cast<double>(StoreSum) / Games() : 0.0; }
    // One more game.
    void Add(TOutcome outcome, int store);
    // Whether the numbers can belong together: each within its bound, the sum within what the
    // games could hold, the runs within the wins.
    bool Possible() const;

    bool operator==(const TOpponentRecord&) const = default;
};

using TStatisticsRows = std::array<TOpponentRecord, OpponentCount>;

// The games kept one by one for an undo to find them: far more than the history can take a
// player back across (it keeps 5000 positions, a game takes dozens), and the file stays small.
constexpr std::size_t MaxCountedGames = 1000;

struct TStatistics {
    // The games no longer kept one by one, summed by opponent.
    TStatisticsRows Earlier{};
    // The games kept one by one, in the order they were first counted.
    std::vector<TCountedGame> Games;

    // Counts the game: in place of the one of the same identity when it is kept, otherwise
    // after the others, the oldest beyond MaxCountedGames summed into Earlier.
    void Count(const TCountedGame& game);
    // Every game summed, by opponent.
    TStatisticsRows Rows() const;

    bool operator==(const TStatistics&) const = default;
};
