// Reading a sound file: a RIFF/WAVE file of 8- or 16-bit PCM samples, mono or stereo, decoded
// into 16-bit samples.
//
// Plain C++: the sound files lie beside the program where anyone can replace them, so every
// length in them is checked against the bytes that are really there. A file cut short keeps
// the whole frames it still holds; a file that is not such a WAV file gives no sound and says
// why.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TWavSound {
    int SampleRate = 0;  // frames per second
    int Channels = 0;    // 1 or 2
    std::vector<std::int16_t> Samples;  // interleaved: Channels samples make one frame

    std::size_t Frames() const { return Channels > 0 ? Samples.size() / Channels : 0; }
    std::size_t Bytes() const { return Samples.size() * sizeof(Samples[0]); }
    bool Empty() const { return Samples.empty(); }
};

struct TWavReading {
    TWavSound Sound;    // no samples when Error is set
    std::string Error;  // what makes the file unplayable; empty when it can be played
    bool CutShort = false;  // the file ends before the data it announces: Sound holds what is there
};

// The largest sound file that is read; a longer one is read up to here, as if cut short.
// 16 MiB hold over three minutes of 16-bit stereo at 44100 frames per second.
constexpr std::size_t MaxWavFileBytes = 16u << 20;

// Decodes the bytes of a WAV file.
TWavReading DecodeWav(std::string_view bytes);

// The frames of the sound up to and with the last one that is not silence (all its samples
// zero): what is heard of it. A stream that runs dry plays silence on its own.
std::size_t AudibleFrames(const TWavSound& sound);

// Reads and decodes the file at path, which must be a regular file. Errors name the file.
TWavReading ReadWavFile(const std::string& path);
