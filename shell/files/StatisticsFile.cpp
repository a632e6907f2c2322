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

// What is wrong with a damaged file, in a few words.
QString FaultText(const TStatisticsRead& read)
{
    switch (read.Fault) {
    case TStatisticsFault::TooLong:
        return QCoreApplication::translate("StatisticsFile", "nagyobb %1 kB-nál").arg(MaxStatisticsBytes / 1024);
    case TStatisticsFault::NotStatistics:
        return QCoreApplication::translate("StatisticsFile", "nem statisztika");
    case TStatisticsFault::Impossible:
        return QCoreApplication::translate("StatisticsFile", "lehetetlen érték a %1. sorban").arg(read.FaultLine);
    case TStatisticsFault::Twice:
        return QCoreApplication::translate("StatisticsFile", "kétszer szereplő sor a %1. sorban").arg(read.FaultLine);
    case TStatisticsFault::TooManyGames:
        return QCoreApplication::translate("StatisticsFile", "több mint %1 játszma").arg(MaxCountedGames);
    default:
        return QCoreApplication::translate("StatisticsFile", "hibás sor a %1. sorban").arg(read.FaultLine);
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

// The system's own words for an error, as standard error keeps them (SystemError.h).
QString SystemWords(int error)
{
    return error == NotARegularFile ? QCoreApplication::translate("StatisticsFile", "nem szabályos fájl") : qt_error_string(error);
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

std::optional<TStatistics> TStatisticsFile::Load(QString& reason, TErrorWords words)
{
    std::string text;
    int error = 0;
    if (!ReadBounded(File, text, error)) {
        reason = QCoreApplication::translate("StatisticsFile", "nem olvasható: %1").arg(words(error));
        return std::nullopt;
    }
    if (text.empty() && !QFileInfo::exists(File))
        return TStatistics{};
    const TStatisticsRead read = ReadStatistics(text);
    if (read.Statistics)
        return read.Statistics;
    if (read.Fault == TStatisticsFault::OtherVersion) {
        reason = QCoreApplication::translate("StatisticsFile", "egy másik változat statisztikája, ez a program nem írja át");
        return std::nullopt;
    }
    // Put aside where a player can look at it, and begun anew.
    const QString aside = File + QStringLiteral(".damaged");
    if (::rename(SystemFileName(File).constData(), SystemFileName(aside).constData()) != 0) {
        const int renameError = errno;
        reason = QCoreApplication::translate("StatisticsFile", "sérült (%1), és nem tehető félre: %2").arg(FaultText(read), words(renameError));
        return std::nullopt;
    }
    Say(QCoreApplication::translate("StatisticsFile", "a statisztika sérült (%1): %2 félretéve %3 néven, a számolás újrakezdődik")
            .arg(FaultText(read), QDir::toNativeSeparators(File), QDir::toNativeSeparators(aside)));
    return TStatistics{};
}

bool TStatisticsFile::Change(const std::function<void(TStatistics&)>& change, QString& reason, TErrorWords words)
{
    reason.clear();
    QDir().mkpath(QFileInfo(File).absolutePath());  // a first start has no folder yet
    QLockFile lock(File + QStringLiteral(".lock"));
    lock.tryLock(LockWaitMilliseconds);
    std::optional<TStatistics> statistics = Load(reason, words);
    if (!statistics)
        return false;
    change(*statistics);
    const std::string text = StatisticsText(*statistics);
    if (const std::optional<TWriteFailure> failure = WriteWholeFile(File, QByteArrayView(text.data(), qsizetype(text.size())))) {
        reason = failure->File == File ? words(failure->Error)
                                       : QDir::toNativeSeparators(failure->File) + QStringLiteral(": ") + words(failure->Error);
        return false;
    }
    return true;
}

void TStatisticsFile::Count(const TCountedGame& game)
{
    QString reason;
    if (!Change([&game](TStatistics& statistics) { statistics.Count(game); }, reason, SystemWords))
        SayOnce(QCoreApplication::translate("StatisticsFile", "a játszma nem számolható be a statisztikába (%1): %2").arg(QDir::toNativeSeparators(File), reason));
}

bool TStatisticsFile::Reset(QString& reason)
{
    return Change([](TStatistics& statistics) { statistics = {}; }, reason, SystemErrorText);
}

TStatistics TStatisticsFile::Read()
{
    QString reason;
    QLockFile lock(File + QStringLiteral(".lock"));
    lock.tryLock(LockWaitMilliseconds);
    std::optional<TStatistics> statistics = Load(reason, SystemWords);
    if (!statistics) {
        SayOnce(QCoreApplication::translate("StatisticsFile", "a statisztika nem olvasható (%1): %2").arg(QDir::toNativeSeparators(File), reason));
        return {};
    }
    return *statistics;
}
