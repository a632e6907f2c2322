// The list of moves, "Lépések": the tree of the history read as one line a position, across the
// games it spans, as chess programs show a game with its variations.
//
// A line stands for the kept position that choosing it lays on the board: the position after
// its move, and each game's first line ("Új játék", "Megnyitott játszma") that game's first
// position. The lines follow the line played from the root; the variations that leave from a
// position come right under its line, each a line of its own one level deeper, its first line
// marked, and then the line played goes on:
//
//     Új játék                                                         depth 0
//     1. Anna: 3. gödör, 6 golyó, az utolsó a tárba – újra lép
//     2. Anna: 1. gödör, 6 golyó, az utolsó Béla 1. gödrébe
//       ↳ 2. Anna: 4. gödör, 6 golyó, az utolsó Béla 3. gödrébe       depth 1, a variation
//         3. Béla (számítógép): 6. gödör, 8 golyó, ...                depth 1
//     3. Béla (számítógép): 6. gödör, 8 golyó, az utolsó ...           depth 0, the line played
//
// The lines after the board's own on its line, which redo would bring, are marked as such. What
// each move sowed and where its last ball went come from replaying the moves on the ball counts
// their step begins at, by the sowing rule (Sowing.h). A step of a file of version 2 may hold
// several moves with no position kept between them: each is a line, and each lays the position
// at the end of the step, the nearest one kept after it. A step whose moves are not known (a
// file of version 1) has one line that says so; the moves after it in its game have no number,
// since how many came before is not known.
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
    Unknown,  // moves that a file of version 1 did not keep
};

struct TMoveLine {
    TMoveLineKind Kind = TMoveLineKind::Move;
    // The history's position that choosing the line lays on the board.
    std::size_t Position = 0;
    // The settings played by there (the players' names, the computer player), in Settings.
    std::size_t Settings = 0;
    // How deep among the variations: 0 on the line played, one more in each variation.
    int Depth = 0;
    // The first line of a variation.
    bool Variation = false;
    // After the board's own line on its line: redo brings it.
    bool ToRedo = false;
    // The last line of its position: the one that stands for it (a step of an old file has
    // several).
    bool Last = true;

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
    // A game's first line: the counts of its first position.
    TCountPosition Before;

    // The move has ended the game: the player to move has no ball left in his row, with the
    // balls of the two stores.
    bool GameOver = false;
    std::array<int, 2> Stores{};
};

struct TMoveList {
    std::vector<TMoveLine> Lines;
    // The settings the lines refer to: the game's now where no opening lies between a line's
    // position and the board's, otherwise the last opening's on the way there (as undo and
    // redo would bring them).
    std::vector<TGameSettings> Settings;
    // The position the board lies in, and its line.
    std::size_t Now = 0;
    std::size_t Current = 0;

    // The history of the board, and the settings the game is played by now. A history with
    // nothing kept has the board's game as its one line.
    static TMoveList Of(const TGameHistory& history, const TMirvelTable& board, const TGameSettings& now);

    // The line stands for the position the board lies in.
    bool IsCurrent(const TMoveLine& line) const { return line.Position == Now && line.Last; }
};
