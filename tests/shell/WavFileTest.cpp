// Reading sound files: what is played of well-formed, cut and broken files.
#include "WavFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Appends the low byte first, the order RIFF numbers are stored in: 0x1234 becomes 34 12. Bits
// above the sixteenth are dropped without notice.
void Put16(std::string& out, unsigned v)
{
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>((v >> 8) & 0xff);
}

void Put32(std::string& out, std::uint32_t v)
{
    Put16(out, v & 0xffff);
    Put16(out, v >> 16);
}

// The length written is independent of the body, so a case can claim 6000 bytes over a body of
// six. No pad byte follows an odd body: the caller has to add it, as the "LIST" case does for
// "abc". The name must be four characters, or everything after it shifts.
std::string Chunk(const std::string& name, const std::string& body, std::uint32_t length)
{
    std::string out = name;
    Put32(out, length);
    return out + body;
}

std::string Chunk(const std::string& name, const std::string& body)
{
    return Chunk(name, body, static_cast<std::uint32_t>(body.size()));
}

// The body of a format chunk; the frame's size follows from the rest unless given.
std::string Format(unsigned tag, unsigned channels, unsigned rate, unsigned bits, int blockAlign = -1)
{
    // Any negative blockAlign means "derive it": two channels of 16 bits give 4 bytes. Zero is a
    // real value here, used for the frame size that does not fit.
    const unsigned align = blockAlign >= 0 ? static_cast<unsigned>(blockAlign) : channels * bits / 8;
    std::string out;
    Put16(out, tag);
    Put16(out, channels);
    Put32(out, rate);
    // The byte rate uses the same align, so a forced frame size changes this field too.
    Put32(out, rate * align);
    Put16(out, align);
    Put16(out, bits);
    return out;
}

// The mask keeps the two's complement bits of negative samples: -2000 becomes 0xF830, stored as 30
// F8.
std::string Samples16(const std::vector<int>& samples)
{
    std::string out;
    for (int s : samples)
        Put16(out, static_cast<unsigned>(s) & 0xffff);
    return out;
}

// The length counts the "WAVE" word and the chunks, but not "RIFF" or the length itself. Whole has
// 24 bytes of format chunk and 14 of data chunk, so it says 42 in a file of 50 bytes.
std::string Riff(const std::string& chunks)
{
    std::string out = "RIFF";
    Put32(out, static_cast<std::uint32_t>(4 + chunks.size()));
    return out + "WAVE" + chunks;
}

// Whole is built from this string and the next while the program starts, in order of definition,
// so both must stay above it.
const std::string Mono16 = Format(1, 1, 44100, 16);
const std::string ThreeSamples = Samples16({1000, -2000, 32767});
// The generator's layout: RIFF header, a 16-byte format chunk, then the data: 44 bytes
// before the samples.
const std::string Whole = Riff(Chunk("fmt ", Mono16) + Chunk("data", ThreeSamples));

