// Randomness. One generator for the whole program: ball colours and places, and the
// computer's ratings. The program seeds it once from the clock; nothing else reaches its
// state.
#pragma once

#include <cstdint>
#include <functional>

// A uniform integer 0 .. 2^31 - 1.
std::uint32_t RandomNumber();
// 0 when n is 0, otherwise RandomNumber() % n.
int RandomBelow(int n);
void SeedRandom(std::uint64_t seed);
// Replaces the generator, so that a test can make every draw what it wants; an empty
// function puts the program's own generator back.
void ReplaceRandom(std::function<std::uint32_t()> source);
