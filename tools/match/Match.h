// Games between two players without a window: the computer at a degree, the computer at the
// master strength, or a player choosing uniformly at random among his non-empty pits. Every
// move is played through the board's own Move; a degree's through ComputerTurn, the master's
// as the line its search gives, the computer's own moves one after another.
#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

class TEndgameTable;

// One of the two players of a match.
struct TPlayer {
    bool Random = false;  // chooses at random instead of searching
    bool Master = false;  // the master search instead of a degree
    int Degree = 0;       // the computer's degree, when neither
    // The master's time for each decision, in place of the match's; zero for the match's.
    std::chrono::microseconds MasterTime{0};
};

struct TMatchOptions {
    int Games = 1000;
    // Balls per pit at the start: Pieces, or each count from Pieces to MostPieces in turn, the
    // two games of each pair (one from each side) with the same count.
    int Pieces = 6;
    int MostPieces = 6;
    int MoveLimit = 1000;  // a game not over after this many moves is unfinished
    std::uint64_t Seed = 1;
    // The master's budget for each decision: its time (zero for none) and its positions
    // (0 for none).
    std::chrono::microseconds MasterTime{50000};
    std::int64_t MasterNodes = 0;
    // The random moves each pair of games begins with, drawn from the pair's seed (Seed plus
    // its first game), the same for both games of the pair, before either player moves.
    int Opening = 0;
    // The endgame table both masters search with; none when null.
    const TEndgameTable* Endgame = nullptr;
};

// The outcome of a match, counted from the first player's side.
struct TMatchResult {
    int Wins = 0;
    int Draws = 0;
    int Losses = 0;
    int Unfinished = 0;
    std::int64_t FinishedMoves = 0;  // moves of the finished games
    // Each decision of the computer for each player (the search and the choice, up to the
    // first move played), in seconds; none for a random player. Beside the time that passed,
    // the processor time the decision took: on a machine where other programs take turns on
    // the same core the first grows and the second does not.
    std::vector<double> DecisionSeconds[2];
    std::vector<double> DecisionProcessorSeconds[2];
    // The depth each decision of a master reached, in changes of turn, and the moves of its
    // principal line (its plies, extra turns included); none for a decision the endgame table
    // made, which EndgameDecisions counts.
    std::vector<int> Depths[2];
    std::vector<int> Plies[2];
    int EndgameDecisions[2] = {0, 0};
    // The time of each decision that the master searched (not one of the table's).
    std::vector<double> SearchedSeconds[2];
};

// Plays the games. The first player takes player 0's side in even games and player 1's side in
// odd ones; game g is seeded with Seed + g and starts with Pieces + (g / 2) % (MostPieces - Pieces + 1)
// balls a pit, and with the Opening moves of its pair.
TMatchResult PlayMatch(const TPlayer& first, const TPlayer& second, const TMatchOptions& options);
