/*
 * Turns the bytes of a sound file into signed 16-bit samples, in two layers. ReadWavFile takes at
 * most MaxWavFileBytes from the disk and hands them to DecodeWav, which walks the chunks in
 * memory. A format chunk fills a TPcmFormat, and the first data chunk after it is decoded by those
 * numbers and ends the walk. A failure travels back as text in the reading's Error, with no
 * samples, and ReadWavFile puts the path in front of it. AudibleFrames works on the decoded sound
 * alone.
 */
#include "WavFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace {

// The file's layout: "RIFF", a 32-bit size, "WAVE", then chunks, each a 4-letter name, a
// 32-bit length and that many bytes (and one byte of padding after an odd length). The
// "fmt " chunk describes the samples, the "data" chunk that follows it holds them. All
// numbers are little-endian.
constexpr std::size_t RiffHeaderBytes = 12;
constexpr std::size_t ChunkHeaderBytes = 8;
constexpr std::size_t PcmFormatBytes = 16;
constexpr unsigned PcmFormatTag = 1;
constexpr unsigned MaxSampleRate = 384000;

// The caller makes sure that at + 1 lies inside the bytes, since the index is not checked. Each
// byte goes through unsigned char because a plain char may be signed, and 0xAC would then fill the
// upper bits with ones. The bytes 0x44 0xAC give 0x44 + 0xAC00 = 44100.
unsigned Read16(std::string_view bytes, std::size_t at)
{
    return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}

std::uint32_t Read32(std::string_view bytes, std::size_t at)
{
    return Read16(bytes, at) | static_cast<std::uint32_t>(Read16(bytes, at + 2)) << 16;
}

// ReadFormat stores the fields before it checks them, so they count only once it has returned an
// empty text.
struct TPcmFormat {
    unsigned Channels = 0;
    unsigned SampleRate = 0;
    unsigned BitsPerSample = 0;
    unsigned BlockAlign = 0;  // bytes per frame
};

// The format chunk's body, at least 16 bytes; an error text when the game cannot play it.
std::string ReadFormat(std::string_view body, TPcmFormat& format)
{
    const unsigned tag = Read16(body, 0);
    format.Channels = Read16(body, 2);
    format.SampleRate = Read32(body, 4);
    format.BlockAlign = Read16(body, 12);
    format.BitsPerSample = Read16(body, 14);
    if (tag != PcmFormatTag)
        return "the samples are not PCM (format " + std::to_string(tag) + ")";
    if (format.Channels != 1 && format.Channels != 2)
        return std::to_string(format.Channels) + " channels (only 1 or 2 are played)";
    if (format.BitsPerSample != 8 && format.BitsPerSample != 16)
        return std::to_string(format.BitsPerSample) + " bits per sample (only 8 or 16 are played)";
    if (format.SampleRate == 0 || format.SampleRate > MaxSampleRate)
        return "a sample rate of " + std::to_string(format.SampleRate);
    // Channels and bits are already checked here, so the product is 1, 2 or 4 bytes. Equality
    // therefore also rules out a BlockAlign of 0, by which DecodeSamples divides.
    if (format.BlockAlign != format.Channels * format.BitsPerSample / 8)
        return "a frame of " + std::to_string(format.BlockAlign) + " bytes for " + std::to_string(format.Channels) +
               " channels of " + std::to_string(format.BitsPerSample) + " bits";
    return {};
}

// 8-bit samples are unsigned around 128, 16-bit ones signed: both become signed 16-bit.
void DecodeSamples(std::string_view data, const TPcmFormat& format, std::vector<std::int16_t>& samples)
{
    // The division drops an incomplete last frame: 10 bytes of 4-byte frames give 2 frames, thus 4
    // stereo samples.
    const std::size_t frames = data.size() / format.BlockAlign;
    const std::size_t count = frames * format.Channels;
    samples.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        // An 8-bit sample of 0 becomes -32768, 128 becomes 0 and 255 becomes 32512.
        if (format.BitsPerSample == 8)
            samples[i] = static_cast<std::int16_t>((static_cast<unsigned char>(data[i]) - 128) * 256);
        else
            samples[i] = static_cast<std::int16_t>(Read16(data, 2 * i));
    }
}

