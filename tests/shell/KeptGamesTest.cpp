// The games kept between runs, without a window: each run writes its own file, the next start
// reads the newest that opens, a damaged one is said and passed over, the oldest beyond the few
// kept are removed, a game handed over just before the end is written all the same, and a
// folder that cannot be made is said once. The file is the game, then a journal of records:
// read, it is exactly the game written last; a torn last record is left out; and a keeper
// killed at any moment of a long game leaves a file that reads back to a position played.
#include "BoardHash.h"
#include "KeptGames.h"

#include "Play.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include <cstdio>
#include <memory>

#include <csignal>
#include <unistd.h>

#ifndef MIRVEL_KEPTWRITER
#error "MIRVEL_KEPTWRITER: the program that keeps a long game until it is killed"
#endif

namespace {

// The fields' sizes of the game's window.
TFieldSizes WindowFields()
{
    TFieldSizes fields;
    for (int f = 0; f < FieldCount; ++f) {
        fields.Width[f] = IsPit(f) ? 74 : 80;
        fields.Height[f] = IsPit(f) ? 100 : 220;
    }
    return fields;
}

// A game of two humans after the given number of moves, on fields of the window's sizes.
TSavedGame GameAfter(int moves)
{
    TGivenSettings humans;
    humans.Values.ComputerPlayerIndex = -1;
    TMirvelTable board;
    TGameHistory history;
    const TFieldSizes fields = WindowFields();
    for (int f = 0; f < FieldCount; ++f) {
        board.Field(f).Width = fields.Width[f];
        board.Field(f).Height = fields.Height[f];
    }
    board.NewGame(humans.Values.InitialNumOfPieces);
    for (int move = 0; move < moves; ++move) {
        int pit = FirstPit(board.PlayerToMove);
        while (board.Pits[pit].Count() == 0)
            ++pit;
        RunToEnd(PlayHumanMove(board, history, humans, pit));
    }
    return history.Saved(board, TGameSettings::Of(humans.Values));
}

// The game the keeper finds as the next start would: waits for its answer.
std::optional<TSavedGame> Found(TKeptGames& keeper)
{
    bool answered = false;
    std::optional<TSavedGame> found;
    keeper.ReadNewest(WindowFields(), [&](std::optional<TSavedGame> game) {
        found = std::move(game);
        answered = true;
    });
    QElapsedTimer clock;
    clock.start();
    while (!answered && clock.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return found;
}

// What standard error receives while the action runs.
template <typename Action>
QByteArray StandardErrorOf(Action action)
{
    QTemporaryFile said;
    if (!said.open())
        return "cannot capture standard error";
    std::fflush(stderr);
    const int kept = ::dup(2);
    ::dup2(said.handle(), 2);
    action();
    std::fflush(stderr);
    ::dup2(kept, 2);
    ::close(kept);
    QFile written(said.fileName());
    written.open(QIODevice::ReadOnly);
    return written.readAll();
}

// Waits until the file exists.
bool Appears(const QString& file)
{
    QElapsedTimer clock;
    clock.start();
    while (!QFileInfo::exists(file) && clock.elapsed() < 20000)
        QTest::qWait(5);
    return QFileInfo::exists(file);
}

// Makes the file look written the seconds ago.
void WrittenAgo(const QString& file, int seconds)
{
    QFile written(file);
    if (written.open(QIODevice::ReadWrite))
        written.setFileTime(QDateTime::currentDateTime().addSecs(-seconds), QFileDevice::FileModificationTime);
}

// The board of the game as it stands at its current position.
TBoardState BoardOf(const TSavedGame& game)
{
    return *game.Positions[game.Current].Board;
}

// Two games alike in every position of their trees, where the board lies, and their settings.
bool Alike(const TSavedGame& a, const TSavedGame& b)
{
    return a.Positions == b.Positions && a.Current == b.Current && a.Settings == b.Settings;
}

// A game of two humans played on fields of the window's sizes, as the controller keeps its
// history.
struct TPlayed {
    TGivenSettings Settings;
    TMirvelTable Board;
    TGameHistory History;
    int Moves = 0;

    TPlayed()
    {
        Settings.Values.ComputerPlayerIndex = -1;
        const TFieldSizes fields = WindowFields();
        for (int f = 0; f < FieldCount; ++f) {
            Board.Field(f).Width = fields.Width[f];
            Board.Field(f).Height = fields.Height[f];
        }
        Board.NewGame(Settings.Values.InitialNumOfPieces);
    }

    // A move from the player's pits, taken in turn.
    void Move()
    {
        if (Board.IsGameOver()) {
            History.NewGame(Board, Settings.Values.InitialNumOfPieces);
            return;
        }
        int pit = FirstPit(Board.PlayerToMove) + Moves++ % PitsPerRow;
        while (Board.Pits[pit].Count() == 0)
            pit = pit == LastPit(Board.PlayerToMove) ? FirstPit(Board.PlayerToMove) : pit + 1;
        RunToEnd(PlayHumanMove(Board, History, Settings, pit));
    }

    TSavedGame Saved() const { return History.Saved(Board, TGameSettings::Of(Settings.Values)); }
};

QByteArray ReadBytes(const QString& file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

} // namespace

class KeptGamesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> Root;
    QString Folder;

private slots:
    void init()
    {
        Root = std::make_unique<QTemporaryDir>();
        Folder = Root->filePath("Quildar/Mirvel");
        SeedRandom(5);
    }

    // Two runs at once each keep their own file, whatever the other writes; the next start
    // reads the one written last, with its whole history.
    void twoRunsKeepTheirOwnGames()
    {
        const TSavedGame first = GameAfter(2), second = GameAfter(3);
        QString earlier;
        {
            TKeptGames one(Folder), other(Folder);
            earlier = one.File;
            QVERIFY(one.File != other.File);
            one.Keep(first);
            QVERIFY(Appears(one.File));
            other.Keep(second);
            QVERIFY(Appears(other.File));
        }
        WrittenAgo(earlier, 10);  // the other was written later
        QCOMPARE(QDir(Folder).entryList(QDir::Files).size(), 2);
        TKeptGames next(Folder);
        const std::optional<TSavedGame> found = Found(next);
        QVERIFY(found);
        QVERIFY(BoardOf(*found) == BoardOf(second));
        QCOMPARE(found->Positions.size(), second.Positions.size());
        QVERIFY(!QFileInfo::exists(next.File));  // reading writes nothing
    }

    // Games handed over one after another: only the newest needs writing, and the last one
    // handed over before the keeper goes is in the file, whole.
    void theLastGameHandedOverIsWritten()
    {
        const TSavedGame early = GameAfter(1), late = GameAfter(4);
        QString file;
        {
            TKeptGames keeper(Folder);
            file = keeper.File;
            for (int i = 0; i < 20; ++i)
                keeper.Keep(early);
            keeper.Keep(late);
        }
        TKeptGames next(Folder);
        const std::optional<TSavedGame> found = Found(next);
        QVERIFY(found);
        QVERIFY(BoardOf(*found) == BoardOf(late));
    }

    // Writes held: a game handed over is not written, while the last run's game is still read;
    // the release writes the newest handed over, and so does the keeper's end when it was never
    // released (a window closed before its first paint).
    void heldWritesWaitForTheReleaseOrTheEnd()
    {
        const TSavedGame early = GameAfter(1), late = GameAfter(4);
        for (const bool released : {true, false}) {
            QString file;
            {
                TKeptGames keeper(Folder);
                file = keeper.File;
                keeper.HoldWrites();
                keeper.Keep(early);
                keeper.Keep(late);
                (void)Found(keeper);  // the thread has been at work since the games came
                QTest::qWait(50);
                QVERIFY(!QFileInfo::exists(file));
                if (released) {
                    keeper.ReleaseWrites();
                    QVERIFY(Appears(file));
                }
            }
            TKeptGames next(Folder);
            const std::optional<TSavedGame> found = Found(next);
            QVERIFY2(found, released ? "released" : "never released");
            QVERIFY(BoardOf(*found) == BoardOf(late));
            QVERIFY(QFile::remove(file));
        }
    }

    // Nothing kept yet: nothing found, and nothing said.
    void aMissingFolderIsPassedOverSilently()
    {
        TKeptGames keeper(Folder);
        std::optional<TSavedGame> found = GameAfter(0);
        const QByteArray said = StandardErrorOf([&] { found = Found(keeper); });
        QVERIFY(!found);
        QCOMPARE(said, QByteArray());
    }

    // The newest file damaged: one line names it and why, and the game before it is found.
    void aDamagedKeptGameIsSaidAndPassedOver()
    {
        const TSavedGame older = GameAfter(2);
        {
            TKeptGames keeper(Folder);
            keeper.Keep(older);
            QVERIFY(Appears(keeper.File));
            WrittenAgo(keeper.File, 10);
        }
        const QString damaged = QDir(Folder).filePath("kept-29991231-235959.999-1.mirvel");
        QFile file(damaged);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("{\"format\": \"mirvel\", \"version\": 2, \"posi");
        file.close();
        TKeptGames next(Folder);
        std::optional<TSavedGame> found;
        const QByteArray said = StandardErrorOf([&] { found = Found(next); });
        QVERIFY(found);
        QVERIFY(BoardOf(*found) == BoardOf(older));
        QCOMPARE(said.count('\n'), 1);
        QVERIFY2(said.startsWith("mirvel: ") && said.contains(damaged.toLocal8Bit()), said.constData());
    }

    // Once a run has written its own file, the oldest beyond the few kept go.
    void theOldestKeptGamesAreRemoved()
    {
        QDir().mkpath(Folder);
        const QDateTime written = QDateTime::currentDateTime().addDays(-1);
        for (int i = 0; i < KeptFileCount + 3; ++i) {
            QFile old(QDir(Folder).filePath(QStringLiteral("kept-2000010%1-000000.000-1.mirvel").arg(i)));
            QVERIFY(old.open(QIODevice::WriteOnly));
            QVERIFY(old.setFileTime(written.addSecs(i), QFileDevice::FileModificationTime));
        }
        QFile other(QDir(Folder).filePath("notes.txt"));
        QVERIFY(other.open(QIODevice::WriteOnly));
        const QStringList before = QDir(Folder).entryList({"kept-*"}, QDir::Files, QDir::Time);
        {
            TKeptGames keeper(Folder);
            keeper.Keep(GameAfter(1));
            QVERIFY(Appears(keeper.File));
        }
        const QStringList after = QDir(Folder).entryList({"kept-*"}, QDir::Files, QDir::Time);
        QCOMPARE(after.size(), KeptFileCount + 1);
        QCOMPARE(after.mid(1), before.mid(0, KeptFileCount));  // the newest of the others stay
        QVERIFY(QFileInfo::exists(QDir(Folder).filePath("notes.txt")));
    }

    // After each change the file reads as exactly the game written last, though only the
    // first was written whole: moves, undo, a variation and a line chosen in it, redo, a new
    // game, an opening and its undo, names changed; and at the bound, where every move drops
    // the oldest positions. A change takes the file what it adds.
    void theJournalReadsAsTheWholeWouldHave()
    {
        QTemporaryDir folder;
        TKeptFile kept(folder.filePath("kept.mirvel"));
        TPlayed game;
        const auto keep = [&](const char* change) {
            const TSavedGame now = game.Saved();
            const std::optional<QString> failure = kept.Write(now);
            QVERIFY2(!failure, qPrintable(failure.value_or(QString())));
            QString reason;
            const std::optional<TSavedGame> read = ReadGameFile(kept.File, WindowFields(), reason);
            QVERIFY2(read, qPrintable(QStringLiteral("%1: %2").arg(change, reason)));
            QVERIFY2(Alike(*read, now), change);
            QCOMPARE(QFileInfo(kept.File).size(), kept.GameBytes() + kept.JournalBytes());
        };
        game.Move();
        keep("the first move");
        const qint64 whole = kept.GameBytes();
        for (int move = 0; move < 4; ++move) {
            game.Move();
            keep("a move");
        }
        game.History.Undo(game.Board);
        keep("an undo");
        game.History.Undo(game.Board);
        game.Move();
        keep("a variation");
        game.History.GoTo(game.Board, 3);
        keep("a line chosen");
        game.History.Redo(game.Board);
        keep("a redo");
        game.History.NewGame(game.Board, 6);
        keep("a new game");
        game.History.DemoPlays(game.Board, 2);
        RunToEnd(game.Board.Move(2, true));
        keep("the demo's first move");
        TPlayed other;
        other.Move();
        other.Settings.Values.PlayerNames = {"Éva", "Ádám"};
        game.History.Open(game.Board, other.Saved(), TGameSettings::Of(game.Settings.Values));
        keep("an opening");
        game.History.Undo(game.Board);
        game.Settings.Values.PlayerNames[0] = "Anna";
        keep("its undo, and a name");
        QCOMPARE(kept.GameBytes(), whole);  // never written whole since the first
        QVERIFY(kept.JournalBytes() > 0);

        while (game.History.Positions.size() < MaxKeptPositions)
            game.History.NewGame(game.Board, 6);
        QVERIFY(!kept.Compact());
        keep("at the bound");
        const qint64 full = kept.GameBytes();
        for (int move = 0; move < 6; ++move) {
            const qint64 before = kept.JournalBytes();
            game.Move();
            QCOMPARE(game.History.Positions.size(), MaxKeptPositions);
            keep("a move at the bound");
            QVERIFY(kept.JournalBytes() - before < 4000);  // one position, the oldest dropped
        }
        QCOMPARE(kept.GameBytes(), full);
        QVERIFY(game.History.Dropped > 0);
    }

    // A record torn as it was written (cut anywhere, or its newline missing) is left out, and
    // the file reads as the game before it; a record damaged before the last makes the file
    // unreadable, a damaged last one is left out.
    void aTornLastRecordIsLeftOut()
    {
        QTemporaryDir folder;
        TKeptFile kept(folder.filePath("kept.mirvel"));
        TPlayed game;
        game.Move();
        QVERIFY(!kept.Write(game.Saved()));
        game.Move();
        const TSavedGame first = game.Saved();
        QVERIFY(!kept.Write(first));
        const qint64 firstEnd = kept.GameBytes() + kept.JournalBytes();
        game.Move();
        const TSavedGame second = game.Saved();
        QVERIFY(!kept.Write(second));
        const QByteArray text = ReadBytes(kept.File);
        QCOMPARE(text.size(), firstEnd + (kept.JournalBytes() - (firstEnd - kept.GameBytes())));
        QString reason;
        for (qsizetype cut = firstEnd; cut < text.size(); ++cut) {
            const std::optional<TSavedGame> read = ReadGameText(text.left(cut), WindowFields(), reason);
            QVERIFY2(read && Alike(*read, first), qPrintable(QStringLiteral("cut at %1: %2").arg(cut).arg(reason)));
        }
        std::optional<TSavedGame> read = ReadGameText(text, WindowFields(), reason);
        QVERIFY(read && Alike(*read, second));

        // "current" in a record, made no number.
        const qsizetype inFirst = text.indexOf("\"current\":", kept.GameBytes()) + 10;
        const qsizetype inSecond = text.indexOf("\"current\":", firstEnd) + 10;
        QByteArray damaged = text;
        damaged[inSecond] = 'x';
        read = ReadGameText(damaged, WindowFields(), reason);
        QVERIFY2(read && Alike(*read, first), qPrintable(reason));
        damaged = text;
        damaged[inFirst] = 'x';
        QVERIFY(!ReadGameText(damaged, WindowFields(), reason));
        QVERIFY2(reason.startsWith(QStringLiteral("A napló 1. bejegyzése hibás: ")), qPrintable(reason));
        // A key twice in a record is as malformed as in the game; one this version does not
        // know is passed over.
        const QByteArray current = text.mid(inFirst - 10, text.indexOf(',', inFirst) - inFirst + 11);
        QVERIFY(!ReadGameText(QByteArray(text).insert(inFirst - 10, current), WindowFields(), reason));
        QVERIFY2(reason.startsWith(QStringLiteral("A napló 1. bejegyzése hibás: ")), qPrintable(reason));
        read = ReadGameText(QByteArray(text).insert(inFirst - 10, "\"later\":{\"a\":[1]},"), WindowFields(), reason);
        QVERIFY2(read && Alike(*read, second), qPrintable(reason));
    }

    // A long game kept as the game keeps it, killed at random moments (in the middle of an
    // append, of its sync, of a whole write, or between): each time the kept file reads, and
    // its board is one that was played. The seed of the moments is said (MIRVEL_RANDOM_SEED
    // takes it again).
    void aKillAtAnyMomentLeavesAPositionPlayed()
    {
        const quint32 seed = qEnvironmentVariableIsSet("MIRVEL_RANDOM_SEED") ? qEnvironmentVariableIntValue("MIRVEL_RANDOM_SEED")
                                                                           : QRandomGenerator::system()->generate();
        qInfo("MIRVEL_RANDOM_SEED=%u", seed);
        QRandomGenerator moments(seed);
        int read = 0;
        for (int round = 0; round < 8; ++round) {
            QTemporaryDir folder;
            QProcess writer;
            writer.start(QStringLiteral(MIRVEL_KEPTWRITER), {folder.path(), QStringLiteral("1500")});
            QVERIFY(writer.waitForStarted());
            // The first line comes once the history is filled and the first game is handed over.
            QVERIFY(writer.waitForReadyRead(20000));
            const int moment = static_cast<int>(moments.bounded(600));
            QTest::qWait(moment);
            ::kill(static_cast<pid_t>(writer.processId()), SIGKILL);
            QVERIFY(writer.waitForFinished(10000));
            QSet<QByteArray> played;
            for (const QByteArray& line : writer.readAllStandardOutput().split('\n'))
                if (!line.isEmpty())
                    played.insert(line);
            const QStringList files = QDir(folder.path()).entryList({QStringLiteral("kept-*.mirvel")}, QDir::Files);
            QVERIFY(files.size() <= 1);
            if (files.isEmpty())
                continue;  // killed before the first write ended
            QString reason;
            const std::optional<TSavedGame> game = ReadGameFile(QDir(folder.path()).filePath(files.front()), WindowFields(), reason);
            QVERIFY2(game, qPrintable(QStringLiteral("killed after %1 ms: %2").arg(moment).arg(reason)));
            const QByteArray hash = QByteArray::number(BoardHash(BoardOf(*game)), 16).rightJustified(16, '0');
            QVERIFY2(played.contains(hash), qPrintable(QStringLiteral("killed after %1 ms: a board never played").arg(moment)));
            ++read;
        }
        QVERIFY(read >= 4);
    }

    // A folder that cannot be made (a plain file lies where a folder of its path should be):
    // said once, however often the game is handed over.
    void aFolderThatCannotBeMadeIsSaidOnce()
    {
        QFile blocker(Root->filePath("Quildar"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const TSavedGame game = GameAfter(1);
        const QByteArray said = StandardErrorOf([&] {
            TKeptGames keeper(Folder);
            for (int i = 0; i < 3; ++i) {
                keeper.Keep(game);
                QTest::qWait(30);
            }
        });
        QCOMPARE(said.count('\n'), 1);
        QVERIFY2(said.contains(Folder.toLocal8Bit()), said.constData());
    }
};

QTEST_GUILESS_MAIN(KeptGamesTest)
#include "KeptGamesTest.moc"
