/*
 * Splits a recording into stretches of sound and identifies each by comparing it with reference
 * sounds. FindBursts serves both sides: it cuts up the recording, and MakeReference uses it to
 * trim the silence off a file's ends, so both start at their first sounding frame. Match relies on
 * that shared start to compare them frame by frame without searching for an offset.
 */
#include "Bursts.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

namespace {

// A burst is the whole sound when its length and energy are the file's within these parts.
// A complete sound matches almost exactly; one that broke up or was cut off loses far more.
constexpr double LengthTolerance = 0.01;
constexpr double EnergyTolerance = 0.02;
// A burst that differs from the beginning of every reference by more than this part of its
// energy resembles none of them.
constexpr double MismatchLimit = 0.10;

} // namespace

double TRecording::Frame(std::size_t frame) const
{
    double sum = 0;
    for (int channel = 0; channel < Channels; ++channel)
        sum += Samples[frame * Channels + channel];
    return sum / Channels;
}

std::vector<TBurst> FindBursts(const TRecording& recording, std::size_t gap)
{
    std::vector<TBurst> bursts;
    bool inBurst = false;
    std::size_t lastSounding = 0;
    for (std::size_t frame = 0; frame < recording.Frames(); ++frame) {
        // Silence is judged per channel, not by the mean: samples 5 and -5 average to 0 but still
        // count as sound.
        bool silent = true;
        for (int channel = 0; channel < recording.Channels; ++channel)
            silent = silent && recording.Samples[frame * recording.Channels + channel] == 0;
        if (silent)
            continue;
        // The difference is one more than the silent frames between: after sound at 10 and then at
        // 15, four were silent, so a gap of 4 splits and a gap of 5 joins.
        if (!inBurst || frame - lastSounding > gap) {
            bursts.push_back({frame, 0, 0});
            inBurst = true;
        }
        TBurst& burst = bursts.back();
        burst.Frames = frame + 1 - burst.Start;
        const double value = recording.Frame(frame);
        burst.Energy += value * value;
        lastSounding = frame;
    }
    return bursts;
}

TReference MakeReference(const std::string& name, const TWavSound& sound)
{
    TReference reference;
    reference.Name = name;
    reference.Letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name.at(0))));
    reference.Rate = sound.SampleRate;
    const TRecording file{sound.Samples, sound.Channels};
    // With the largest possible gap nothing splits, so there is at most one burst, inner pauses
    // included.
    const std::vector<TBurst> whole = FindBursts(file, std::numeric_limits<std::size_t>::max());
    if (whole.empty())
        return reference;
    for (std::size_t frame = whole[0].Start; frame < whole[0].Start + whole[0].Frames; ++frame)
        reference.Frames.push_back(file.Frame(frame));
    reference.Energy = whole[0].Energy;
    return reference;
}

char TMatch::Letter() const
{
    if (!Reference)
        return '?';
    return Complete ? Reference->Letter : static_cast<char>(std::tolower(static_cast<unsigned char>(Reference->Letter)));
}

TMatch Match(const TBurst& burst, const TRecording& recording, const std::vector<TReference>& references)
{
    TMatch best;
    best.Mismatch = std::numeric_limits<double>::infinity();  // until one resembles it
    for (const TReference& reference : references) {
        const std::size_t common = std::min(burst.Frames, reference.Frames.size());
        double difference = 0;
        double energy = 0;
        // Only the common beginning is compared, so a sound cut off early can still match its
        // reference.
        for (std::size_t i = 0; i < common; ++i) {
            const double expected = reference.Frames[i];
            const double heard = recording.Frame(burst.Start + i);
            difference += (heard - expected) * (heard - expected);
            energy += expected * expected;
        }
        // A reference without sound gets infinity here and is never chosen, which also keeps the
        // divisions below from dividing by zero.
        const double mismatch = energy > 0 ? difference / energy : std::numeric_limits<double>::infinity();
        if (mismatch < best.Mismatch && mismatch <= MismatchLimit) {
            // Points into the caller's vector, which must outlive the match unchanged.
            best.Reference = &reference;
            best.Mismatch = mismatch;
            best.Length = static_cast<double>(burst.Frames) / static_cast<double>(reference.Frames.size());
            best.Energy = burst.Energy / reference.Energy;
        }
    }
    // For a reference of 1000 frames, a burst of 985 has length 0.985 and is a fragment, however
    // small its mismatch.
    best.Complete = best.Reference && std::abs(best.Length - 1) <= LengthTolerance &&
                    std::abs(best.Energy - 1) <= EnergyTolerance;
    return best;
}
