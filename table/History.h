// The history of the play: the positions a player can go back to and forward again, across
// games and across runs of the program, as a tree.
//
// Every position the board comes to is kept: the first of every game, and the position after
// every move, the human's and the computer's. Each holds the step that led to it from its
// parent: a move, "Új játék", another game opened; the game kept from the last run goes in
// before all of this run's, its position as it was left leading by a new game to this run's
// first. A move played where the board lies adds a child there; when the position has
// children already (after an undo, or a line chosen in the list of moves) the new one begins a
// variation, and the lines that were there stay:
//
//     root ── 1 ── 2 ── 3 ── 4 ── 5          the line played
//                   └── 3' ── 4'              a variation from 2, left for the line above
//
// The line played: each position names the child its line last went on to (Redo), and every
// position added makes its own path from the root the line played. Undo goes back to the
// position before the last thing a human did: over the computer's moves, then over the human's
// move, the new game or the opening before them (against the computer an undo takes back the
// computer's answer too, with two humans one move). Redo goes down the line played the same
// way: one step, then the computer's moves after it, to where its answer left the board. Both
// lay the positions as they were kept, ball for ball: nothing is searched and no random number
// is drawn. Laying a chosen position (GoTo) changes nothing of the tree: undo and redo go on
// from there along its own lines.
//
// An opened game brings its own tree, which goes in as a child of the position it replaced:
//
//     replaced ── opened: first ── ... ── as it was saved ── its redo ...
//         \______________________________________/
//                            Jump
//
// Right after the opening (and while nothing but undo and redo has happened since, or the
// computer's moves when the opened game gave it the turn), undo goes from the opened game
// straight back to the position it replaced, and redo straight forward again. Once a human
// has played on, undo takes back the opened game's own moves one by one, and from its first
// position the opening itself.
//
// A bound keeps the memory flat: beyond one of the Max... limits below, the oldest positions
// go first (those kept first; Bound says how the tree is kept whole).
#pragma once

#include "KeptPosition.h"
#include "SavedGame.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

struct TMirvelTable;

// The bound of the history, across games and runs, over the whole tree, the board's own
// position counted among its positions (as a file of it holds it). At the default 6 balls a pit
// a position and its step take about 1.8 kB, so the positions' limit comes first (5000
// positions, 9 MB); at 100 balls a pit a position takes 24 kB and the balls' limit comes first
// (666 positions, 16 MB). Moves and the names of openings are few; their limits only stop a
// history that something pathological would make (thousands of games opened with names of a
// thousand characters, a file of an earlier version whose steps hold thousands of moves).
constexpr std::size_t MaxKeptPositions = 5000;
constexpr std::size_t MaxKeptBalls = 800'000;
constexpr std::size_t MaxKeptMoves = 200'000;
constexpr std::size_t MaxKeptNameBytes = 200'000;  // of the names in the openings, in UTF-8
// One step of a file of an earlier version keeps at most this many moves; beyond, its moves
// are not known.
constexpr std::size_t MaxStepMoves = 10'000;
static_assert(MaxStepMoves <= MaxKeptMoves, "one step's moves must fit within the history's");

struct TGameHistory {
    // The tree: the root first, every parent before its children, in the order they were kept
    // (the kept game of the last run before this run's). Empty before anything is kept.
    std::vector<TKeptPosition> Positions;
    // The board's position in Positions, while there is one.
    std::size_t Now = 0;
    // Right after an opening: undo from To goes to From, the position the opening replaced,
    // and redo from From goes to To. To follows the board while the computer's moves go on
    // from the opened position.
    struct TJump {
        std::size_t From = 0;
        std::size_t To = 0;
    };
    std::optional<TJump> Jump;
    // The positions the bound has dropped so far.
    std::size_t Dropped = 0;
    // The serial number the next position kept is given (TKeptPosition::Serial).
    std::uint64_t NextSerial = 1;

    // A fresh history: nothing to undo or redo.
    void Clear();

