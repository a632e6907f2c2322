// The computer's search: a compact copy of the board (ball counts, the player to move and the
// line of moves that led here) and the three operations that search it.
//
// Only the ball counts decide the computer's choice, never where the balls lie, so the search
// copies nothing but counts: a position is a few dozen bytes on the stack and the search
// allocates nothing.
//
// Depth counts the changes of turn along a line, from 0 at the computer's first move. A
// position is a leaf when its depth exceeds the degree D, when the player to move has no ball
// left, or when its line is longer than (D + 1) * 1.3 moves. So the longest line is
// floor((D + 1) * 1.3) + 1 moves: 2, 3, 4, 6 and 7 for degrees 0 to 4.
#pragma once

#include "Settings.h"
#include "Table.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>


// (D + 1) * 1.3 in double precision, as the search compares it: a position is expanded only
// while its line has at most this many moves.
inline double LineCap(int degree) { return (degree + 1) * 1.3; }

// The longest line a search at this degree can reach: one move past the cap.
constexpr int LongestLine(int degree) { return static_cast<int>((degree + 1) * 1.3) + 1; }

constexpr int MaxLineLength = LongestLine(MaxComputerPlayerDegree);

// What one turn of the computer searches with, fixed at the start of the turn.
struct TSearch {
    int Computer = 1;            // the player the computer plays; its ratings are from his side
    int Degree = 0;              // the strength, 0 .. MaxComputerPlayerDegree
    double Cap = LineCap(0);     // LineCap(Degree)
    std::int64_t Positions = 0;  // positions searched so far: one per Search
    // Raised (from any thread), every position is a leaf from then on: the search ends at once
    // with a choice that means nothing. Not owned; may be null.
    const std::atomic<bool>* Cancel = nullptr;

    // The search for this player at this degree of the settings (brought within the range
    // the game plays with, 0 .. MaxComputerPlayerDegree).
    static TSearch For(int computer, int degree);
};

// A position of the game as the search sees it.
struct TPosition {
    std::array<int, PitCount> Pits{};      // balls in each pit
    std::array<int, StoreCount> Stores{};  // balls in each store
    int PlayerToMove = 0;
    int MoveCount = 0;            // moves in the line, Moves[0 .. MoveCount - 1]
    std::array<std::int8_t, MaxLineLength> Moves{};  // the pits played, oldest first

    // The ball counts and the player to move of a board, with an empty line.
    static TPosition Of(const TMirvelTable& board);

    // Every pit of the player to move is empty.
    bool IsGameOver() const;

    // The move from the pit by the sowing rule, without any presentation; records the pit in
    // the line. Returns true when the turn passed to the other player.
    bool SilentMove(int pit);

    // Makes the move from the pit and searches below it unless the position is then a leaf.
    // Leaves this position holding the leaf chosen below it, with the line that leads there.
    void Search(int pit, int depth, TSearch& search);

    // The rating of this (searched) position against the reference, from the computer's side:
    // the change of the computer's store lead, times a random factor. Draws one number.
    double Rate(const TPosition& reference, const TSearch& search) const;
};

// The computer's decision for the player to move: searches every non-empty pit of his row and
// returns the chosen position, whose line begins with the move to play; nothing when his row
// is empty.
std::optional<TPosition> ChooseLine(const TPosition& start, TSearch& search);
