// The sounds in a recording of a null sink's monitor. Such a sink's silence is exact zeros,
// so a sound begins at its first sample that is not zero and ends at its last one before the
// next stretch of silence. A frame counts as the mean of its channels' samples.
#pragma once

#include "WavFile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Interleaved samples and their channels.
struct TRecording {
    const std::vector<std::int16_t>& Samples;
    int Channels;

    std::size_t Frames() const { return Samples.size() / Channels; }
    double Frame(std::size_t frame) const;  // the mean of its channels
};

struct TBurst {
    std::size_t Start = 0;   // the first frame that is not silent
    std::size_t Frames = 0;  // from there up to and with the last frame that is not silent
    double Energy = 0;       // the sum of the squared frames
};

// The bursts of sound; bursts separated by fewer than gap silent frames are one.
std::vector<TBurst> FindBursts(const TRecording& recording, std::size_t gap);

// A sound file as it should be heard: its frames from the first to the last that is not zero.
struct TReference {
    std::string Name;
    char Letter = '?';  // upper case when heard complete, lower case for a fragment
    int Rate = 0;
    std::vector<double> Frames;
    double Energy = 0;  // the sum of their squares
};

TReference MakeReference(const std::string& name, const TWavSound& sound);

// How a burst compares with the reference whose beginning it follows most closely (which
// the server passes on unchanged, at full volume and the file's own rate); no reference when
// it resembles none.
struct TMatch {
    const TReference* Reference = nullptr;
    double Length = 0;    // the burst's length as a part of the reference's
    double Energy = 0;    // the burst's energy as a part of the reference's
    double Mismatch = 0;  // the squared difference from the reference over their common length,
                          // as a part of the reference's energy there
    bool Complete = false;
    char Letter() const;
};

TMatch Match(const TBurst& burst, const TRecording& recording, const std::vector<TReference>& references);
