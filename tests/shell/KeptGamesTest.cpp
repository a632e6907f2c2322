// The games kept between runs, without a window: each run writes its own file, the next start
// reads the newest that opens, a damaged one is said and passed over, the oldest beyond the few
// kept are removed, a game handed over just before the end is written all the same, and a
// folder that cannot be made is said once.
#include "KeptGames.h"

#include "Play.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include <cstdio>
#include <memory>

#include <unistd.h>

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
