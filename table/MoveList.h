// The list of moves, "Lépések": the history read as one line a move, across the games it spans.
//
// A line stands for a kept position of the history, the one that choosing it lays on the
// board. The history keeps the positions where a human chose (a move, "Új játék", another game
// opened), so every line of a step shows the position its step begins at: a human's move the
// position he played it from, the computer's answer the position before the human move it
// answers, and the computer's opening moves of a new or opened game the position the game
// replaced. The last line is the position at the end of the history.
//
//     Új játék                                                         -> position 4
//     1. Anna: 3. gödör, 6 golyó, az utolsó a tárba – újra lép         -> position 5
//     2. Anna: 1. gödör, 6 golyó, az utolsó Béla 1. gödrébe            -> position 6
//     3. Béla (számítógép): 6. gödör, 8 golyó, az utolsó ...           -> position 6
//     Most Anna lép                                                    -> position 7, the board
//
// What each move sowed and where its last ball went come from replaying the moves on the ball
// counts their step begins at, by the sowing rule (Sowing.h). A step whose moves are not kept
// (a game file of version 1) has no lines; the moves after it in its game have no number, since
// how many came before is not known.
#pragma once

#include "GameSettings.h"
#include "KeptPosition.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

struct TGameHistory;
struct TMirvelTable;

enum class TMoveLineKind {
    Move,     // a move played
    NewGame,  // "Új játék", or a new start of the program after the game it kept
    Open,     // another game opened
    End,      // the position at the end of the history
};

struct TMoveLine {
    TMoveLineKind Kind = TMoveLineKind::Move;
    // The history's position that choosing the line lays on the board: one of its Positions,
    // or Positions.size() for the board moved on from the last one kept.
    std::size_t Position = 0;
    // The settings played by there (the players' names, the computer player), in Settings.
    std::size_t Settings = 0;

    // A move: its number in its game from 1 (0 where that is not known), the mover, whether
    // the computer played it, the pit played, the balls it sowed, the field its last ball went
    // into (a pit, or the mover's store) and whether that gave him another turn.
    int Number = 0;
    int Player = 0;
    bool Computer = false;
    int Pit = 0;
    int Balls = 0;
    int LastField = 0;
    bool Again = false;
    // The counts the move was played from, with the player to move: what the analysis rates.
    // The end's: the counts of the position at the end.
    TCountPosition Before;

    // The end: Player is the player to move, Again whether he plays again; or the game is over,
    // with the balls of the two stores.
    bool GameOver = false;
    std::array<int, 2> Stores{};
};

struct TMoveList {
    std::vector<TMoveLine> Lines;
    // The settings the lines refer to: the game's now for the stretch of the history the
    // board lies in, the openings' own for the stretches beyond them.
    std::vector<TGameSettings> Settings;
    // The position the board lies in, and the first of its lines: the step it begins.
    std::size_t Now = 0;
    std::size_t Current = 0;

    // The history of the board, and the board at its end, where the settings are now those
    // the game is played by.
    static TMoveList Of(const TGameHistory& history, const TMirvelTable& board, const TGameSettings& now);

    // The line stands for the position the board lies in.
    bool IsCurrent(const TMoveLine& line) const { return line.Position == Now; }
};
