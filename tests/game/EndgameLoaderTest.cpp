// The endgame loader with small tables in a folder of the test's own: a missing file built and
// kept, then read again; a damaged one, one of another version and one that cannot be written,
// each said on standard error and the table there all the same; closed while it builds, it
// writes nothing; and the search thread's master takes the table once it is there.
#include "EndgameFile.h"
#include "Evaluation.h"
#include "EndgameLoader.h"
#include "SearchThread.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

#include <unistd.h>

namespace {

constexpr int Balls = 6;

// What the code under test writes on standard error meanwhile.
class TStandardError {
public:
    TStandardError()
    {
        std::fflush(stderr);
        Saved = ::dup(2);
        File.open();
        ::dup2(File.handle(), 2);
    }
    ~TStandardError() { Restore(); }
    QString Text()
    {
        Restore();
        File.seek(0);
        return QString::fromLocal8Bit(File.readAll());
    }

private:
    void Restore()
    {
        if (Saved < 0)
            return;
        std::fflush(stderr);
        ::dup2(Saved, 2);
        ::close(Saved);
        Saved = -1;
    }
    QTemporaryFile File;
    int Saved = -1;
};

std::string Native(const QString& file)
{
    return QFile::encodeName(file).toStdString();
}

// Asks the loader for its table and waits until it is there.
bool Loaded(TEndgameLoader& loader)
{
    QSignalSpy ready(&loader, &TEndgameLoader::Ready);
    loader.Need();
    return ready.wait(20000) && loader.Table();
}

} // namespace

class EndgameLoaderTest : public QObject {
    Q_OBJECT

private slots:
    // A folder of each case's own.
    void init()
    {
        Made = std::make_unique<QTemporaryDir>();
        QVERIFY(Made->isValid());
        Folder = QDir(Made->path());
    }

    void aMissingTableIsBuiltKeptAndReadAgain()
    {
        const QString file = Folder.filePath("cache/endgame.table");
        {
            TEndgameLoader loader(Balls);
            loader.SetFile(file);
            QVERIFY(!loader.Table());
            TStandardError said;
            QVERIFY(Loaded(loader));
            QVERIFY(loader.Built());
            QCOMPARE(loader.Table()->Balls(), Balls);
            QCOMPARE(said.Text(), QString());  // a first build is nothing to tell
        }
        const TEndgameFileRead kept = ReadEndgameFile(Native(file), Balls);
        QCOMPARE(int(kept.Status), int(TEndgameFileRead::TStatus::Read));

        TEndgameLoader again(Balls);
        again.SetFile(file);
        QVERIFY(Loaded(again));
        QVERIFY(!again.Built());
        QVERIFY(again.Table()->Codes() == kept.Table->Codes());
    }

    void aDamagedTableOrOneOfAnotherVersionIsBuiltAgain()
    {
        const QString file = Folder.filePath("endgame.table");
        const TEndgameTable other = *TEndgameTable::Build({Balls - 1, 1, nullptr});
        struct TCase {
            const char* Name;
            std::function<void()> Spoil;
            const char* Said;
        };
        const TCase cases[] = {
            {"damaged",
             [&] {
                 QFile spoilt(file);
                 QVERIFY(spoilt.open(QIODevice::ReadWrite));
                 spoilt.seek(EndgameHeaderBytes + 100);
                 spoilt.write("\x07", 1);
             },
             "sérült"},
            {"another version", [&] { QVERIFY(!WriteEndgameFile(Native(file), other)); }, "más változatú"},
        };
        for (const TCase& c : cases) {
            {
                TEndgameLoader first(Balls);
                first.SetFile(file);
                QVERIFY(Loaded(first));
            }
            c.Spoil();
            TEndgameLoader loader(Balls);
            loader.SetFile(file);
            TStandardError said;
            QVERIFY2(Loaded(loader), c.Name);
            QVERIFY2(loader.Built(), c.Name);
            const QString text = said.Text();
            QVERIFY2(text.startsWith("mirvel: ") && text.contains(c.Said) && text.contains(file), qPrintable(text));
            QCOMPARE(int(ReadEndgameFile(Native(file), Balls).Status), int(TEndgameFileRead::TStatus::Read));
        }
    }

    void aTableThatCannotBeKeptIsUsedAllTheSame()
    {
        // The folder's path runs through a plain file, which no one can make a folder of.
        QFile plain(Folder.filePath("plain"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        TEndgameLoader loader(Balls);
        loader.SetFile(Folder.filePath("plain/cache/endgame.table"));
        TStandardError said;
        QVERIFY(Loaded(loader));
        const QString text = said.Text();
        QVERIFY2(text.contains("nem tartható meg") && text.contains(Folder.filePath("plain/cache")), qPrintable(text));
    }

    void withoutAFileThereIsNoTable()
    {
        TEndgameLoader loader(Balls);
        loader.Need();
        loader.Wait();
        QVERIFY(!loader.Table());
    }

    void closedWhileItBuildsItWritesNothing()
    {
        const QString file = Folder.filePath("large.table");
        {
            TEndgameLoader loader(14);  // some seconds of building
            loader.SetFile(file);
            loader.Need();
        }
        QVERIFY(!QFile::exists(file));
        QCOMPARE(Folder.entryList(QDir::Files).size(), 0);  // nor a temporary file
    }

    // The first master search asks for the table and goes on without it; once it is there,
    // the searches answer from it in the positions it holds: a won one with its winning move.
    void theSearchesTakeTheTableOnceItIsThere()
    {
        TEndgameLoader loader(Balls);
        loader.SetFile(Folder.filePath("endgame.table"));
        QSignalSpy ready(&loader, &TEndgameLoader::Ready);
        TSearchThread searches;
        searches.Endgame = &loader;
        searches.MasterLimits().Time = {};
        searches.MasterLimits().Nodes = 20000;
        TSearchJob job;
        job.Master = true;
        job.Start.Pits = {0, 0, 2, 0, 1, 0, 0, 1, 0, 0, 2, 0};
        const auto search = [&] {
            std::optional<TSearchJob> found;
            searches.Start(job, [&](const std::shared_ptr<TSearchFlags>&, const TSearchJob& done) { found = done; });
            return QTest::qWaitFor([&] { return found.has_value(); }, 20000) ? found->MasterResult : TMasterResult{};
        };
        QVERIFY(search().Pit >= 0);
        QVERIFY(ready.count() == 1 || ready.wait(20000));
        const TEndgameValue exact = loader.Table()->Find(job.Start.Pits, 0);
        QVERIFY(exact.Balls > 0);
        const TMasterResult answer = search();
        QVERIFY(answer.Endgame);
        QCOMPARE(answer.Value, exact.Balls * BallValue);
        QCOMPARE(answer.Pit, exact.WinningPit);
    }

private:
    std::unique_ptr<QTemporaryDir> Made;
    QDir Folder;
};

QTEST_GUILESS_MAIN(EndgameLoaderTest)
#include "EndgameLoaderTest.moc"
