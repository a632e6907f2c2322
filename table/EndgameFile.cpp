// The endgame table's file, read and written with the system's own calls: the checked writing
// needs its sync to the disk, which the standard library's streams do not offer.
#include "EndgameFile.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char Magic[8] = {'M', 'i', 'r', 'v', 'e', 'l', 'E', 't'};

// How many names a temporary file is tried under before the folder counts as refusing.
constexpr int TemporaryNameTries = 16;

void PutNumber(std::uint8_t* at, std::uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint64_t NumberAt(const std::uint8_t* at, int bytes)
{
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= static_cast<std::uint64_t>(at[i]) << (8 * i);
    return value;
}

std::array<std::uint8_t, EndgameHeaderBytes> HeaderOf(const TEndgameTable& table)
{
    std::array<std::uint8_t, EndgameHeaderBytes> header{};
    std::memcpy(header.data(), Magic, sizeof Magic);
    PutNumber(header.data() + 8, EndgameFileVersion, 4);
    PutNumber(header.data() + 12, static_cast<std::uint64_t>(table.Balls()), 4);
    PutNumber(header.data() + 16, table.Codes().size(), 8);
    PutNumber(header.data() + 24, ChecksumOf(table.Codes()), 8);
    return header;
}

// Reads exactly the bytes' length from the descriptor's current offset; false with errno set
// when the system refuses, or with errno 0 when the file ends first.
bool ReadExactly(int fd, std::uint8_t* into, std::size_t length)
{
    while (length > 0) {
        const ssize_t got = ::read(fd, into, length);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            if (got == 0)
                errno = 0;
            return false;
        }
        into += got;
        length -= static_cast<std::size_t>(got);
    }
    return true;
}

// Writes all the bytes, going on after a partial write; false with errno set. A write that makes
// no progress counts as a full disk.
bool WriteAll(int fd, const std::uint8_t* bytes, std::size_t length)
{
    while (length > 0) {
        const ssize_t written = ::write(fd, bytes, length);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return false;
        if (written == 0) {
            errno = ENOSPC;
            return false;
        }
        bytes += written;
        length -= static_cast<std::size_t>(written);
    }
    return true;
}

// A new file beside the target by a name no other file has, "<target>.<pid>-<n>": its
// descriptor, or -1 with errno set.
int CreateTemporary(const std::string& target, std::string& temporary)
{
    static std::atomic<unsigned> made = 0;
    for (int attempt = 0; attempt < TemporaryNameTries; ++attempt) {
        temporary = target + '.' + std::to_string(::getpid()) + '-' + std::to_string(made++);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0644);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

std::string FolderOf(const std::string& file)
{
    const std::size_t slash = file.rfind('/');
    return slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : file.substr(0, slash);
}

} // namespace

std::uint64_t ChecksumOf(std::span<const std::uint8_t> bytes)
{
    // x -> (x ^ word) * odd, rotated: each step is one to one in x, so two inputs that differ in
    // one word differ from that step on.
    constexpr std::uint64_t Odd = 0x9e3779b97f4a7c15ULL;
    std::uint64_t sum = bytes.size();
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + i, 8);
        sum = (sum ^ word) * Odd;
        sum = sum << 29 | sum >> 35;
    }
    std::uint64_t tail = 0;
    std::memcpy(&tail, bytes.data() + i, bytes.size() - i);
    return (sum ^ tail) * Odd;
}

TEndgameFileRead ReadEndgameFile(const std::string& file, int balls)
{
    using TStatus = TEndgameFileRead::TStatus;
    TEndgameFileRead read;
    if (balls < 0 || balls > MaxEndgameBalls) {
        read.Status = TStatus::OtherVersion;
        return read;
    }
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        read.Status = errno == ENOENT ? TStatus::Missing : TStatus::Unreadable;
        read.Error = errno;
        return read;
    }
    const auto finish = [&read, fd](TStatus status, int error = 0) {
        ::close(fd);
        read.Status = status;
        read.Error = error;
        return std::move(read);
    };
    struct stat status{};
    if (::fstat(fd, &status) != 0)
        return finish(TStatus::Unreadable, errno);
    if (!S_ISREG(status.st_mode))
        return finish(TStatus::Unreadable, EISDIR);

    std::array<std::uint8_t, EndgameHeaderBytes> header{};
    if (!ReadExactly(fd, header.data(), header.size()))
        return errno == 0 ? finish(TStatus::Damaged) : finish(TStatus::Unreadable, errno);
    if (std::memcmp(header.data(), Magic, sizeof Magic) != 0)
        return finish(TStatus::Damaged);
    if (NumberAt(header.data() + 8, 4) != EndgameFileVersion || NumberAt(header.data() + 12, 4) != static_cast<std::uint64_t>(balls))
        return finish(TStatus::OtherVersion);
    const std::uint64_t positions = PositionsUpTo(balls);
    if (NumberAt(header.data() + 16, 8) != positions ||
        static_cast<std::uint64_t>(status.st_size) != EndgameHeaderBytes + positions)
        return finish(TStatus::Damaged);

    std::vector<std::uint8_t> codes(positions);
    std::uint8_t extra = 0;
    if (!ReadExactly(fd, codes.data(), codes.size()))
        return errno == 0 ? finish(TStatus::Damaged) : finish(TStatus::Unreadable, errno);
    // Grown since it was measured: another writer's file, not this one.
    if (ReadExactly(fd, &extra, 1))
        return finish(TStatus::Damaged);
    if (ChecksumOf(codes) != NumberAt(header.data() + 24, 8))
        return finish(TStatus::Damaged);
    read.Table = TEndgameTable::OfCodes(balls, std::move(codes));
    return finish(read.Table ? TStatus::Read : TStatus::Damaged);
}

std::optional<TEndgameFileFailure> WriteEndgameFile(const std::string& file, const TEndgameTable& table)
{
    const std::string folder = FolderOf(file);
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    if (made)
        return TEndgameFileFailure{folder, made.value()};

    std::string temporary;
    const int fd = CreateTemporary(file, temporary);
    if (fd < 0)
        return TEndgameFileFailure{folder, errno};
    const std::array<std::uint8_t, EndgameHeaderBytes> header = HeaderOf(table);
    int error = 0;
    if (!WriteAll(fd, header.data(), header.size()) || !WriteAll(fd, table.Codes().data(), table.Codes().size()) ||
        ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporary.c_str(), file.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        return TEndgameFileFailure{file, error};
    }
    // The rename itself made lasting; a folder that cannot be synced changes nothing.
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return std::nullopt;
}

TEndgameLoad ReadOrBuildEndgameFile(const std::string& file, const TEndgameBuild& build)
{
    TEndgameLoad load;
    TEndgameFileRead read = ReadEndgameFile(file, build.Balls);
    load.Read = read.Status;
    load.ReadError = read.Error;
    if (read.Table) {
        load.Table = std::move(read.Table);
        return load;
    }
    load.Table = TEndgameTable::Build(build);
    if (load.Table)
        load.WriteFailure = WriteEndgameFile(file, *load.Table);
    return load;
}
