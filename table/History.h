// The history of the play: the positions a player can go back to and forward again, across
// games and across runs of the program.
//
// A position is kept when a human's move begins, and when a game leaves the board: at "Új
// játék", when another game is opened, and for the game kept from the last run, which goes in
// one step behind the first game of this one. Undo goes back to the position before the last
// thing a human did: a move he chose (against the computer that takes back the computer's
// answer too, with two humans one move), a new game or an opening (the game that was on the
// board comes back). Redo lays the positions taken back on the board again, ball for ball as
// they were kept: nothing is searched and no random number is drawn. Anything new after an
// undo (a move, a new or opened game) drops what could have been redone.
//
//     Positions:  [ kept | kept | ... | board now | redo | redo ]
//                                       ^ Now
//
// Positions before Now are what the undo steps go back to, the latest first. After an undo,
// Positions[Now] is the board's own position and the ones after it are what redo restores;
// while the board has moved on from the last position kept, Now is Positions.size(). Each kept
// position holds the step that led from it to the next one (or to the board): a move, a new
// game or an opening, with the moves played in it.
//
// An opened game brings its own history, which goes in after the position it replaced:
//
//     [ ... | replaced | opened: first | ... | as it was saved | its redo ... ]
//                 \______________________________/
//                               Jump
//
// Right after the opening (and while nothing but undo and redo has happened since, or the
// computer's moves when the opened game gave it the turn), undo goes from the opened game
// straight back to the position it replaced, and redo straight forward again. Once a human
// has played on, undo takes back the opened game's own moves one by one, and from its first
// position the opening itself.
//
// A bound keeps the memory flat: the oldest positions go first when one of the Max... limits
// below would be passed.
#pragma once

#include "GameSettings.h"
#include "Geometry.h"

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

struct TMirvelTable;
struct TSavedGame;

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

// The bound of the history, across games and runs, the board's own position counted among its
// positions (as a file of it holds it). At the default 6 balls a pit a position and its step
// take about 1.8 kB, so the positions' limit comes first (5000 positions, 9 MB); at 100 balls a
// pit a position takes 24 kB and the balls' limit comes first (666 positions, 16 MB). Moves and the names of openings are few; their limits only stop a history that
// something pathological would make (the options changed again and again to let the computer
// play both sides, thousands of games opened with names of a thousand characters).
constexpr std::size_t MaxKeptPositions = 5000;
constexpr std::size_t MaxKeptBalls = 800'000;
constexpr std::size_t MaxKeptMoves = 200'000;
constexpr std::size_t MaxKeptNameBytes = 200'000;  // of the names in the openings, in UTF-8
// One step keeps at most this many moves; beyond, its moves are not known.
constexpr std::size_t MaxStepMoves = 10'000;
static_assert(MaxStepMoves <= MaxKeptMoves, "one step's moves must fit within the history's");

struct TGameHistory {
    std::vector<TKeptPosition> Positions;
    std::size_t Now = 0;
    // Right after an opening: undo from To goes to From, the position the opening replaced,
    // and redo from From goes to To. To is Positions.size() while the board has moved on from
    // the opened position by the computer's moves.
    struct TJump {
        std::size_t From = 0;
        std::size_t To = 0;
    };
    std::optional<TJump> Jump;
    // The positions the bound has dropped so far.
    std::size_t Dropped = 0;

    // A fresh history: nothing to undo or redo.
    void Clear();

    // A human is about to play the pit: the board's position is what this move's undo goes
    // back to. What could have been redone is dropped.
    void HumanPlays(const TMirvelTable& board, int pit);
    // The computer is about to play the pit. Its undo is that of what a human did before it;
    // what could have been redone is dropped.
    void ComputerPlays(const TMirvelTable& board, int pit);
    // "Új játék": keeps the game on the board, then starts the new one on it.
    void NewGame(TMirvelTable& board);
    // Keeps the game on the board, then lays the opened game with its history on it and puts
    // its settings in force (stores nothing).
    void Open(TMirvelTable& board, const TSavedGame& game);
    // The game kept from the last run goes in before all that this history holds, one step
    // behind the first game of this run: it is what undo goes back to from that game's
    // start. Its own redo steps are dropped, as a new game after an undo drops them. The board
    // is not touched.
    void Resume(const TSavedGame& kept, const TMirvelTable& board);

    bool CanUndo() const { return Now > 0; }
    bool CanRedo() const { return Now + 1 < Positions.size(); }
    // What the next undo and redo take back and bring again. Only when CanUndo, CanRedo.
    TStepKind UndoKind() const;
    TStepKind RedoKind() const;
    // Lays the position before the last thing a human did on the board, keeping the board's
    // own position for redo; across an opening, the settings it replaced are put in force
    // again. Only when CanUndo. Returns the kind of step taken back.
    TStepKind Undo(TMirvelTable& board);
    // Lays the next position taken back on the board; across an opening its settings are put
    // in force again. Only when CanRedo. Returns the kind of step brought again.
    TStepKind Redo(TMirvelTable& board);
    // Lays the kept position on the board as undo and redo steps would, one after another, so
    // that the settings of the openings on the way go back and forth as they do; nothing is
    // dropped. The position may be one inside an opened game that the jump passes over: the
    // jump then goes, and undo and redo step through that game's own positions from there. A
    // board moved on from the last kept position is kept first, as an undo keeps it (the
    // positions are counted before that: Positions.size() is the board's own). Returns whether
    // an opening was crossed.
    bool GoTo(TMirvelTable& board, std::size_t position);

    // The moves played from the kept position, and where they begin.
    const TStep& StepFrom(std::size_t position) const { return Positions[position].Next; }

    // The memory the history holds, in bytes.
    std::size_t Bytes() const;

private:
    // Keeps the board's own position, which has moved on from the last one kept, for redo;
    // returns how many of the oldest positions the bound has dropped for it.
    std::size_t KeepOwnPosition(const TMirvelTable& board);
    // The board moves on from where it lies: what could have been redone goes, and so does the
    // board's own position kept by an undo. The step before leads to the board now.
    void LeaveBoardPosition();
    // The board's position as the last one kept, with a new step of the kind from it.
    void KeepBoardPosition(const TMirvelTable& board, TStepKind kind);
    // The move, at the end of the step that leads to the board.
    void Record(const TMove& move);
    // Drops the oldest positions while the history, with the board's own position, is beyond
    // its bound.
    void Bound(const TMirvelTable& board);
};
