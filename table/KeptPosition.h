// The positions the history keeps, and the steps between them: values that a game file holds
// as they are (SavedGame.h), and that copies of the history share.
#pragma once

#include "GameSettings.h"
#include "Geometry.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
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
// a game of 72 balls keeps a position in 1.5 kB, one of 1200 balls (100 a pit) in 24 kB.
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

// What the sowing of a move needs of a position: the balls of each field and who is to move.
struct TCountPosition {
    std::array<int, FieldCount> Counts{};
    int PlayerToMove = 0;

    static TCountPosition Of(const TBoardState& state) { return {state.Counts, state.PlayerToMove}; }
    bool operator==(const TCountPosition&) const = default;
};

// A move as it was played: the pit, the player whose pit it is, and whether the computer
// chose it.
struct TMove {
    int Pit = 0;
    int Player = 0;
    bool Computer = false;

    bool operator==(const TMove&) const = default;
};

// What led from a kept position to the next one.
enum class TStepKind {
    Move,     // a human's move, with the computer's answer
    NewGame,  // "Új játék"; or a new start of the program, after the game it kept
    Open,     // another game opened
};

// An opened game's settings, and the ones it replaced: undo puts those back, redo these.
struct TOpening {
    TGameSettings Before;
    TGameSettings After;

    bool operator==(const TOpening&) const = default;
};

// A step of the history, kept with the position it leads to.
struct TStep {
    TStepKind Kind = TStepKind::Move;
    // Where Moves begin: for a move the position before it (its parent's); for a new game or
    // an opening the new game's first position, the opened game's first. Replaying the moves on
    // these counts with the sowing rule gives every ball they sowed and where each move's last
    // ball went.
    TCountPosition From;
    // The moves of the step, in order. A step the game keeps now holds one move, or none for a
    // new game or an opening (whose first position is the step's end); a step read from a file
    // of version 2 may hold a human's move with the computer's answer, or the computer's opening
    // moves of a new game, with no position kept between them.
    std::vector<TMove> Moves;
    // False where the moves are not known: in a game file of version 1, or beyond
    // MaxStepMoves; Moves is then empty.
    bool MovesKnown = true;
    // An opening's settings; null for the other kinds.
    std::shared_ptr<const TOpening> Opening;
    // A step of its own for undo and redo, though the computer chose its first move: the first
    // move of the demo, which one undo takes back with all the demo played after it; or a
    // step of a file of version 2 that began so.
    bool OwnStep = false;

    // The computer's answer: a move it chose, after the human's or its own, that undo and redo
    // pass over to where a human chose.
    bool IsAnswer() const
    {
        return Kind == TStepKind::Move && MovesKnown && !Moves.empty() && Moves.front().Computer && !OwnStep;
    }
    bool operator==(const TStep& other) const;
};

// Where a position has no parent, or no child to go on to.
constexpr std::size_t NoPosition = static_cast<std::size_t>(-1);

// A kept position of the tree of the history, with the step that led to it from its parent. The
// board state never changes once kept: copies of the history share it.
struct TKeptPosition {
    // The board as it lay there. In the history (not in a saved game) it is null for the
    // board's own position while the board lies there and has not been kept yet: the board
    // itself holds it, and it is kept as the board leaves it.
    std::shared_ptr<const TBoardState> Board;
    // What led here from Parent. The root's is the start of its game: a new game, with no move.
    TStep Step;
    // The position this one was reached from, before it in the history; NoPosition for the
    // root, the first position of all.
    std::size_t Parent = NoPosition;
    // The child that the line last played goes on to (redo goes there); NoPosition for none.
    std::size_t Redo = NoPosition;
    // The history's own number of the position, which stays while the bound's drops and a kept
    // game put in before all renumber the positions (TGameHistory::PositionOf); 0 in a game as
    // a file holds it. Not a part of what the position is.
    std::uint64_t Serial = 0;

    bool operator==(const TKeptPosition& other) const
    {
        const bool sameBoard = Board == other.Board || (Board && other.Board && *Board == *other.Board);
        return sameBoard && Step == other.Step && Parent == other.Parent && Redo == other.Redo;
    }
};
