#include "Random.h"

#include <utility>

namespace {

std::uint64_t State = 0x853c49e6748fea9bULL;
std::function<std::uint32_t()> Replacement;

} // namespace

void SeedRandom(std::uint64_t seed)
{
    State = seed;
}

void ReplaceRandom(std::function<std::uint32_t()> source)
{
    Replacement = std::move(source);
}

// SplitMix64: the state walks by a fixed odd constant (the golden ratio in 64 bits), and each
// state is scrambled by two xor-shift-multiply rounds into a well mixed 64-bit value. We keep
// its top 31 bits, so every number is a non-negative int.
std::uint32_t RandomNumber()
{
    if (Replacement)
        return Replacement() & 0x7fffffffu;
    std::uint64_t z = (State += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    z ^= z >> 31;
    return static_cast<std::uint32_t>(z >> 33);
}

int RandomBelow(int n)
{
    if (n == 0)
        return 0;
    // A negative n gives 0 .. |n| - 1, as the remainder of a non-negative number does.
    return static_cast<int>(RandomNumber()) % n;
}
