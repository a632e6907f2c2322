#include "sounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double twoPi = 2.0 * std::numbers::pi;

// Small xorshift generator with a fixed seed, so every run makes the same noise.
struct Noise {
    std::uint32_t state = 0x9e3779b9u;
    double next() // uniform in [-1, 1)
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state / 2147483648.0 - 1.0;
    }
};

struct Partial {
    double hz;
    double amplitude;
    double decaySeconds; // time for the amplitude to fall to 1/e
};

// Sum of exponentially decaying sine waves: a * exp(-t / decay) * sin(2 pi f t).
void addPartials(std::vector<double> &out, const std::vector<Partial> &partials)
{
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / soundSampleRate;
        for (const Partial &p : partials)
            out[i] += p.amplitude * std::exp(-t / p.decaySeconds) * std::sin(twoPi * p.hz * t);
    }
}

// Raised-cosine ramps: fade in over the first attack seconds and out over the
// last release seconds, so the sound starts and ends at zero without a click.
void shapeEnds(std::vector<double> &out, double attack, double release)
{
    const std::size_t n = out.size();
    const std::size_t in = std::size_t(attack * soundSampleRate);
    const std::size_t outLen = std::size_t(release * soundSampleRate);
    for (std::size_t i = 0; i < in && i < n; ++i)
        out[i] *= 0.5 - 0.5 * std::cos(std::numbers::pi * double(i) / double(in));
    for (std::size_t i = 0; i < outLen && i < n; ++i)
        out[n - 1 - i] *= 0.5 - 0.5 * std::cos(std::numbers::pi * double(i) / double(outLen));
}

// Scales the sound so its loudest sample sits at -3 dBFS (10^(-3/20) = 0.708 of
// full scale), converts it to 16-bit and appends 250 ms of digital silence: a player that
// closes its stream as soon as it has handed over the last sample (as QSoundEffect does)
// cuts off only silence then.
std::vector<std::int16_t> finish(const std::vector<double> &sound)
{
    double peak = 0.0;
    for (double s : sound)
        peak = std::max(peak, std::abs(s));
    const double gain = peak > 0.0 ? std::pow(10.0, -3.0 / 20.0) * 32767.0 / peak : 0.0;

    std::vector<std::int16_t> pcm;
    pcm.reserve(sound.size() + soundSampleRate / 4);
    for (double s : sound)
        pcm.push_back(std::int16_t(std::lround(std::clamp(s * gain, -32767.0, 32767.0))));
    pcm.resize(pcm.size() + soundSampleRate / 4, 0);
    return pcm;
}

} // namespace

std::vector<std::int16_t> makePopSound()
{
    // 90 ms: three damped body resonances of the wooden bowl.
    std::vector<double> sound(std::size_t(0.090 * soundSampleRate), 0.0);
    addPartials(sound, {
        {430.0, 1.00, 0.020},
        {640.0, 0.60, 0.013},
        {910.0, 0.35, 0.008},
        {1530.0, 0.15, 0.004},
    });

    // The click of contact: 4 ms of noise, smoothed by a one-pole low-pass
    // y += k (x - y) with k = 1 - exp(-2 pi fc / rate), fc = 2.5 kHz.
    Noise noise;
    const double k = 1.0 - std::exp(-twoPi * 2500.0 / soundSampleRate);
    double y = 0.0;
    const std::size_t clickLen = std::size_t(0.004 * soundSampleRate);
    for (std::size_t i = 0; i < clickLen; ++i) {
        y += k * (noise.next() - y);
        const double t = double(i) / soundSampleRate;
        sound[i] += 1.2 * y * std::exp(-t / 0.0012);
    }

    shapeEnds(sound, 0.0003, 0.015);
    return finish(sound);
}

std::vector<std::int16_t> makeClingSound()
{
    // 520 ms of inharmonic partials with bell-like ratios 1 : 1.34 : 1.83 : 2.41
    // on 2.1 kHz; higher partials die away faster. The pair of slightly
    // detuned fundamentals beats slowly, which makes the ring shimmer.
    std::vector<double> sound(std::size_t(0.520 * soundSampleRate), 0.0);
    addPartials(sound, {
        {2100.0, 1.00, 0.160},
        {2103.5, 0.45, 0.140},
        {2814.0, 0.60, 0.110},
        {3843.0, 0.40, 0.075},
        {5061.0, 0.22, 0.045},
    });
    shapeEnds(sound, 0.0015, 0.060);
    return finish(sound);
}