TEST(WavFile, DecodingPlaysWhatTheFileHolds)
{
    struct Case {
        const char* Name;
        // A string rather than a char pointer, because the bytes contain zeros; the 8-bit case
        // passes its length of 3 for the same reason.
        std::string Bytes;
        bool Playable;
        std::vector<std::int16_t> Samples;
        int Channels;
        // A cut file still counts as playable. This is expected to be false when nothing could be
        // decoded, even if the file does end early.
        bool CutShort;
    };
    // 12 bytes of RIFF header, 24 of format chunk and the 8 that open the data chunk. The data
    // length still promises 6 bytes, so this is a cut file, not an empty sound.
    const std::string header = Whole.substr(0, 44);
    // The 8-bit samples are unsigned and are centred, then widened: (0 - 128) * 256 is -32768 and
    // (255 - 128) * 256 is 32512. In the cut stereo case 6 data bytes remain; a frame takes 4, so
    // one frame is kept and the half frame after it is dropped.
    const Case cases[] = {
        {"whole", Whole, true, {1000, -2000, 32767}, 1, false},
        {"stereo", Riff(Chunk("fmt ", Format(1, 2, 22050, 16)) + Chunk("data", Samples16({1, 2, 3, 4}))), true,
         {1, 2, 3, 4}, 2, false},
        {"8 bits around 128", Riff(Chunk("fmt ", Format(1, 1, 8000, 8)) + Chunk("data", std::string("\x00\x80\xff", 3))),
         true, {-32768, 0, 32512}, 1, false},
        {"other chunks skipped, odd ones padded",
         Riff(Chunk("LIST", "abc") + std::string(1, '\0') + Chunk("fmt ", Mono16) + Chunk("data", ThreeSamples)), true,
         {1000, -2000, 32767}, 1, false},
        {"a longer format chunk", Riff(Chunk("fmt ", Mono16 + std::string(2, '\0')) + Chunk("data", ThreeSamples)),
         true, {1000, -2000, 32767}, 1, false},
        {"a wrong RIFF length", "RIFF" + std::string(4, '\x7f') + Whole.substr(8), true, {1000, -2000, 32767}, 1, false},
        // Damaged files: what is there, whole frames only.
        {"header only", header, true, {}, 1, true},
        {"cut by one byte", Whole.substr(0, Whole.size() - 1), true, {1000, -2000}, 1, true},
        {"cut inside a stereo frame",
         Riff(Chunk("fmt ", Format(1, 2, 44100, 16)) + Chunk("data", Samples16({1, 2, 3, 4}))).substr(0, 44 + 6), true,
         {1, 2}, 2, true},
        {"data longer than the file", Riff(Chunk("fmt ", Mono16) + Chunk("data", ThreeSamples, 6000)), true,
         {1000, -2000, 32767}, 1, true},
        // Not playable.
        {"empty", "", false, {}, 0, false},
        {"shorter than a RIFF header", "RIFF", false, {}, 0, false},
        {"not RIFF", "RIFX" + Whole.substr(4), false, {}, 0, false},
        {"not WAVE", Whole.substr(0, 8) + "AVI " + Whole.substr(12), false, {}, 0, false},
        {"cut inside the format chunk", Whole.substr(0, 30), false, {}, 0, false},
        {"a format chunk too short", Riff(Chunk("fmt ", Mono16.substr(0, 14)) + Chunk("data", ThreeSamples)), false, {}, 0, false},
        {"floating point", Riff(Chunk("fmt ", Format(3, 1, 44100, 32)) + Chunk("data", ThreeSamples)), false, {}, 0, false},
        {"three channels", Riff(Chunk("fmt ", Format(1, 3, 44100, 16)) + Chunk("data", ThreeSamples)), false, {}, 0, false},
        {"24 bits", Riff(Chunk("fmt ", Format(1, 1, 44100, 24)) + Chunk("data", ThreeSamples)), false, {}, 0, false},
        {"no sample rate", Riff(Chunk("fmt ", Format(1, 1, 0, 16)) + Chunk("data", ThreeSamples)), false, {}, 0, false},
        {"a frame size that does not fit", Riff(Chunk("fmt ", Format(1, 1, 44100, 16, 0)) + Chunk("data", ThreeSamples)),
         false, {}, 0, false},
        {"data before the format", Riff(Chunk("data", ThreeSamples) + Chunk("fmt ", Mono16)), false, {}, 0, false},
        {"no data", Riff(Chunk("fmt ", Mono16)), false, {}, 0, false},
        {"no format", Riff(Chunk("data", ThreeSamples)), false, {}, 0, false},
        {"a chunk longer than anything", Riff(Chunk("fmt ", Mono16) + Chunk("LIST", "xy", 0xffffffffu)), false, {}, 0, false},
    };
    for (const Case& c : cases) {
        const TWavReading reading = DecodeWav(c.Bytes);
        // EXPECT rather than ASSERT lets the remaining cases run after a failure, and the name
        // tells which one failed.
        EXPECT_EQ(reading.Error.empty(), c.Playable) << c.Name << ": " << reading.Error;
        EXPECT_EQ(reading.Sound.Samples, c.Samples) << c.Name;
        EXPECT_EQ(reading.Sound.Channels, c.Channels) << c.Name;
        EXPECT_EQ(reading.CutShort, c.CutShort) << c.Name;
    }
    // The table has no column for the rate, so it is checked once, on the whole file.
    EXPECT_EQ(DecodeWav(Whole).Sound.SampleRate, 44100);
}

