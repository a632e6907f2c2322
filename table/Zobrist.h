// The hash keys of the master search's positions (Zobrist keys).
//
// A position of that search is the count of each pit and the player to move; the stores are
// left out, since what the rest of a game can bring does not depend on them (Master.h). Every
// pair of a pit and a count it can hold gets a random 64-bit number, and so does player 1 to
// move; a position's key is the exclusive or of the numbers of its twelve counts, and of
// player 1's number when he is to move. A move changes the key by taking out the numbers of
// the counts it changes and putting in those of the new counts (x ^ a ^ a = x).
//
// The numbers come from a fixed seed and are made when the program is compiled: the search
// draws nothing from the game's random generator, and the same position has the same key in
// every run.
#pragma once

#include "Geometry.h"
#include "Settings.h"

#include <array>
#include <cstdint>

// The most balls a game can have in play: a pit holds at most all of them.
constexpr int MaxBallsInPlay = PitCount * MaxPiecesPerPit;

struct TZobrist {
    std::array<std::array<std::uint64_t, MaxBallsInPlay + 1>, PitCount> Pit;  // [pit][count]
    std::uint64_t SecondPlayer;  // player 1 to move
};

// SplitMix64 from the seed (as Random.cpp walks it), one number after another.
constexpr TZobrist MakeZobrist(std::uint64_t seed)
{
    TZobrist zobrist{};
    std::uint64_t state = seed;
    const auto next = [&state] {
        std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    };
    for (auto& pit : zobrist.Pit)
        for (std::uint64_t& key : pit)
            key = next();
    zobrist.SecondPlayer = next();
    return zobrist;
}

constexpr std::uint64_t ZobristSeed = 0x6d697276656c2131ULL;
inline constexpr TZobrist Zobrist = MakeZobrist(ZobristSeed);

// The key of a position, computed from all its counts; each count is 0 .. MaxBallsInPlay.
constexpr std::uint64_t KeyOf(const std::array<int, PitCount>& pits, int playerToMove)
{
    std::uint64_t key = playerToMove == 1 ? Zobrist.SecondPlayer : 0;
    for (int i = 0; i < PitCount; ++i)
        key ^= Zobrist.Pit[i][pits[i]];
    return key;
}
