#include "StatisticsFile.h"

#include "CheckedWrite.h"
#include "FileName.h"
#include "KeptGames.h"
#include "SystemError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>

#include <cerrno>
#include <cstdio>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// How long a change waits for another program changing the file: its change takes
// milliseconds, and one that holds the lock longer has stopped (the rename keeps the file
// whole either way).
constexpr int LockWaitMilliseconds = 5000;

QString Tr(const char* text)
{
    return QCoreApplication::translate("StatisticsFile", text);
}

// What is wrong with a damaged file, in a few words.
QString FaultText(const TStatisticsRead& read)
{
    switch (read.Fault) {
    case TStatisticsFault::TooLong:
        return Tr("nagyobb %1 kB-nál").arg(MaxStatisticsBytes / 1024);
    case TStatisticsFault::NotStatistics:
        return Tr("nem statisztika");
    case TStatisticsFault::Impossible:
        return Tr("lehetetlen érték a %1. sorban").arg(read.FaultLine);
    case TStatisticsFault::Twice:
        return Tr("kétszer szereplő sor a %1. sorban").arg(read.FaultLine);
    case TStatisticsFault::TooManyGames:
        return Tr("több mint %1 játszma").arg(MaxCountedGames);
    default:
        return Tr("hibás sor a %1. sorban").arg(read.FaultLine);
    }
}

// The file's bytes, up to one beyond the bound (which is enough to know it is too long); an
// empty text for a file that is not there. False, with the error, when it cannot be read.
// Only a regular file is read: a named pipe would hold the program up for good.
bool ReadBounded(const QString& file, std::string& text, int& error)
{
    text.clear();
    const int fd = ::open(SystemFileName(file).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = errno;
        return error == ENOENT;
    }
    struct stat status;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        error = S_ISDIR(status.st_mode) ? EISDIR : NotARegularFile;
        ::close(fd);
        return false;
    }
    text.resize(MaxStatisticsBytes + 1);
    std::size_t size = 0;
    while (size < text.size()) {
        const ssize_t got = ::read(fd, text.data() + size, text.size() - size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            error = errno;
            ::close(fd);
            return false;
        }
        if (got == 0)
            break;
        size += static_cast<std::size_t>(got);
    }
    ::close(fd);
    text.resize(size);
    return true;
}

void Say(const QString& text)
{
    std::fprintf(stderr, "mirvel: %s\n", text.toLocal8Bit().constData());
}

} // namespace

QString StatisticsFileName()
{
    return QDir(KeptGamesFolder()).filePath(QStringLiteral("statistics.txt"));
}

TStatisticsFile::TStatisticsFile(const QString& file) : File(file) {}

void TStatisticsFile::SayOnce(const QString& text)
{
    if (Said.contains(text))
        return;
    Said.insert(text);
    Say(text);
}

std::optional<TStatistics> TStatisticsFile::Load(QString& reason)
{
    std::string text;
    int error = 0;
    if (!ReadBounded(File, text, error)) {
        reason = Tr("nem olvasható: %1").arg(SystemErrorText(error));
        return std::nullopt;
    }
    if (text.empty() && !QFileInfo::exists(File))
        return TStatistics{};
    const TStatisticsRead read = ReadStatistics(text);
    if (read.Statistics)
        return read.Statistics;
    if (read.Fault == TStatisticsFault::OtherVersion) {
        reason = Tr("egy másik változat statisztikája, ez a program nem írja át");
        return std::nullopt;
    }
    // Put aside where a player can look at it, and begun anew.
    const QString aside = File + QStringLiteral(".damaged");
    if (::rename(SystemFileName(File).constData(), SystemFileName(aside).constData()) != 0) {
        reason = Tr("sérült (%1), és nem tehető félre: %2").arg(FaultText(read), SystemErrorText(errno));
        return std::nullopt;
    }
    Say(Tr("a statisztika sérült (%1): %2 félretéve %3 néven, a számolás újrakezdődik")
            .arg(FaultText(read), QDir::toNativeSeparators(File), QDir::toNativeSeparators(aside)));
    return TStatistics{};
}

bool TStatisticsFile::Change(const std::function<void(TStatistics&)>& change, QString& reason)
{
    reason.clear();
    QDir().mkpath(QFileInfo(File).absolutePath());  // a first start has no folder yet
    QLockFile lock(File + QStringLiteral(".lock"));
    lock.tryLock(LockWaitMilliseconds);
    std::optional<TStatistics> statistics = Load(reason);
    if (!statistics)
        return false;
    change(*statistics);
    const std::string text = StatisticsText(*statistics);
    if (const std::optional<TWriteFailure> failure = WriteWholeFile(File, QByteArrayView(text.data(), qsizetype(text.size())))) {
        reason = FailureText(*failure, File);
        return false;
    }
    return true;
}

void TStatisticsFile::Count(const TCountedGame& game)
{
    QString reason;
    if (!Change([&game](TStatistics& statistics) { statistics.Count(game); }, reason))
        SayOnce(Tr("a játszma nem számolható be a statisztikába (%1): %2").arg(QDir::toNativeSeparators(File), reason));
}

bool TStatisticsFile::Reset(QString& reason)
{
    return Change([](TStatistics& statistics) { statistics = {}; }, reason);
}

TStatistics TStatisticsFile::Read()
{
    QString reason;
    QLockFile lock(File + QStringLiteral(".lock"));
    lock.tryLock(LockWaitMilliseconds);
    std::optional<TStatistics> statistics = Load(reason);
    if (!statistics) {
        SayOnce(Tr("a statisztika nem olvasható (%1): %2").arg(QDir::toNativeSeparators(File), reason));
        return {};
    }
    return *statistics;
}
