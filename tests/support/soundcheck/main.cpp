// mirvel-soundcheck: what the end-to-end sound tests hear.
//
//   parec --raw --format=s16le --rate=44100 --channels=2 ... | mirvel-soundcheck record FILE
//       copies the recording to FILE and, when it ends, prints the time of its first frame
//       in nanoseconds since the epoch (the earliest that each piece could have been recorded,
//       going by when it arrived).
//   mirvel-soundcheck analyse [--untimed] [--quiet-from TIME] FILE START POP.wav CLING.wav EXPECTED CLICK...
//       finds the sounds in the recording FILE that began at START, tells of each which file
//       it is and whether it was heard whole, and groups them into moves by the CLICK times
//       (nanoseconds since the epoch, one per move). EXPECTED spells the moves' sounds, one
//       word a move: "P" a whole pop, "C" a whole cling, "p" and "c" a fragment of one, as in
//       "PPPPPC PPPPPPP". Exit status 0 when the moves sound as expected, each sound about a
//       ball's animation after the one before and the first one promptly after the click
//       (with --untimed, whatever their times), and with --quiet-from no sound goes on for
//       longer than a moment after TIME.
#include "Bursts.h"
#include "WavFile.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The recording's format, as parec is told to write it.
constexpr int Rate = 44100;
constexpr int Channels = 2;
constexpr int BytesPerFrame = Channels * 2;

// Two sounds less than this apart are one.
constexpr std::size_t GapFrames = Rate / 20;  // 50 ms
// A ball's animation: 20 ticks of 40 ms.
constexpr double BallSeconds = 0.800;
constexpr double BallToleranceSeconds = 0.100;
// The first sound of a move starts within this time of the click that made it.
constexpr double PromptSeconds = 0.200;
// The server may hand a sound to the monitor a little before its time, as far ahead as the
// sink renders: a sound this much before a click belongs to it.
constexpr double EarlySeconds = 0.020;
// After a request for silence, a sound ends within this time.
constexpr double QuietSeconds = 0.050;

int Usage()
{
    std::fprintf(stderr,
                 "usage: mirvel-soundcheck record FILE\n"
                 "       mirvel-soundcheck analyse [--untimed] [--quiet-from TIME] FILE START POP.wav CLING.wav "
                 "EXPECTED CLICK...\n");
    return 2;
}

std::int64_t Now()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Each piece that arrives was recorded no later than its arrival: the frame that ends it lay
// at most that long after the first frame. The smallest such start over all pieces is the
// nearest to the true one.
int Record(const char* path)
{
    std::FILE* out = std::fopen(path, "wb");
    if (!out) {
        std::perror(path);
        return 1;
    }
    std::int64_t start = std::numeric_limits<std::int64_t>::max();
    std::int64_t bytes = 0;
    char piece[4096];
    for (;;) {
        const ssize_t got = read(STDIN_FILENO, piece, sizeof piece);
        if (got <= 0)
            break;
        const std::int64_t arrived = Now();
        bytes += got;
        const std::int64_t recorded = bytes / BytesPerFrame * 1000000000 / Rate;
        start = std::min(start, arrived - recorded);
        if (std::fwrite(piece, 1, static_cast<std::size_t>(got), out) != static_cast<std::size_t>(got)) {
            std::perror(path);
            return 1;
        }
    }
    std::fclose(out);
    if (bytes == 0) {
        std::fprintf(stderr, "%s: nothing was recorded\n", path);
        return 1;
    }
    std::printf("%" PRId64 "\n", start);
    return 0;
}

bool ReadRecording(const std::string& path, std::vector<std::int16_t>& samples)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    samples.resize(bytes.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                               static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
    return true;
}

bool LoadReference(const std::string& path, std::vector<TReference>& references)
{
    const TWavReading reading = ReadWavFile(path);
    if (!reading.Error.empty() || reading.Sound.Empty()) {
        std::fprintf(stderr, "%s\n", reading.Error.empty() ? "a sound file without samples" : reading.Error.c_str());
        return false;
    }
    if (reading.Sound.SampleRate != Rate) {
        std::fprintf(stderr, "%s: %d frames a second, not the recording's %d\n", path.c_str(), reading.Sound.SampleRate, Rate);
        return false;
    }
    std::string name = path.substr(path.find_last_of('/') + 1);
    name = name.substr(0, name.find('.'));
    references.push_back(MakeReference(name, reading.Sound));
    return true;
}

std::vector<std::string> Words(const std::string& text)
{
    std::istringstream stream(text);
    std::vector<std::string> words;
    for (std::string word; stream >> word;)
        words.push_back(word);
    return words;
}

std::string Joined(const std::vector<std::string>& words)
{
    std::string text;
    for (const std::string& word : words)
        text += (text.empty() ? "" : " ") + word;
    return text;
}

