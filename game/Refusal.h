// Why a pit the player chose cannot be played now (TGame::Refusal): the window says it in the
// status line.
#pragma once

enum class TRefusal {
    None,           // it can be played
    Busy,           // a move or the computer's turn runs
    ComputersTurn,  // the computer is to move
    GameOver,       // the game is over
    OthersPit,      // the pit is the other player's
    Empty,          // the pit holds no ball
    NetworkTurn,    // the other side of a network game is to move
    LinkWaits,      // a move of ours cannot go over the network now (no link, a proposal waits)
};
