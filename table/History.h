// The history of a game: the positions a player can go back to and forward again.
//
// A position is taken when a human's move begins. Undo goes back to the position before the
// last move a human chose: against the computer that takes back the computer's replies too
// (they were played after that position was taken), with two humans it takes back one move.
// Redo lays the positions taken back on the board again, ball for ball as they were kept:
// nothing is searched and no random number is drawn. A new move after an undo drops what could
// have been redone.
//
//     Positions:  [ before 1st human move | before 2nd | ... | board now | redo | redo ]
//                                                              ^ Now
//
// Positions before Now are what the undo steps go back to, the latest first. After an undo,
// Positions[Now] is the board's own position and the ones after it are what redo restores;
// while the board has moved on from the last position kept, Now is Positions.size().
#pragma once

#include "Geometry.h"

#include <array>
#include <cstddef>
#include <vector>

struct TMirvelTable;

// One ball as it lay: its picture and where and how it moved.
struct TLaidBall {
    int ImageIndex = 0;
    float X = 0;
    float Y = 0;
    float Speed = 0;
    float Direction = 0;

    bool operator==(const TLaidBall&) const = default;
};

// A board as it lay: the balls of every field, and who is to move. About 20 bytes a ball, so
// a game of 72 balls keeps a position in 1.5 kB.
struct TBoardState {
    std::vector<TLaidBall> Balls;                // field by field, each in its order
    std::array<int, FieldCount> Counts{};        // the balls of each field
    std::array<bool, FieldCount> Stopped{};      // the field's simulation is switched off
    int PlayerToMove = 0;

    static TBoardState Of(const TMirvelTable& board);
    bool operator==(const TBoardState&) const = default;
    // Lays every ball back in its field as it lay and gives the turn; draws nothing and
    // enables nothing (the window does that, as after a new game).
    void PutOn(TMirvelTable& board) const;
};

struct TGameHistory {
    std::vector<TBoardState> Positions;
    std::size_t Now = 0;

    // A fresh history: nothing to undo or redo.
    void Clear();
    // A human is about to move on the board: its position is what this move's undo goes back
    // to. What could have been redone is dropped.
    void HumanMoves(const TMirvelTable& board);
    // A move nobody chose here (the computer's) is about to be played: what could have been
    // redone is dropped. Its undo is that of the human move before it.
    void OtherMoves();

    bool CanUndo() const { return Now > 0; }
    bool CanRedo() const { return Now + 1 < Positions.size(); }
    // Lays the position before the last human move on the board, keeping the board's own
    // position for redo. Only when CanUndo.
    void Undo(TMirvelTable& board);
    // Lays the next position taken back on the board. Only when CanRedo.
    void Redo(TMirvelTable& board);

    // The memory the history holds, in bytes.
    std::size_t Bytes() const;
};