// What is heard of a sound ends with its last frame that is not silence: a frame is silent
// only when all its channels are.
TEST(WavFile, TheSilentEndIsNotHeard)
{
    struct Case {
        const char* Name;
        int Channels;
        std::vector<std::int16_t> Samples;
        // Counted in frames, not samples: the stereo samples 3, 4, 0, 7, 0, 0 are three frames,
        // and the 7 keeps the second one, giving 2.
        std::size_t Audible;
    };
    const Case cases[] = {
        {"no silence", 1, {3, -4, 5}, 3},
        {"a silent end", 1, {3, -4, 0, 0, 0}, 2},
        {"silence inside is kept", 1, {3, 0, 0, 5, 0}, 4},
        {"all silent", 1, {0, 0, 0}, 0},
        {"nothing", 1, {}, 0},
        {"one channel of the last frame sounds", 2, {3, 4, 0, 7, 0, 0}, 2},
        {"a frame of silence after stereo", 2, {3, 4, 5, 0, 0, 0}, 2},
    };
    for (const Case& c : cases) {
        TWavSound sound;
        sound.SampleRate = 44100;
        sound.Channels = c.Channels;
        sound.Samples = c.Samples;
        EXPECT_EQ(AudibleFrames(sound), c.Audible) << c.Name;
    }
}

// Gives each test a folder of its own, named after the test, so tests of this fixture running at
// the same time do not delete each other's files.
class WavFileOnDisk : public ::testing::Test {
protected:
    void SetUp() override
    {
        Folder = std::filesystem::temp_directory_path() /
                 ("mirvel-wav-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was stopped early leaves its folder behind, and mkfifo fails on a path that
        // already exists.
        std::filesystem::remove_all(Folder);
        std::filesystem::create_directories(Folder);
    }
    void TearDown() override { std::filesystem::remove_all(Folder); }

    std::string Write(const std::string& name, const std::string& bytes)
    {
        const std::string path = (Folder / name).string();
        // The stream is a temporary, closed at the end of this statement, so the bytes are written
        // out before the caller opens the path. Binary mode keeps them unchanged.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    std::filesystem::path Folder;
};

TEST_F(WavFileOnDisk, OnlyARegularFileIsRead)
{
    const std::string fifo = (Folder / "fifo.wav").string();
    // Stops the test on failure: without the FIFO, its path would only repeat the missing-file
    // case.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {(Folder / "missing.wav").string(), Folder.string(), fifo}) {
        const TWavReading reading = ReadWavFile(path);  // a FIFO nobody writes would block a reader
        // The message has to name the path, whichever of the three kinds was refused.
        EXPECT_NE(reading.Error.find(path), std::string::npos) << reading.Error;
        EXPECT_TRUE(reading.Sound.Empty()) << path;
    }
    const TWavReading whole = ReadWavFile(Write("whole.wav", Whole));
    EXPECT_EQ(whole.Error, "");
    EXPECT_EQ(whole.Sound.Frames(), 3u);
    // The path is kept because the exact message is compared: the path, a colon, then the
    // decoder's reason.
    const std::string broken = Write("broken.wav", "RIFF");
    EXPECT_EQ(ReadWavFile(broken).Error, broken + ": not a RIFF/WAVE file");
}

// A huge file is read only as far as the limit, and plays as if it were cut there.
TEST_F(WavFileOnDisk, AHugeFileIsReadUpToTheLimit)
{
    // The samples alone fill the limit, so with the 44 bytes before them the file is 44 bytes too
    // long.
    const std::string bytes = Riff(Chunk("fmt ", Mono16) + Chunk("data", std::string(MaxWavFileBytes, '\1')));
    const TWavReading reading = ReadWavFile(Write("huge.wav", bytes));
    EXPECT_EQ(reading.Error, "");
    EXPECT_TRUE(reading.CutShort);
    // The header counts towards the limit, which leaves MaxWavFileBytes - 44 bytes of samples, two
    // to a mono frame.
    EXPECT_EQ(reading.Sound.Frames(), (MaxWavFileBytes - 44) / 2);
}

// Reads the real files from the folder that the build passes in as MIRVEL_DATA_DIR, which must be
// a string literal.
TEST(WavFile, TheGamesSoundsAreRead)
{
    for (const char* name : {"pop.wav", "cling.wav"}) {
        const TWavReading reading = ReadWavFile(std::string(MIRVEL_DATA_DIR) + "/" + name);
        EXPECT_EQ(reading.Error, "") << name;
        EXPECT_FALSE(reading.CutShort) << name;
        EXPECT_EQ(reading.Sound.SampleRate, 44100) << name;
        EXPECT_EQ(reading.Sound.Channels, 1) << name;
        // At 44100 frames a second this asks for more than 4410 frames, a tenth of a second, so a
        // nearly empty sound fails too.
        EXPECT_GT(reading.Sound.Frames(), 44100u / 10) << name;
    }
}

} // namespace
