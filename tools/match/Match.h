// Games between two players without a window: the computer at a degree, or a player choosing
// uniformly at random among his non-empty pits. Every move is played through the board's own
// Move, the computer's through ComputerTurn.
#pragma once

#include <cstdint>

// One of the two players of a match.
struct TPlayer {
    bool Random = false;  // chooses at random instead of searching
    int Degree = 0;       // the computer's degree, when not Random
};

struct TMatchOptions {
    int Games = 1000;
    int Pieces = 6;        // balls per pit at the start
    int MoveLimit = 1000;  // a game not over after this many moves is unfinished
    std::uint64_t Seed = 1;
};

// The outcome of a match, counted from the first player's side.
struct TMatchResult {
    int Wins = 0;
    int Draws = 0;
    int Losses = 0;
    int Unfinished = 0;
    std::int64_t FinishedMoves = 0;  // moves of the finished games
    // The computer's decisions of each player (the search and the choice, up to the first
    // move played) and the time they took; none for a random player.
    std::int64_t Decisions[2] = {0, 0};
    double DecisionSeconds[2] = {0, 0};
};

// Plays the games. The first player takes player 0's side in even games and player 1's side in
// odd ones; game g is seeded with Seed + g.
TMatchResult PlayMatch(const TPlayer& first, const TPlayer& second, const TMatchOptions& options);
