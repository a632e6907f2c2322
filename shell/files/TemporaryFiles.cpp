#include "TemporaryFiles.h"

#include <QRandomGenerator>

#include <cerrno>
#include <ctime>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// How many names a temporary file is tried under before the folder counts as refusing: a name
// already taken is another writer's temporary file, and the next random one is free.
constexpr int TemporaryNameTries = 16;
constexpr std::size_t RandomCharacters = 6;
const char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
// An earlier version's temporary file older than this is no write under way.
constexpr std::time_t EarlierLeftoverSeconds = 24 * 60 * 60;
// How much of a file is read to see how it begins.
constexpr std::size_t HeadBytes = 4096;

bool IsLower(char c)
{
    return c >= 'a' && c <= 'z';
}

bool IsUpper(char c)
{
    return c >= 'A' && c <= 'Z';
}

bool IsLetterOrDigit(char c)
{
    return IsLower(c) || IsUpper(c) || (c >= '0' && c <= '9');
}

// The name ends in "." or TemporaryInfix and six letters and digits: what stands before them,
// or an empty view when it does not.
std::string_view BaseOf(std::string_view name, std::string_view infix)
{
    if (name.size() <= infix.size() + RandomCharacters)
        return {};
    const std::string_view random = name.substr(name.size() - RandomCharacters);
    for (const char c : random)
        if (!IsLetterOrDigit(c))
            return {};
    const std::string_view before = name.substr(0, name.size() - RandomCharacters);
    if (before.substr(before.size() - infix.size()) != infix)
        return {};
    return before.substr(0, before.size() - infix.size());
}

// Six characters drawn from Letters look so: an upper-case letter after the first (which a
// capitalised word has not), and a lower-case letter (which an abbreviation has not). Of drawn
// ones about nine in ten do.
bool LooksDrawn(std::string_view random)
{
    bool upper = false, lower = false;
    for (std::size_t i = 0; i < random.size(); ++i) {
        upper = upper || (i > 0 && IsUpper(random[i]));
        lower = lower || IsLower(random[i]);
    }
    return upper && lower;
}

// The entry of the folder, opened for reading when it is a regular file: neither a link
// followed nor a named pipe waited for. -1 otherwise.
int OpenRegular(int folder, const char* name, struct stat& status)
{
    const int fd = ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return -1;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Removes the entry while it is still the file open as fd: another process may have renamed
// or removed it since it was opened.
void RemoveIfStill(int folder, const char* name, int fd)
{
    struct stat open, named;
    if (::fstat(fd, &open) == 0 && ::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        open.st_dev == named.st_dev && open.st_ino == named.st_ino)
        ::unlinkat(folder, name, 0);
}

// Calls visit(folder's descriptor, entry's name) for each entry of the folder.
template <typename Visit>
void EachEntry(const QByteArray& folder, Visit visit)
{
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return;
    const int fd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir))
        visit(fd, entry->d_name);
    ::closedir(dir);
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

// A cleaner may take the new file for a leftover between its making and its lock, and remove
// it: the lock is then taken on a file no longer in the folder, and the next name is tried.
// A file system that locks nothing leaves the file unlocked, and no cleaner can lock it either.
int CreateTemporaryFor(const QByteArray& file, QByteArray& temporary)
{
    for (int attempt = 0; attempt < TemporaryNameTries; ++attempt) {
        temporary = file + QByteArray(TemporaryInfix.data(), static_cast<qsizetype>(TemporaryInfix.size()));
        for (std::size_t i = 0; i < RandomCharacters; ++i)
            temporary += Letters[QRandomGenerator::global()->bounded(static_cast<int>(sizeof Letters) - 1)];
        const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            return -1;
        int locked;
        while ((locked = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
        }
        struct stat status;
        if (locked != 0 || (::fstat(fd, &status) == 0 && status.st_nlink > 0))
            return fd;
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

void RemoveStaleTemporaries(const QByteArray& folder, const QByteArray& ofName)
{
    EachEntry(folder, [&ofName](int dir, const char* name) {
        const std::string_view base = BaseOf(name, TemporaryInfix);
        if (base.empty() || (!ofName.isEmpty() && base != std::string_view(ofName.constData(), static_cast<std::size_t>(ofName.size()))))
            return;
        struct stat status;
        const int fd = OpenRegular(dir, name, status);
        if (fd < 0)
            return;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            RemoveIfStill(dir, name, fd);
        ::close(fd);
    });
}

// "[" and a group's name up to "]" on the first line.
bool BeginsAsSettings(QByteArrayView head)
{
    if (head.isEmpty() || head[0] != '[')
        return false;
    for (qsizetype i = 1; i < head.size(); ++i) {
        if (head[i] == ']')
            return i > 1;
        if (head[i] == '\n' || head[i] == '\r')
            return false;
    }
    return false;
}

// The program writes "format" first; a file of version 1 written by a JSON library that sorts
// its keys has it after those beginning with "c", within the first lines.
bool BeginsAsGameFile(QByteArrayView head)
{
    qsizetype at = 0;
    while (at < head.size() && IsSpace(head[at]))
        ++at;
    if (at == head.size() || head[at] != '{')
        return false;
    const qsizetype key = head.indexOf("\"format\"");
    if (key < 0)
        return false;
    at = key + 8;
    while (at < head.size() && IsSpace(head[at]))
        ++at;
    if (at == head.size() || head[at] != ':')
        return false;
    ++at;
    while (at < head.size() && IsSpace(head[at]))
        ++at;
    return head.sliced(at).startsWith("\"mirvel\"");
}

void RemoveEarlierLeftovers(const QByteArray& folder, const TProgramFiles& files)
{
    const std::time_t dayAgo = std::time(nullptr) - EarlierLeftoverSeconds;
    EachEntry(folder, [&files, dayAgo](int dir, const char* name) {
        const std::string_view base = BaseOf(name, ".");
        if (base.empty() || !files.IsOne(base) || !LooksDrawn(std::string_view(name).substr(base.size() + 1)))
            return;
        struct stat status;
        const int fd = OpenRegular(dir, name, status);
        if (fd < 0)
            return;
        char head[HeadBytes];
        ssize_t got;
        while ((got = ::read(fd, head, sizeof head)) < 0 && errno == EINTR) {
        }
        if (status.st_mtime < dayAgo && got > 0 && files.BeginsAsTheyDo(QByteArrayView(head, got)))
            RemoveIfStill(dir, name, fd);
        ::close(fd);
    });
}