TWavReading Failure(std::string error)
{
    TWavReading reading;
    reading.Error = std::move(error);
    return reading;
}

} // namespace

// The RIFF size is not relied upon: many writers get it wrong, and the chunks are read only
// as far as the bytes go.
TWavReading DecodeWav(std::string_view bytes)
{
    if (bytes.empty())
        return Failure("the file is empty");
    // The size is tested first because substr throws when it starts beyond the end.
    if (bytes.size() < RiffHeaderBytes || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
        return Failure("not a RIFF/WAVE file");

    TPcmFormat format;
    bool haveFormat = false;
    std::size_t at = RiffHeaderBytes;
    // The position never exceeds the size here, by the header test above and the test at the
    // loop's end; otherwise this unsigned subtraction would wrap round to a huge number.
    while (bytes.size() - at >= ChunkHeaderBytes) {
        const std::string_view name = bytes.substr(at, 4);
        const std::uint32_t length = Read32(bytes, at + 4);
        const std::size_t bodyAt = at + ChunkHeaderBytes;
        // The announced length may be anything up to 4 GiB, so the body is cut to the bytes that
        // remain.
        const std::size_t present = std::min<std::size_t>(length, bytes.size() - bodyAt);
        const std::string_view body = bytes.substr(bodyAt, present);
        if (name == "fmt ") {
            if (length < PcmFormatBytes)
                return Failure("a format chunk of " + std::to_string(length) + " bytes");
            if (present < PcmFormatBytes)
                return Failure("the file ends inside its format chunk");
            if (std::string error = ReadFormat(body, format); !error.empty())
                return Failure(std::move(error));
            // A further format chunk before the data replaces the numbers of the earlier one.
            haveFormat = true;
        } else if (name == "data") {
            if (!haveFormat)
                return Failure("the data chunk comes before the format chunk");
            TWavReading reading;
            reading.Sound.SampleRate = static_cast<int>(format.SampleRate);
            reading.Sound.Channels = static_cast<int>(format.Channels);
            // A data chunk of length 0 is no error: it gives a sound without samples, which
            // Empty() tells.
            reading.CutShort = present < length;
            DecodeSamples(body, format, reading.Sound.Samples);
            return reading;
        }
        if (present < length)
            break;
        // A body of 5 bytes at 20 puts the next chunk at 26. When the file ends without the
        // padding byte, the position lands one past the end.
        at = bodyAt + present + (length % 2);
        if (at > bytes.size())
            break;
    }
    return Failure(haveFormat ? "no data chunk" : "no format chunk");
}

TWavReading ReadWavFile(const std::string& path)
{
    std::error_code error;
    // The kind of file is settled before it is opened, since opening a pipe, for one, could wait
    // for a writer.
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status))
        return Failure(path + ": no such file");
    if (!std::filesystem::is_regular_file(status))
        return Failure(path + ": not a regular file");
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    std::ifstream file(path, std::ios::binary);
    // The error is that of file_size, which clears it on success.
    if (error || !file)
        return Failure(path + ": cannot be read");

    std::string bytes(std::min<std::uintmax_t>(size, MaxWavFileBytes), '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(file.gcount()));  // the file may have shrunk meanwhile
    // A read that meets the end early sets the fail bit too, so only bad() is tested and a
    // shortened file is still decoded.
    if (file.bad())
        return Failure(path + ": cannot be read");

    TWavReading reading = DecodeWav(bytes);
    if (!reading.Error.empty())
        reading.Error = path + ": " + reading.Error;
    return reading;
}

std::size_t AudibleFrames(const TWavSound& sound)
{
    std::size_t samples = sound.Frames() * sound.Channels;
    while (samples > 0 && sound.Samples[samples - 1] == 0)
        --samples;
    // Rounding up keeps a frame in which only one channel sounds: 5 stereo samples left give 3
    // frames. Without channels the division is skipped.
    return sound.Channels > 0 ? (samples + sound.Channels - 1) / sound.Channels : 0;
}