    // A human is about to play the pit: the board's position is what this move's undo goes
    // back to, and the move a child of it.
    void HumanPlays(const TMirvelTable& board, int pit);
    // The computer is about to play the pit: a child of the board's position too; its undo is
    // that of what a human did before it.
    void ComputerPlays(const TMirvelTable& board, int pit);
    // The demo is about to play its first move, the pit, as the computer: the board's position
    // is what its undo goes back to, as a human's move's is, so that one undo takes back all
    // the demo played. Its later moves are the computer's (ComputerPlays).
    void DemoPlays(const TMirvelTable& board, int pit);
    // "Új játék": keeps the game on the board, then starts the new one on it with the balls
    // per pit, the player given the first move; the new game a child of the position it leaves.
    void NewGame(TMirvelTable& board, int piecesPerPit, int firstPlayer = 0);
    // The same from a start given as counts (a network game's, which the host gives): each
    // field filled anew with as many balls at rest, and the player to move there.
    void NewGame(TMirvelTable& board, const TCountPosition& start);
    // Keeps the game on the board, with the settings it was played by, then lays the opened
    // game with its tree on it, a child of the position it replaces. Its settings are the
    // caller's to apply.
    void Open(TMirvelTable& board, const TSavedGame& game, const TGameSettings& before);
    // The game kept from the last run goes in before all that this history holds: its
    // position as it was left leads by a new game to this run's first position, which is what
    // undo goes back to from there. Its redo steps stay, a variation beside this run. The
    // board is not touched.
    void Resume(const TSavedGame& kept, const TMirvelTable& board);

    bool CanUndo() const { return UndoTarget().Position != NoPosition; }
    bool CanRedo() const { return RedoTarget().Position != NoPosition; }
    // What the next undo and redo take back and bring again. Only when CanUndo, CanRedo.
    TStepKind UndoKind() const { return UndoTarget().Kind; }
    TStepKind RedoKind() const { return RedoTarget().Kind; }
    // What an undo or a redo has done: the kind of step taken back or brought again, and
    // across an opening the settings to apply: the ones it replaced, or the ones it brought.
    struct TStepTaken {
        TStepKind Kind = TStepKind::Move;
        std::optional<TGameSettings> Settings;
    };
    // Lays the position before the last thing a human did on the board, keeping the board's
    // own position for redo. Only when CanUndo.
    TStepTaken Undo(TMirvelTable& board);
    // Lays the next position of the line played where a human chose. Only when CanRedo.
    TStepTaken Redo(TMirvelTable& board);
    // Lays the kept position on the board, keeping the board's own first; the tree stays as it
    // is, and undo and redo go on from there along its lines. A position of an opened game that
    // the jump passes over ends the jump. Returns the settings to apply when the way from the
    // board's position to it crosses an opening: those of the last one crossed, as undo and
    // redo one after another would leave them.
    std::optional<TGameSettings> GoTo(TMirvelTable& board, std::size_t position);

    // Where the position of the serial number lies now; NoPosition when it has gone.
    std::size_t PositionOf(std::uint64_t serial) const;

    // The memory the history holds, in bytes.
    std::size_t Bytes() const;

    // The game on the board with this history, and the settings it is played by. The
    // positions are shared with the history, not copied: cheap enough to take after every move.
    TSavedGame Saved(const TMirvelTable& board, const TGameSettings& settings) const;

private:
    // Where the next undo or redo goes, the kind of step it crosses last going back (first
    // going forward), and that step's opening; NoPosition when there is nowhere to go.
    struct TTarget {
        std::size_t Position = NoPosition;
        TStepKind Kind = TStepKind::Move;
        const TOpening* Opening = nullptr;
    };
    TTarget UndoTarget() const;
    TTarget RedoTarget() const;
    // The opened game's first position that the jump passes over.
    std::size_t JumpOpened() const;
    // The board is about to leave its position: the position is kept (the first of the
    // history when there is none yet), with its balls when the board has moved on to it.
    void KeepBoard(const TMirvelTable& board);
    // A new position, a child of the board's, reached by the step; its board is the board's
    // own. The line played goes through it.
    void Add(TStep step);
    // Makes the line played go from the root through the position.
    void PlayLineThrough(std::size_t position);
    // Drops the oldest positions while the history is beyond its bound.
    void Bound(const TMirvelTable& board);
    // Takes the positions marked gone out of the tree.
    void Remove(const std::vector<char>& gone);
};
