// Which game the board shows, so that the statistics count a game once however often it is
// taken back and finished again, in this run or a later one: the first position the history
// keeps of the game, ball for ball, hashed. Every position of a game leads back to it through
// the moves, up to the new game or the opening that began it, its variations too, and the
// history keeps it as it was (a saved or kept game holds it exactly), so it stays the game's
// while undo, redo and the list of moves go about in it.
#pragma once

#include "History.h"

#include <cstdint>

// The identity of the game the history's board position belongs to; 0 when the history
// keeps no position of that game yet (nothing was played in it).
std::uint64_t GameIdentity(const TGameHistory& history);

// The 64-bit FNV-1a hash of the position, never 0.
std::uint64_t PositionHash(const TBoardState& position);
