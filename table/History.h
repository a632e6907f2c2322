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

#include "KeptPosition.h"
#include "SavedGame.h"

#include <cstddef>
#include <optional>
#include <vector>

struct TMirvelTable;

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
    // The positions the bound has dropped so far, and those a kept game has put in before all
    // the others (Resume): an index kept from earlier moves by both.
    std::size_t Dropped = 0;
    std::size_t PutBefore = 0;

    // A fresh history: nothing to undo or redo.
    void Clear();

    // A human is about to play the pit: the board's position is what this move's undo goes
    // back to. What could have been redone is dropped.
    void HumanPlays(const TMirvelTable& board, int pit);
    // The computer is about to play the pit. Its undo is that of what a human did before it;
    // what could have been redone is dropped.
    void ComputerPlays(const TMirvelTable& board, int pit);
    // The demo is about to play its first move, the pit, as the computer: the board's position
    // is what its undo goes back to, as a human's move's is, so that one undo takes back all
    // the demo played. Its later moves are the computer's (ComputerPlays).
    void DemoPlays(const TMirvelTable& board, int pit);
    // "Új játék": keeps the game on the board, then starts the new one on it with the balls
    // per pit, the player given the first move.
    void NewGame(TMirvelTable& board, int piecesPerPit, int firstPlayer = 0);
    // The same from a start given as counts (a network game's, which the host gives): each
    // field filled anew with as many balls at rest, and the player to move there.
    void NewGame(TMirvelTable& board, const TCountPosition& start);
    // Keeps the game on the board, with the settings it was played by, then lays the opened
    // game with its history on it. Its settings are the caller's to apply.
    void Open(TMirvelTable& board, const TSavedGame& game, const TGameSettings& before);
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
    // What an undo or a redo has done: the kind of step taken back or brought again, and
    // across an opening the settings to apply: the ones it replaced, or the ones it brought.
    struct TStepTaken {
        TStepKind Kind = TStepKind::Move;
        std::optional<TGameSettings> Settings;
    };
    // Lays the position before the last thing a human did on the board, keeping the board's
    // own position for redo. Only when CanUndo.
    TStepTaken Undo(TMirvelTable& board);
    // Lays the next position taken back on the board. Only when CanRedo.
    TStepTaken Redo(TMirvelTable& board);
    // Lays the kept position on the board as undo and redo steps would, one after another;
    // nothing is dropped. The position may be one inside an opened game that the jump passes
    // over: the jump then goes, and undo and redo step through that game's own positions from
    // there. A board moved on from the last kept position is kept first, as an undo keeps it
    // (the positions are counted before that: Positions.size() is the board's own). Returns
    // the settings to apply when an opening was crossed: those of the last one crossed, as the
    // steps one after another would leave them.
    std::optional<TGameSettings> GoTo(TMirvelTable& board, std::size_t position);

    // The moves played from the kept position, and where they begin.
    const TStep& StepFrom(std::size_t position) const { return Positions[position].Next; }

    // The memory the history holds, in bytes.
    std::size_t Bytes() const;

    // The game on the board with this history, and the settings it is played by. The
    // positions are shared with the history, not copied: cheap enough to take after every move.
    TSavedGame Saved(const TMirvelTable& board, const TGameSettings& settings) const;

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
