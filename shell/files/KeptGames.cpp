#include "KeptGames.h"

#include "ProgramName.h"
#include "TemporaryFiles.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <utility>

#include <unistd.h>

namespace {

const QString KeptPrefix = QStringLiteral("kept-");
const QString KeptSuffix = QStringLiteral(".mirvel");

// The kept files of the folder, the newest first: the one written last, and of two written at
// the same moment the one named later.
QFileInfoList KeptFiles(const QString& folder)
{
    QFileInfoList files = QDir(folder).entryInfoList({KeptPrefix + QLatin1Char('*') + KeptSuffix}, QDir::Files);
    std::sort(files.begin(), files.end(), [](const QFileInfo& a, const QFileInfo& b) {
        const QDateTime writtenA = a.lastModified(), writtenB = b.lastModified();
        return writtenA != writtenB ? writtenA > writtenB : a.fileName() > b.fileName();
    });
    return files;
}

// This run's file: the time, the process and, should a run keep a second game, its number.
QString KeptFileName()
{
    static std::atomic<int> made = 0;
    const int number = made++;
    return KeptPrefix + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss.zzz")) +
           QStringLiteral("-%1").arg(::getpid()) + (number > 0 ? QStringLiteral("-%1").arg(number + 1) : QString()) +
           KeptSuffix;
}

void Say(const QString& text)
{
    std::fprintf(stderr, "mirvel: %s\n", text.toLocal8Bit().constData());
}

} // namespace

// What QStandardPaths::AppDataLocation is for an application of these names: the user's data
// folder (XDG_DATA_HOME, or ~/.local/share; in Qt's test mode ~/.qttest/share), then the
// organisation and the application.
QString KeptGamesFolder()
{
    const QDir data(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    return data.filePath(QStringLiteral("%1/%2").arg(QString::fromUtf8(OrganisationName), QString::fromUtf8(ApplicationName)));
}

TKeptGames::TKeptGames(const QString& folder)
    : File(QDir(folder).filePath(KeptFileName()))
    , Folder(folder)
    , Kept(File)
    , Thread([this] { Work(); })
{
}

TKeptGames::~TKeptGames()
{
    {
        const std::lock_guard<std::mutex> locked(Lock);
        Stopping = true;
    }
    Wake.notify_one();
    Thread.join();
}

void TKeptGames::ReadNewest(const TFieldSizes& fields, std::function<void(std::optional<TSavedGame>)> found)
{
    {
        const std::lock_guard<std::mutex> locked(Lock);
        ReadAsked = fields;
        Found = std::move(found);
    }
    Wake.notify_one();
}

void TKeptGames::Keep(TSavedGame game)
{
    {
        const std::lock_guard<std::mutex> locked(Lock);
        Waiting = std::move(game);
    }
    Wake.notify_one();
}

void TKeptGames::HoldWrites()
{
    const std::lock_guard<std::mutex> locked(Lock);
    WritesHeld = true;
}

void TKeptGames::ReleaseWrites()
{
    {
        const std::lock_guard<std::mutex> locked(Lock);
        WritesHeld = false;
    }
    Wake.notify_one();
}

// What waits is done before the thread stops: a game handed over just before the window
// closed is written all the same, held or not.
void TKeptGames::Work()
{
    for (;;) {
        std::optional<TFieldSizes> read;
        std::function<void(std::optional<TSavedGame>)> found;
        std::optional<TSavedGame> write;
        {
            std::unique_lock<std::mutex> locked(Lock);
            Wake.wait(locked, [this] { return ReadAsked || (Waiting && !WritesHeld) || Stopping; });
            if (ReadAsked) {
                read = std::exchange(ReadAsked, std::nullopt);
                found = std::move(Found);
            } else if (Waiting && (!WritesHeld || Stopping)) {
                write = std::exchange(Waiting, std::nullopt);
            } else {
                break;
            }
        }
        if (read) {
            auto game = std::make_shared<std::optional<TSavedGame>>(Newest(*read));
            QMetaObject::invokeMethod(this, [found, game] { found(std::move(*game)); }, Qt::QueuedConnection);
        }
        if (write)
            Write(*write);
    }
    if (const std::optional<QString> reason = Kept.Compact())
        Say(QCoreApplication::translate("KeptGames", "a játszma nem tartható meg itt: %1: %2").arg(File, *reason));
}

// A file that holds no game is said, and the one before it tried: no game is lost to one
// damaged file. What writes ended in the middle left in the folder goes first.
std::optional<TSavedGame> TKeptGames::Newest(const TFieldSizes& fields) const
{
    const QByteArray folder = QFile::encodeName(Folder);
    RemoveStaleTemporaries(folder);
    RemoveEarlierLeftovers(folder, {[](std::string_view name) {
                                        return name.starts_with(KeptPrefix.toStdString()) && name.ends_with(KeptSuffix.toStdString());
                                    },
                                    BeginsAsGameFile});
    for (const QFileInfo& kept : KeptFiles(Folder)) {
        QString reason;
        std::optional<TSavedGame> game = ReadGameFile(kept.filePath(), fields, reason);
        if (game)
            return game;
        if (reason != QCoreApplication::translate("KeptGames", "Nincs ilyen fájl."))  // gone since the folder was listed
            Say(QCoreApplication::translate("KeptGames", "a legutóbb megtartott játszma nem nyitható meg: %1: %2").arg(kept.filePath(), reason));
    }
    return std::nullopt;
}

// A failure is said once, and again only when its reason changes: a folder that cannot be
// written would otherwise say so after every move.
void TKeptGames::Write(const TSavedGame& game)
{
    if (!QDir().mkpath(Folder)) {
        const QString failure = QCoreApplication::translate("KeptGames", "a játszma nem tartható meg, a mappája nem hozható létre: %1").arg(Folder);
        if (failure != SaidFailure)
            Say(failure);
        SaidFailure = failure;
        return;
    }
    if (const std::optional<QString> reason = Kept.Write(game)) {
        const QString failure = QCoreApplication::translate("KeptGames", "a játszma nem tartható meg itt: %1: %2").arg(File, *reason);
        if (failure != SaidFailure)
            Say(failure);
        SaidFailure = failure;
        return;
    }
    SaidFailure.clear();
    if (!Written) {
        Written = true;
        RemoveOldest();
    }
}

void TKeptGames::RemoveOldest() const
{
    const QFileInfoList files = KeptFiles(Folder);
    int left = 0;
    for (const QFileInfo& kept : files) {
        if (kept.absoluteFilePath() == QFileInfo(File).absoluteFilePath())
            continue;
        if (++left > KeptFileCount)
            QFile::remove(kept.filePath());
    }
}
