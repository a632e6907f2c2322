// The endgame table: the exact value of every position with at most a few balls in the pits,
// for the player to move, and for the one who wins it the move that wins it.
//
// Value. As the master search has it (Master.h): the store lead the player to move gains from
// here to the end, in balls; the balls left in the pits count for nobody. A position of this game
// can come round again (a move that passes the turn leaves as many balls in the pits, and the
// game has no rule for a position seen before), so a game may go on for ever: it then gains
// either player only what it gained before it began to go round, which is what "the balls left
// count for nobody" gives a game that stops there. Every value is then a whole number of balls
// between -n and n for a position of n balls, and the table holds it exactly.
//
// Seen from the player to move. The value does not depend on the stores (MasterPosition.h), nor
// on which player is to move: the board turned round by half a row, so that the player to move
// owns pits 0 .. 5, holds the same game. The table keeps each position once, so turned, at its
// place of EndgameIndex.h.
//
// The winning move. A position can be won by many moves, and playing any one of them keeps the
// value but need not bring the win closer: a winner who always chooses one that goes round may
// never win at all. So for a position of positive value the table keeps one move that brings the
// win nearer, as its build found it (EndgameBuild.cpp): following those moves, whatever the
// opponent answers, a ball of the value goes into the winner's store within finitely many moves,
// and so on until the value is taken. For the other positions any move of the best value will
// do (a position of value 0 has nothing to win; the loser's moves all keep his loss).
//
// One byte a position (EndgameCode.h), so that a table of up to 17 balls, 52 million positions,
// takes 49.5 MiB. It is made once (built or read from its file) and never changes after that:
// any number of threads may read it at once.
#pragma once

#include "EndgameIndex.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

// The table the game keeps (and the match runner): every position of up to 17 balls in the pits,
// 51.9 million, one byte each, 49.5 MiB, built in some 9 s on one core (bench_endgame). A table
// of 18 balls would take 82.5 MiB, beyond the 64 MiB the game allows it.
constexpr int KeptEndgameBalls = 17;

// What the table knows of a position.
struct TEndgameValue {
    int Balls = 0;  // the value for the player to move, in balls
    // For a positive value, the pit of the player to move (0 .. 11, on the board as it is) that
    // brings the win nearer; -1 otherwise.
    int WinningPit = -1;
};

// How a table is built.
struct TEndgameBuild {
    int Balls = 0;    // the most balls in the pits of a position the table holds, 0 .. MaxEndgameBalls
    int Threads = 1;  // the threads that build it, this one among them
    // Raised (from any thread), the build stops and gives no table. Not owned; may be null.
    const std::atomic<bool>* Cancel = nullptr;
};

class TEndgameTable {
public:
    // The table of the build, made by retrograde analysis (EndgameBuild.cpp); none when the
    // build was cancelled or its balls are out of range.
    static std::optional<TEndgameTable> Build(const TEndgameBuild& build);
    // The table of the codes of a file (EndgameFile.h): one for each position of up to balls
    // balls, in the order of their places; none when they are not that many or one is no code.
    static std::optional<TEndgameTable> OfCodes(int balls, std::vector<std::uint8_t> codes);

    // The most balls in the pits of a position it holds.
    int Balls() const { return MostBalls; }
    // Whether it holds the positions of that many balls in the pits.
    bool Holds(int balls) const { return balls <= MostBalls; }

    // The value of the position for its player to move (0 or 1); its counts are not negative
    // and hold at most Balls() balls.
    TEndgameValue Find(const std::array<int, PitCount>& pits, int player) const;
    // Its value alone, in balls: what the search asks at each of its positions.
    int Value(const std::array<int, PitCount>& pits, int player) const;

    // One byte for each position, in the order of their places.
    const std::vector<std::uint8_t>& Codes() const { return PositionCodes; }

private:
    TEndgameTable(int balls, std::vector<std::uint8_t> codes) : MostBalls(balls), PositionCodes(std::move(codes)) {}
    std::uint8_t CodeOf(const std::array<int, PitCount>& pits, int player) const;

    int MostBalls = 0;
    std::vector<std::uint8_t> PositionCodes;
};

// The pits of a position as the table keeps it: turned so that the player to move owns pits
// 0 .. 5.
inline std::array<int, PitCount> SeenByMover(const std::array<int, PitCount>& pits, int player)
{
    if (player == 0)
        return pits;
    std::array<int, PitCount> turned;
    for (int i = 0; i < PitCount; ++i)
        turned[i] = pits[(i + PitsPerRow) % PitCount];
    return turned;
}
