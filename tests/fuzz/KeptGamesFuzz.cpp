// Any bytes may stand in the newest kept game (a disk that failed, another program): reading
// the kept games takes them when they are a game, and else the game kept before them, which is
// never lost to them. An earlier version's leftover of those bytes, over a day old, goes from
// the folder exactly when they begin as a game file does.
#include "FuzzGame.h"
#include "KeptGames.h"
#include "TemporaryFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

// Made once, and left to the end of the process: Qt's own objects are gone before the static
// ones are destroyed. It keeps the count of the arguments it was given.
int Arguments = 0;
QCoreApplication* Application = nullptr;
// A game of one position as the program writes it: the one kept before.
TSavedGame Older;

void Write(const QString& file, QByteArrayView bytes, std::time_t when)
{
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes.data(), bytes.size()) != bytes.size())
        std::abort();
    out.close();
    const timespec times[2] = {{when, 0}, {when, 0}};
    ::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, 0);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    Arguments = *argc;
    Application = new QCoreApplication(Arguments, *argv);
    auto board = std::make_shared<TBoardState>();
    board->Counts[0] = board->Counts[6] = 1;
    board->Balls.assign(2, TLaidBall{1, 0.5f, -0.25f, 0.0f, 1.0f});
    Older.Positions.push_back({board, {}});
    Older.Positions[0].Step.Kind = TStepKind::NewGame;
    Older.Positions[0].Step.From = TCountPosition::Of(*board);
    Older.Settings.Names[0] = "Anna";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QTemporaryDir folder;
    const std::time_t now = std::time(nullptr);
    Write(folder.filePath("kept-20250101-100000.000-1.mirvel"), GameFileText(Older), now - 60);
    Write(folder.filePath("kept-20250101-110000.000-2.mirvel"), bytes, now);
    const QString leftover = folder.filePath("kept-20250101-090000.000-3.mirvel.xB3kQz");
    Write(leftover, bytes, now - 2 * 24 * 3600);

    std::optional<std::optional<TSavedGame>> found;
    {
        TKeptGames kept(folder.path());
        kept.ReadNewest(WindowFields(), [&found](std::optional<TSavedGame> game) { found = std::move(game); });
        QElapsedTimer clock;
        clock.start();
        while (!found && clock.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    QString reason;
    const std::optional<TSavedGame> newest = ReadGameText(bytes, WindowFields(), reason);
    if (!found || !*found || !SameGame(**found, newest ? *newest : Older))
        std::abort();
    if (QFile::exists(leftover) == (size > 0 && BeginsAsGameFile(bytes.first(std::min<qsizetype>(bytes.size(), 4096)))))
        std::abort();
    return 0;
}
