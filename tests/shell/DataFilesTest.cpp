// Where the pictures, sounds and modules are looked for: in a tree laid out as installed, with
// the program in prefix/bin, its data and modules' folders beside it, and a current folder
// elsewhere.
#include "DataFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

#include <sys/stat.h>

namespace {

// Where a file of the name is put before it is looked for.
enum class TPlace { Current, Program, Data };
// What is put there: a file, a link to a file elsewhere, a folder, a named pipe.
enum class TKind { File, Link, Folder, Pipe };

struct TEntry {
    TPlace Place;
    TKind Kind;
};
using TEntries = std::vector<TEntry>;

} // namespace

Q_DECLARE_METATYPE(TPlace)
Q_DECLARE_METATYPE(TEntries)

class DataFilesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> Root;
    QString Current, Program, Data;

    QString FolderOf(TPlace place) const
    {
        return place == TPlace::Current ? Current : place == TPlace::Program ? Program : Data;
    }

    void Put(const TEntry& entry, const QString& name) const
    {
        const QString path = QDir(FolderOf(entry.Place)).filePath(name);
        switch (entry.Kind) {
        case TKind::File: {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("x");
            break;
        }
        case TKind::Link: {
            const QString target = Root->filePath("elsewhere-" + name);
            QFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(QFile::link(target, path));
            break;
        }
        case TKind::Folder:
            QVERIFY(QDir().mkpath(path));
            break;
        case TKind::Pipe:
            QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
            break;
        }
    }

private slots:
    void init()
    {
        Root = std::make_unique<QTemporaryDir>();
        QVERIFY(Root->isValid());
        Current = Root->filePath("home/player");
        Program = Root->filePath("opt/mirvel/bin");
        Data = QDir::cleanPath(QDir(Program).filePath(MIRVEL_DATA_FROM_PROGRAM));
        for (const QString& folder : {Current, Program, Data})
            QVERIFY(QDir().mkpath(folder));
    }

    void cleanup() { Root.reset(); }

    void theFoldersAreTriedInOrder()
    {
        QCOMPARE(PictureFolders(Current, Program), (QStringList{Current, Program, Data}));
        QCOMPARE(SoundFolders(Program), (QStringList{Program, Data}));
        // A module is code: never looked for in the current folder, nor among the data.
        const QString modules = QDir::cleanPath(QDir(Program).filePath(MIRVEL_MODULES_FROM_PROGRAM));
        QCOMPARE(ModuleFolders(Program), (QStringList{Program, modules}));
        // Started from its own folder, as the build does, the program's folder is tried once.
        QCOMPARE(PictureFolders(Program, Program), (QStringList{Program, Data}));
        // Folders are made absolute and clean.
        QCOMPARE(PictureFolders(Current + "/./x/..", Program + "/"), (QStringList{Current, Program, Data}));
    }

    void aPictureIsFoundInTheFirstFolderThatHoldsIt_data()
    {
        QTest::addColumn<TEntries>("entries");
        QTest::addColumn<TPlace>("found");
        const TEntry dataFile{TPlace::Data, TKind::File};
        QTest::newRow("the current folder's wins") << TEntries{dataFile, {TPlace::Current, TKind::File}} << TPlace::Current;
        QTest::newRow("the data folder's") << TEntries{dataFile} << TPlace::Data;
        QTest::newRow("beside the program, as in the build") << TEntries{{TPlace::Program, TKind::File}, dataFile}
                                                             << TPlace::Program;
        QTest::newRow("a link to a file counts") << TEntries{{TPlace::Current, TKind::Link}, dataFile} << TPlace::Current;
        QTest::newRow("a folder does not") << TEntries{{TPlace::Current, TKind::Folder}, dataFile} << TPlace::Data;
        QTest::newRow("a named pipe does not") << TEntries{{TPlace::Current, TKind::Pipe}, dataFile} << TPlace::Data;
    }

    void aPictureIsFoundInTheFirstFolderThatHoldsIt()
    {
        QFETCH(TEntries, entries);
        QFETCH(TPlace, found);
        for (const TEntry& entry : entries)
            Put(entry, "mirvel.jpg");
        const std::optional<TDataFile> file = FindDataFile("mirvel.jpg", PictureFolders(Current, Program));
        QVERIFY(file);
        QCOMPARE(file->Folder, FolderOf(found));
        QCOMPARE(file->Path, QDir(FolderOf(found)).filePath("mirvel.jpg"));
    }

    void aSoundIsNotLookedForInTheCurrentFolder()
    {
        Put({TPlace::Current, TKind::File}, "pop.wav");
        QVERIFY(!FindDataFile("pop.wav", SoundFolders(Program)));
        Put({TPlace::Data, TKind::File}, "pop.wav");
        QCOMPARE(FindDataFile("pop.wav", SoundFolders(Program))->Folder, Data);
        Put({TPlace::Program, TKind::File}, "pop.wav");
        QCOMPARE(FindDataFile("pop.wav", SoundFolders(Program))->Folder, Program);
    }

    void aMissingFileIsLookedForInEveryFolder()
    {
        Put({TPlace::Current, TKind::Folder}, "mirvel.jpg");
        const QStringList folders = PictureFolders(Current, Program);
        QVERIFY(!FindDataFile("mirvel.jpg", folders));
        QCOMPARE(NotFoundText("mirvel.jpg", folders),
                 QString("nem található itt: %1/mirvel.jpg, %2/mirvel.jpg, %3/mirvel.jpg").arg(Current, Program, Data));
    }
};

QTEST_GUILESS_MAIN(DataFilesTest)
#include "DataFilesTest.moc"