struct TRequest {
    bool Timed = true;
    std::optional<std::int64_t> QuietFrom;
    std::string Recording;
    std::int64_t Start = 0;
    std::string Pop, Cling;
    std::string Expected;
    std::vector<std::int64_t> Clicks;
};

int Analyse(const TRequest& request)
{
    std::vector<std::int16_t> samples;
    if (!ReadRecording(request.Recording, samples)) {
        std::perror(request.Recording.c_str());
        return 1;
    }
    std::vector<TReference> references;
    if (!LoadReference(request.Pop, references) || !LoadReference(request.Cling, references))
        return 1;
    for (const TReference& reference : references)
        std::printf("%s: %.1f ms of sound\n", reference.Name.c_str(), static_cast<double>(reference.Frames.size()) * 1000 / Rate);

    // Times in seconds after the recording's start.
    const auto after = [&](std::int64_t time) { return static_cast<double>(time - request.Start) / 1e9; };
    std::vector<double> clicks;
    for (std::int64_t click : request.Clicks)
        clicks.push_back(after(click));
    const auto moveStart = [&](std::size_t move) { return clicks[move] - EarlySeconds; };
    const TRecording recording{samples, Channels};
    const std::vector<TBurst> bursts = FindBursts(recording, GapFrames);
    const auto seconds = [&](std::size_t burst) { return static_cast<double>(bursts[burst].Start) / Rate; };

    bool good = true;
    std::size_t next = 0;
    for (; next < bursts.size() && seconds(next) < moveStart(0); ++next) {
        std::printf("  %7.3f s  a sound before the first click\n", seconds(next));
        good = false;
    }
    // A move's sounds are those from its click to the next.
    std::vector<std::string> heard;
    for (std::size_t move = 0; move < clicks.size(); ++move) {
        const double end = move + 1 < clicks.size() ? moveStart(move + 1) : std::numeric_limits<double>::infinity();
        std::printf("move %zu, clicked at %.3f s:\n", move + 1, clicks[move]);
        std::string word;
        double previous = clicks[move];
        for (; next < bursts.size() && seconds(next) < end; ++next) {
            const TMatch match = Match(bursts[next], recording, references);
            const bool first = word.empty();
            const double since = seconds(next) - previous;
            const char* remark = "";
            if (request.Timed && first && since > PromptSeconds)
                remark = "  (late)";
            else if (request.Timed && !first && std::abs(since - BallSeconds) > BallToleranceSeconds)
                remark = "  (not a ball's animation after the one before)";
            good = good && !*remark;
            std::printf("  %7.3f s  %4.0f ms after the %s  %5.1f ms  ", seconds(next), since * 1000,
                        first ? "click" : "last ", static_cast<double>(bursts[next].Frames) * 1000 / Rate);
            if (match.Reference)
                std::printf("%-5s %-8s length %5.1f%%  energy %5.1f%%  differs %5.1f%%%s\n", match.Reference->Name.c_str(),
                            match.Complete ? "whole" : "fragment", match.Length * 100, match.Energy * 100,
                            match.Mismatch * 100, remark);
            else
                std::printf("like neither sound%s\n", remark);
            word += match.Letter();
            previous = seconds(next);
        }
        heard.push_back(word.empty() ? "-" : word);
    }

    if (request.QuietFrom && !bursts.empty()) {
        const TBurst& last = bursts.back();
        const double ends = static_cast<double>(last.Start + last.Frames) / Rate - after(*request.QuietFrom);
        const bool quiet = ends <= QuietSeconds;
        std::printf("the last sound ends %.0f ms after silence was asked for%s\n", ends * 1000, quiet ? "" : "  (too late)");
        good = good && quiet;
    }
    const std::string sequence = Joined(heard);
    const std::string expected = Joined(Words(request.Expected));
    std::printf("heard:    %s\nexpected: %s\n", sequence.c_str(), expected.c_str());
    return good && sequence == expected ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.size() == 2 && arguments[0] == "record")
        return Record(arguments[1].c_str());
    if (arguments.empty() || arguments[0] != "analyse")
        return Usage();
    TRequest request;
    std::size_t at = 1;
    for (; at < arguments.size() && arguments[at].starts_with("--"); ++at) {
        if (arguments[at] == "--untimed")
            request.Timed = false;
        else if (arguments[at] == "--quiet-from" && at + 1 < arguments.size())
            request.QuietFrom = std::strtoll(arguments[++at].c_str(), nullptr, 10);
        else
            return Usage();
    }
    if (arguments.size() - at < 6)
        return Usage();
    request.Recording = arguments[at];
    request.Start = std::strtoll(arguments[at + 1].c_str(), nullptr, 10);
    request.Pop = arguments[at + 2];
    request.Cling = arguments[at + 3];
    request.Expected = arguments[at + 4];
    for (std::size_t i = at + 5; i < arguments.size(); ++i)
        request.Clicks.push_back(std::strtoll(arguments[i].c_str(), nullptr, 10));
    return Analyse(request);
}
