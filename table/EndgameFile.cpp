// The endgame table's file, read and written with the system's own calls: the checked writing
// needs its sync to the disk, which the standard library's streams do not offer.
#include "EndgameFile.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <string_view>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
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

// The temporary files of a file are named as the program's checked writer names its own,
// "<file>.tmp-XXXXXX", six letters and digits drawn at random, and held locked (flock) from their
// making until they are renamed or removed: one that a process ended in the middle of a write
// left behind is unlocked.
constexpr char TemporaryInfix[] = ".tmp-";
constexpr std::size_t RandomCharacters = 6;
constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// A new temporary file of the target, locked: its descriptor, or -1 with errno set.
int CreateTemporary(const std::string& target, std::string& temporary)
{
    std::random_device device;
    std::uniform_int_distribution<std::size_t> letter(0, sizeof Letters - 2);
    for (int attempt = 0; attempt < TemporaryNameTries; ++attempt) {
        temporary = target + TemporaryInfix;
        for (std::size_t i = 0; i < RandomCharacters; ++i)
            temporary += Letters[letter(device)];
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0644);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd >= 0) {
            while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
            }
        }
        return fd;
    }
    errno = EEXIST;
    return -1;
}

// Removes the file's temporary files that no writer holds.
void RemoveStaleTemporaries(const std::string& folder, const std::string& file)
{
    const std::string name = file.substr(file.rfind('/') + 1) + TemporaryInfix;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view found = entry->d_name;
        if (found.size() != name.size() + RandomCharacters || found.substr(0, name.size()) != name ||
            found.substr(name.size()).find_first_not_of(Letters) != std::string_view::npos)
            continue;
        const int fd = ::openat(::dirfd(dir), entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0)
            continue;
        struct stat status{};
        if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
        ::close(fd);
    }
    ::closedir(dir);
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

    RemoveStaleTemporaries(folder, file);
    std::string temporary;
    const int fd = CreateTemporary(file, temporary);
    if (fd < 0)
        return TEndgameFileFailure{folder, errno};
    const std::array<std::uint8_t, EndgameHeaderBytes> header = HeaderOf(table);
    int error = 0;
    if (!WriteAll(fd, header.data(), header.size()) || !WriteAll(fd, table.Codes().data(), table.Codes().size()) ||
        ::fsync(fd) != 0)
        error = errno;
    // Renamed, or removed, while it is still held. Its bytes are on the disk by then, so that
    // the close cannot lose any.
    if (error == 0 && ::rename(temporary.c_str(), file.c_str()) != 0)
        error = errno;
    if (error != 0)
        ::unlink(temporary.c_str());
    ::close(fd);
    if (error != 0)
        return TEndgameFileFailure{file, error};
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
