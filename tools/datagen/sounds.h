#pragma once

#include <cstdint>
#include <vector>

constexpr int soundSampleRate = 44100;

// A short wooden knock: a ball dropping into a bowl.
std::vector<std::int16_t> makePopSound();

// A bright bell-like ring: a ball landing in a store.
std::vector<std::int16_t> makeClingSound();
