// The soak: self-play games of the computer against itself, one after another until the time is
// up, every ball of every move shown tick by tick as the window would (unseen), and after every
// move a count of the balls on the board: none may be lost or made. Built under the sanitizers,
// it walks the whole game again and again through positions no test sets up.
#pragma once

#include <cstdint>
#include <string>

struct TSoakResult {
    int Games = 0;
    int Unfinished = 0;     // games still going at the move limit
    std::int64_t Moves = 0;
    std::string Failure;    // what went wrong, empty when nothing did
};

// Plays games for the given seconds. Game g has a strength of g % 5 for player 0, g / 5 % 5 for
// player 1 and g / 25 % 3 + 4 balls per pit, and is seeded with seed + g.
TSoakResult Soak(double seconds, std::uint64_t seed, int moveLimit);
