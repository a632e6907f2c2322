// The game on the board as the analysis rates it and its picture shows it ("Elemzés"), read
// from the list of moves (MoveList.h): the lines of its moves along the board's own line, and
// for each point of the picture the line that choosing the point chooses.
//
// A line of the list lays the position after its move, and a game's first line ("Új játék",
// "Megnyitott játszma") its first position. The board's line is the way from that first line to
// the board's, over the variations it goes through, and on from there along the line that redo
// would bring. So the picture's points are those lines in turn:
//
//     point 0        the game's first position      its first line
//     point k        the position after move k      move k's line
//
// The list gives each line its depth among the variations: the line a line goes on from is the
// nearest before it of the same depth, or for the first line of a variation of one less (the
// variations that leave a line stand right under it, deeper); the line after it is the next of
// its depth, past the deeper ones, unless a variation beside its own begins there.
//
// The positions the analysis rates are those the moves were chosen in, in the order the player
// wants them: back from the board's position (the move just played first), then on from it.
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

    // The game on the board's line.
    static TAnalysedGame Of(const TMoveList& list);
    // The positions to rate, each move's as it was chosen in, the nearest to the board's
    // position first; with no move yet, the game's first position.
    std::vector<TCountPosition> Wanted(const TMoveList& list) const;
};
