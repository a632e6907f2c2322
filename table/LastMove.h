// The moves as they are played on the board, and the last of them, as the board marks it and
// the window's title tells whose turn it is.
//
// A record is made as a move begins (who plays which pit, how many balls) and completed as its
// last ball drops (where it went, and whether that gives another turn). The last move is the
// pit a player played; when the computer plays again after its last ball went into its store,
// it is every pit of that chain, in order, until someone else moves.
#pragma once

#include <vector>

// One move as it was played.
struct TMoveRecord {
    int Player = 0;           // who played it
    int Pit = -1;             // the pit played, 0 .. 11
    int Balls = 0;            // the balls it sowed
    bool ByComputer = false;  // the computer played it
    int LastField = -1;       // where its last ball went (a pit, or the mover's store); -1 while sowing
    bool Again = false;       // that ball went into the mover's store: he plays again

    bool Sown() const { return LastField >= 0; }
    bool operator==(const TMoveRecord&) const = default;
};

struct TLastMove {
    // The moves marked, in the order they were played: one, or the computer's chain.
    std::vector<TMoveRecord> Moves;
    // The latest move that has been sown gave its player another turn, which he is taking now.
    bool AnotherTurn = false;

    // A move begins: it goes on the computer's chain when the computer plays again after its
    // own extra turn, and takes the place of the moves marked otherwise.
    void Begin(const TMoveRecord& move);
    // The move begun last has sown its last ball.
    void Sown(const TMoveRecord& move);
    // No move is marked (a new game, another position laid on the board).
    void Clear();
    // The pits marked, in the order they were played.
    std::vector<int> Pits() const;

    bool operator==(const TLastMove&) const = default;
};
