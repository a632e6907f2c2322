/*
 * Builds a whole mono 16-bit WAV file in memory, passing header fields and samples alike through
 * two little-endian writers, and then writes it to disk in one go.
 */
#include "wav.h"

#include <QFile>

namespace {

void putU16(QByteArray &out, std::uint16_t v)
{
    out.append(char(v & 0xff));
    out.append(char(v >> 8));
}

// Lowest byte first, as RIFF wants whatever the machine's own byte order: 44100, which is 0xAC44,
// goes out as 44 AC 00 00.
void putU32(QByteArray &out, std::uint32_t v)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.append(char((v >> shift) & 0xff));
}

} // namespace

bool writeWav(const QString &path, const std::vector<std::int16_t> &samples, int sampleRate)
{
    const std::uint16_t channels = 1;
    const std::uint16_t bitsPerSample = 16;
    const std::uint16_t blockAlign = channels * bitsPerSample / 8;
    const std::uint32_t dataBytes = std::uint32_t(samples.size()) * blockAlign;

    // Layout: "RIFF" size "WAVE", then a 16-byte "fmt " chunk, then "data".
    // The RIFF size counts everything after its own 8 bytes: 4 + (8 + 16) + (8 + data).
    QByteArray out;
    out.append("RIFF", 4);
    putU32(out, 36 + dataBytes);
    out.append("WAVE", 4);

    out.append("fmt ", 4);
    putU32(out, 16);
    putU16(out, 1); // PCM
    putU16(out, channels);
    putU32(out, std::uint32_t(sampleRate));
    putU32(out, std::uint32_t(sampleRate) * blockAlign); // bytes per second
    putU16(out, blockAlign);
    putU16(out, bitsPerSample);

    out.append("data", 4);
    putU32(out, dataBytes);
    for (std::int16_t s : samples)
        putU16(out, std::uint16_t(s));

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // A short write counts as a failure, and the flush brings out an error that buffering could
    // otherwise hide until the file closes.
    return file.write(out) == out.size() && file.flush();
}
