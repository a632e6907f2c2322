// The game on the board as the analysis rates it and its picture shows it ("Elemzés"), read
// from the list of moves (MoveList.h): the lines of its moves in order, and for each point of
// the picture the line that choosing the point chooses.
//
// The list's line of a move lays the position that move was chosen in, and the line after the
// game's last move (the end of the list, or the next game's first line) the position the game
// stands in at its end. So the picture's points, the game's first position and the position
// after each move, are those lines in turn:
//
//     point 0        the position before move 1    its line: move 1's
//     point k        the position after move k     move k + 1's, or after the last move the
//                                                  line that ends the game
//
// The positions the analysis rates are those of the moves, in the order the player wants them:
// back from the board's position (the move just played first), then on from it.
#pragma once

#include "MoveList.h"

#include <cstddef>
#include <vector>

struct TAnalysedGame {
    // The lines of the game's moves, in order.
    std::vector<std::size_t> Moves;
    // The line of each point: one more than the moves.
    std::vector<std::size_t> Points;
    // The point of the board's position.
    int Marked = 0;

    // The game that the board's line belongs to.
    static TAnalysedGame Of(const TMoveList& list);
    // The positions to rate, each move's as it was chosen in, the nearest to the board's
    // position first; with no move yet, the game's first position.
    std::vector<TCountPosition> Wanted(const TMoveList& list) const;
};
