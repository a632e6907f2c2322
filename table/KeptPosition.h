// The positions the history keeps, and the steps between them: values that a game file holds
// as they are (SavedGame.h), and that copies of the history share.
#pragma once

#include "GameSettings.h"
#include "Geometry.h"

#include <array>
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

// A step of the history, kept with the position it starts from.
struct TStep {
    TStepKind Kind = TStepKind::Move;
    // Where Moves begin: for a move the kept position itself; for a new game its first
    // position (the computer's opening moves begin there), for an opening the opened game's
    // first position. Replaying the moves on these counts with the sowing rule gives every
    // ball they sowed and where each move's last ball went.
    TCountPosition From;
    // The moves played from From, in order, up to the next kept position (or the board).
    std::vector<TMove> Moves;
    // False where the moves are not known: in a game file of version 1, or beyond
    // MaxStepMoves; Moves is then empty.
    bool MovesKnown = true;
    // An opening's settings; null for the other kinds.
    std::shared_ptr<const TOpening> Opening;

    bool operator==(const TStep& other) const;
};

// A kept position with the step from it. The board state never changes once kept: copies of
// the history share it.
struct TKeptPosition {
    std::shared_ptr<const TBoardState> Board;
    TStep Next;

    bool operator==(const TKeptPosition& other) const { return *Board == *other.Board && Next == other.Next; }
};
