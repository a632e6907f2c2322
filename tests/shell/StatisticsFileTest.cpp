// The statistics' file: two programs counting into it at once keep each other's games, a
// damaged file is put aside and said once, one of another version or that cannot be read is
// left as it is, and a reset forgets every game.
#include "StatisticsFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include <cstdio>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace {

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

QByteArray Contents(const QString& file)
{
    QFile read(file);
    return read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray("(none)");
}

void Write(const QString& file, const QByteArray& bytes)
{
    QFile written(file);
    QVERIFY(written.open(QIODevice::WriteOnly | QIODevice::Truncate));
    written.write(bytes);
}

TCountedGame Game(std::uint64_t id, TOutcome outcome = TOutcome::Win, int store = 40)
{
    return {id, TOpponent::Degree2, outcome, store};
}

} // namespace

class StatisticsFileTest : public QObject {
    Q_OBJECT

    QTemporaryDir Folder;
    QString File() const { return Folder.filePath("statistics.txt"); }

private slots:
    void init() { QFile::remove(File()), QFile::remove(File() + ".damaged"); }

    // Each counts into what the file holds when it counts: the other program's games stay, and
    // a game counted again by either replaces its count. Counting at the same time, from two
    // threads, loses none.
    void twoProgramsKeepEachOthersGames()
    {
        TStatisticsFile first(File()), second(File());
        QCOMPARE(first.Read(), TStatistics{});
        first.Count(Game(1));
        second.Count(Game(2, TOutcome::Loss, 30));
        first.Count(Game(3));
        second.Count(Game(1, TOutcome::Draw, 36));
        const TStatistics read = first.Read();
        QCOMPARE(read.Games.size(), std::size_t(3));
        QCOMPARE(read.Games[0], Game(1, TOutcome::Draw, 36));
        QCOMPARE(read.Games[1], Game(2, TOutcome::Loss, 30));
        QCOMPARE(second.Read(), read);

        constexpr int EachCounts = 30;
        auto counting = [this](std::uint64_t from) {
            TStatisticsFile file(File());
            for (std::uint64_t id = from; id < from + EachCounts; ++id)
                file.Count(Game(id));
        };
        std::thread one(counting, 100), other(counting, 200);
        one.join();
        other.join();
        QCOMPARE(first.Read().Games.size(), std::size_t(3 + 2 * EachCounts));
        QVERIFY(!QFile::exists(File() + ".lock"));
    }

    // A damaged file goes aside as it was, said once on standard error with what is wrong, and
    // the counting begins anew; the window's read does the same.
    void aDamagedFileIsPutAside()
    {
        for (const bool byCount : {true, false}) {
            init();
            const QByteArray damaged = "mirvel-statistics 1\ngame 00000000000000aa degree2 win 40\ngame oops\n";
            Write(File(), damaged);
            TStatisticsFile file(File());
            const QByteArray said = StandardErrorOf([&] {
                if (byCount)
                    file.Count(Game(7));
                else
                    QCOMPARE(file.Read(), TStatistics{});
            });
            QVERIFY2(said.count('\n') == 1 && said.contains("3.") && said.contains(".damaged"), said.constData());
            QCOMPARE(Contents(File() + ".damaged"), damaged);
            TStatistics expected;
            if (byCount)
                expected.Count(Game(7));
            QCOMPARE(file.Read(), expected);
            QCOMPARE(StandardErrorOf([&] { file.Count(Game(8)); }), QByteArray());
        }
    }

    // A file of a later version, or one that cannot be read, is neither put aside nor written
    // over: nothing is counted, said once however many games come.
    void aFileOfAnotherVersionOrUnreadableStaysAsItIs()
    {
        const QByteArray later = "mirvel-statistics 2\nwhatever comes in it\n";
        Write(File(), later);
        TStatisticsFile file(File());
        const QByteArray said = StandardErrorOf([&] {
            file.Count(Game(1));
            file.Count(Game(2));
            QCOMPARE(file.Read(), TStatistics{});
        });
        QCOMPARE(said.count('\n'), 2);  // the count's, and the read's
        QCOMPARE(Contents(File()), later);
        QVERIFY(!QFile::exists(File() + ".damaged"));
        QString reason;
        QVERIFY(!file.Reset(reason));
        QVERIFY(!reason.isEmpty());
        QCOMPARE(Contents(File()), later);

        // A folder by the file's name.
        QFile::remove(File());
        QVERIFY(QDir().mkdir(File()));
        const QByteArray refused = StandardErrorOf([&] { file.Count(Game(3)); });
        QVERIFY2(refused.contains("statistics.txt"), refused.constData());
        QVERIFY(QDir().rmdir(File()));
    }

    void aResetForgetsEveryGame()
    {
        TStatisticsFile file(File());
        file.Count(Game(1));
        file.Count(Game(2));
        QString reason;
        QVERIFY(file.Reset(reason));
        QVERIFY(reason.isEmpty());
        QCOMPARE(file.Read(), TStatistics{});
        QCOMPARE(Contents(File()), QByteArray("mirvel-statistics 1\n"));
        file.Count(Game(1));
        QCOMPARE(file.Read().Games.size(), std::size_t(1));
    }
};

QTEST_GUILESS_MAIN(StatisticsFileTest)
#include "StatisticsFileTest.moc"
