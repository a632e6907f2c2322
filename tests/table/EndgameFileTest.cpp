// The endgame table's file: written and read again whole; missing, damaged in any of its parts
// or of another version, it gives no table, and says which; a folder that cannot be made is
// named.
#include "EndgameFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

constexpr int Balls = 5;

class EndgameFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        char folder[] = "/tmp/mirvel-endgame-XXXXXX";
        ASSERT_NE(::mkdtemp(folder), nullptr);
        Folder = folder;
        File = Folder + "/cache/endgame.table";
    }
    void TearDown() override { std::filesystem::remove_all(Folder); }

    std::vector<char> Bytes() const
    {
        std::ifstream in(File, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    void SetBytes(const std::vector<char>& bytes) const
    {
        std::ofstream out(File, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    static const TEndgameTable& Table()
    {
        static const TEndgameTable table = *TEndgameTable::Build({Balls, 1, nullptr});
        return table;
    }

    std::string Folder;
    std::string File;
};

using TStatus = TEndgameFileRead::TStatus;

TEST_F(EndgameFileTest, IsReadAgainWhole)
{
    EXPECT_EQ(ReadEndgameFile(File, Balls).Status, TStatus::Missing);
    ASSERT_EQ(WriteEndgameFile(File, Table()), std::nullopt);  // its folder made too
    EXPECT_EQ(Bytes().size(), EndgameHeaderBytes + PositionsUpTo(Balls));
    const TEndgameFileRead read = ReadEndgameFile(File, Balls);
    ASSERT_EQ(read.Status, TStatus::Read);
    ASSERT_TRUE(read.Table);
    EXPECT_EQ(read.Table->Balls(), Balls);
    EXPECT_EQ(read.Table->Codes(), Table().Codes());
    // Written again over the old one, and nothing left beside it: not a temporary file that an
    // earlier write ended in the middle left, which no writer holds, either; another writer's,
    // held locked, stays, and so does a file of another name.
    std::ofstream(File + ".tmp-a1B2c3") << "left";
    std::ofstream(File + ".tmp-no.one") << "a name of its own";
    const std::string held = File + ".tmp-Held01";
    const int holder = ::open(held.c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    ASSERT_EQ(WriteEndgameFile(File, Table()), std::nullopt);
    ::close(holder);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Folder + "/cache"))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"endgame.table", "endgame.table.tmp-Held01", "endgame.table.tmp-no.one"}));
}

TEST_F(EndgameFileTest, DamagedOrOfAnotherVersionGivesNoTable)
{
    ASSERT_EQ(WriteEndgameFile(File, Table()), std::nullopt);
    const std::vector<char> whole = Bytes();
    struct TCase {
        const char* Name;
        std::size_t At;        // the byte changed, or the length kept when Cut
        bool Cut;
        TStatus Status;
    };
    const std::size_t last = whole.size() - 1;
    const TCase cases[] = {
        {"what the file is", 2, false, TStatus::Damaged},
        {"the version", 8, false, TStatus::OtherVersion},
        {"the balls", 12, false, TStatus::OtherVersion},
        {"the positions", 16, false, TStatus::Damaged},
        {"the checksum", 31, false, TStatus::Damaged},
        {"the first code", EndgameHeaderBytes, false, TStatus::Damaged},
        {"the last code", last, false, TStatus::Damaged},
        {"cut in the header", 20, true, TStatus::Damaged},
        {"cut in the codes", last, true, TStatus::Damaged},
        {"empty", 0, true, TStatus::Damaged},
    };
    for (const TCase& c : cases) {
        std::vector<char> bytes = whole;
        if (c.Cut)
            bytes.resize(c.At);
        else
            bytes[c.At] = static_cast<char>(bytes[c.At] ^ 0x01);
        SetBytes(bytes);
        const TEndgameFileRead read = ReadEndgameFile(File, Balls);
        EXPECT_EQ(read.Status, c.Status) << c.Name;
        EXPECT_FALSE(read.Table) << c.Name;
    }
    // A byte more, and a code that is no code with a checksum that fits it.
    std::vector<char> longer = whole;
    longer.push_back(0);
    SetBytes(longer);
    EXPECT_EQ(ReadEndgameFile(File, Balls).Status, TStatus::Damaged);
    std::vector<std::uint8_t> codes(whole.begin() + EndgameHeaderBytes, whole.end());
    codes[7] = 0xfe;
    std::vector<char> noCode = whole;
    noCode[EndgameHeaderBytes + 7] = static_cast<char>(0xfe);
    const std::uint64_t checksum = ChecksumOf(codes);
    for (int i = 0; i < 8; ++i)
        noCode[24 + i] = static_cast<char>(checksum >> (8 * i));
    SetBytes(noCode);
    EXPECT_EQ(ReadEndgameFile(File, Balls).Status, TStatus::Damaged);
    // A table of other balls than the one asked for.
    SetBytes(whole);
    EXPECT_EQ(ReadEndgameFile(File, Balls + 1).Status, TStatus::OtherVersion);
    EXPECT_EQ(ReadEndgameFile(File, Balls).Status, TStatus::Read);
}

TEST_F(EndgameFileTest, SaysWhichFolderCannotBeMade)
{
    // The folder's path runs through a plain file: no one, root included, can make it.
    const std::string plain = Folder + "/plain";
    std::ofstream(plain) << "x";
    const std::optional<TEndgameFileFailure> failure = WriteEndgameFile(plain + "/cache/endgame.table", Table());
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->File, plain + "/cache");
    EXPECT_EQ(failure->Error, ENOTDIR);
    const TEndgameFileRead read = ReadEndgameFile(Folder, Balls);  // a folder, not a file
    EXPECT_EQ(read.Status, TStatus::Unreadable);
}

} // namespace
