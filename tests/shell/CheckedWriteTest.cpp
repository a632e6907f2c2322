// The checked writer on real file systems: a small tmpfs that is made full, a read-only one,
// and the rights of files and folders. Run through tests/small-disk.sh (the file systems) and
// tests/unprivileged.sh (the rights count only for a user without privileges).
#include "CheckedWrite.h"
#include "FileName.h"
#include "InPlaceJournal.h"
#include "SystemError.h"
#include "TemporaryFiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <ctime>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray Read(const QString& file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("(cannot be read)");
}

void Write(const QString& file, const QByteArray& bytes)
{
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(out.write(bytes), bytes.size());
}

// A text of that many bytes that differs from any other made here.
QByteArray Text(qsizetype size, char letter)
{
    return QByteArray(size, letter);
}

mode_t ModeOf(const QString& file)
{
    struct stat status;
    return ::stat(QFile::encodeName(file).constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// Makes the file's time of its last change that many hours ago.
void Age(const QString& file, int hours)
{
    const timespec times[2] = {{std::time(nullptr) - hours * 3600, 0}, {std::time(nullptr) - hours * 3600, 0}};
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
}

// The journals left in the journals' folder.
QStringList Journals()
{
    return QDir(QFile::decodeName(InPlaceJournalFolder())).entryList({"*.journal"}, QDir::Files);
}

} // namespace

class CheckedWriteTest : public QObject {
    Q_OBJECT

    QString Disk = qEnvironmentVariable("MIRVEL_SMALL_DISK");
    QString ReadOnlyDisk = qEnvironmentVariable("MIRVEL_READ_ONLY_DISK");
    QString Folder;  // this case's folder on the small disk

    QString Path(const QString& name) const { return QDir(Folder).filePath(name); }

    // Fills the small disk to its last byte, with a file outside this case's folder.
    void FillDisk() const
    {
        QFile filler(QDir(Disk).filePath("filler"));
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Append));
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
        filler.close();
        QVERIFY(QFile(QDir(Disk).filePath("filler")).size() > 0);
    }

    // The files in this case's folder, by name.
    QStringList FolderHolds() const { return QDir(Folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot); }

    // A right the user should not have, which root and a user namespace's root have anyway.
    static void CannotWrite(const QString& path)
    {
        QVERIFY2(::access(QFile::encodeName(path).constData(), W_OK) != 0,
                 "rights do not count for this user: run the test unprivileged (tests/unprivileged.sh)");
    }

private slots:
    void initTestCase()
    {
        if (Disk.isEmpty() || ReadOnlyDisk.isEmpty())
            QFAIL("no small disk: run the test through tests/small-disk.sh");
        ::umask(022);
    }
    void init()
    {
        Folder = QDir(Disk).filePath(QTest::currentTestFunction());
        QVERIFY(QDir().mkpath(Folder));
    }
    void cleanup()
    {
        QFile::setPermissions(Folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QDir(Folder).removeRecursively();
        QFile::remove(QDir(Disk).filePath("filler"));
    }

    // The bytes are the file's whole content, with the rights of the file they replace (a new
    // file's are 0666 less the umask); a link stays a link, to the file written; nothing else
    // is left in the folder.
    void theBytesReplaceTheFileWhole()
    {
        const QString file = Path("game.mirvel");
        QVERIFY(!WriteWholeFile(file, Text(10000, 'a')));
        QCOMPARE(Read(file), Text(10000, 'a'));
        QCOMPARE(ModeOf(file), mode_t(0644));

        QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));
        QVERIFY(!WriteWholeFile(file, "short"));
        QCOMPARE(Read(file), QByteArray("short"));
        QCOMPARE(ModeOf(file), mode_t(0600));

        QVERIFY(QFile::link(file, Path("link.mirvel")));
        QVERIFY(!WriteWholeFile(Path("link.mirvel"), "through the link"));
        QVERIFY(QFileInfo(Path("link.mirvel")).isSymLink());
        QCOMPARE(Read(file), QByteArray("through the link"));
        QCOMPARE(FolderHolds(), QStringList({"game.mirvel", "link.mirvel"}));
    }

    // A full disk: the old file stays whole, a new one is not made, no temporary file is left,
    // and the failure names the file with "no space".
    void aFullDiskLeavesTheOldFileWhole()
    {
        const QString file = Path("game.mirvel");
        Write(file, Text(8192, 'o'));
        FillDisk();
        for (const qsizetype size : {qsizetype(1), qsizetype(100000)}) {
            const std::optional<TWriteFailure> failure = WriteWholeFile(file, Text(size, 'n'));
            QVERIFY(failure);
            QCOMPARE(failure->File, file);
            QCOMPARE(failure->Error, ENOSPC);
            QCOMPARE(Read(file), Text(8192, 'o'));
        }
        const std::optional<TWriteFailure> failure = WriteWholeFile(Path("new.mirvel"), Text(100000, 'n'));
        QVERIFY(failure);
        QCOMPARE(failure->Error, ENOSPC);
        QCOMPARE(FolderHolds(), QStringList({"game.mirvel"}));
    }

    // A folder that takes no new file: a file in it that may be written is written over; on a
    // full disk its old bytes are back; a file that is not there yet is the folder's refusal.
    void aReadOnlyFolderIsWrittenInPlace()
    {
        const QString file = Path("Mirvel.conf");
        Write(file, Text(3000, 'o'));
        QVERIFY(QFile::setPermissions(Folder, QFile::ReadOwner | QFile::ExeOwner));
        CannotWrite(Folder);

        QVERIFY(!WriteWholeFile(file, Text(2000, 'n')));
        QCOMPARE(Read(file), Text(2000, 'n'));
        QVERIFY(!WriteWholeFile(file, Text(3000, 'o')));

        FillDisk();
        const std::optional<TWriteFailure> failure = WriteWholeFile(file, Text(200000, 'n'));
        QVERIFY(failure);
        QCOMPARE(failure->File, file);
        QCOMPARE(failure->Error, ENOSPC);
        QCOMPARE(Read(file), Text(3000, 'o'));

        const std::optional<TWriteFailure> refused = WriteWholeFile(Path("new.conf"), "new");
        QVERIFY(refused);
        QCOMPARE(refused->File, Folder);
        QCOMPARE(refused->Error, EACCES);
        QCOMPARE(FailureText(*refused, Path("new.conf")), Folder + ": Hozzáférés megtagadva");
        QCOMPARE(FolderHolds(), QStringList({"Mirvel.conf"}));
    }

    // A file of another user's that anyone may write, in a folder where no one may replace
    // another's file (sticky, as /tmp is): it is written where it is.
    void anotherUsersFileInAStickyFolder()
    {
        const QString shared = QDir(Disk).filePath("shared");
        const QStringList before = QDir(Disk).entryList(QDir::Files);
        const uint owner = QFileInfo(shared).ownerId();
        QVERIFY(!WriteWholeFile(shared, "written"));
        QCOMPARE(Read(shared), QByteArray("written"));
        QCOMPARE(QFileInfo(shared).ownerId(), owner);
        QCOMPARE(QDir(Disk).entryList(QDir::Files), before);
    }

    // A name that is not UTF-8 is written by its very bytes, whatever they are; a text that
    // gives no such name goes as its UTF-8.
    void namesKeepTheirBytes()
    {
        const QByteArray names[] = {
            "j\xe1t\xe9k",       // Latin-2
            "cut\xc3",            // a sequence cut short
            "long\xc0\xaf",       // an overlong "/"
            "half\xed\xa0\x80",   // a surrogate in UTF-8
            "beyond\xf4\x90\x80\x80",
            "\xf0\x9f\x92\x99 \xc5\x91",  // valid: a heart and "ő"
        };
        for (const QByteArray& name : names) {
            const QByteArray path = QFile::encodeName(Folder) + '/' + name;
            const QString text = FileNameText(path);
            QCOMPARE(SystemFileName(text), path);
            QVERIFY(!WriteWholeFile(text, name));
            QCOMPARE(::access(path.constData(), F_OK), 0);
        }
    }

    // A temporary file that a write ended in the middle left is removed before the file is
    // written again; one whose writer still holds it is kept, and so are another file's, and
    // names of another pattern. With no name given, any file's go.
    void staleTemporaryFilesAreRemoved()
    {
        const QStringList leftovers = {"game.mirvel.tmp-Ab3dEf", "game.mirvel.tmp-zzzzzz"};
        const QStringList others = {"other.mirvel.tmp-Ab3dEf", "game.mirvel.tmp-Ab3d", "game.mirvel.tmp-Ab3dE!", "game.mirvel.Ab3dEf"};
        for (const QString& name : leftovers + others)
            Write(Path(name), "left");
        Write(Path("game.mirvel.tmp-Live01"), "being written");
        const int live = ::open(QFile::encodeName(Path("game.mirvel.tmp-Live01")).constData(), O_RDONLY);
        QCOMPARE(::flock(live, LOCK_EX), 0);
        QVERIFY(QFile::link(Path("elsewhere"), Path("game.mirvel.tmp-Link01")));

        QVERIFY(!WriteWholeFile(Path("game.mirvel"), "game"));
        QStringList expected = others + QStringList{"game.mirvel", "game.mirvel.tmp-Link01", "game.mirvel.tmp-Live01"};
        expected.sort();
        QCOMPARE(FolderHolds(), expected);

        RemoveStaleTemporaries(QFile::encodeName(Folder));
        expected.removeOne("other.mirvel.tmp-Ab3dEf");
        QCOMPARE(FolderHolds(), expected);
        ::close(live);
        RemoveStaleTemporaries(QFile::encodeName(Folder));
        expected.removeOne("game.mirvel.tmp-Live01");
        QCOMPARE(FolderHolds(), expected);
    }

    // Earlier versions' temporary files ("NAME.XXXXXX") beside the program's own files go when
    // they are over a day old, begin as those files do, and their six characters look drawn;
    // anything else stays, a user's "Mirvel.conf.backup" among them.
    void earlierLeftoversAreRemovedAndNothingElse_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("hours");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("removed");
        const QByteArray settings = "[ProgramOptions]\nName0=Anna\n";
        const QByteArray game = "{\"format\":\"mirvel\",\"version\":2,\"names\":[";
        const QByteArray oldGame = "{\n    \"computerPlayer\": 1,\n    \"current\": 0,\n    \"format\": \"mirvel\",\n";
        QTest::newRow("settings") << "Mirvel.conf.xB3kQz" << 30 << settings << true;
        QTest::newRow("settings, cut short") << "Mirvel.conf.Qa9Zk1" << 30 << QByteArray("[General]") << true;
        QTest::newRow("a kept game") << "kept-20250101-101010.000-42.mirvel.a0Bc9D" << 30 << game << true;
        QTest::newRow("a kept game of version 1") << "kept-20250101-101010.000-42.mirvel.a0Bc9D" << 30 << oldGame << true;
        QTest::newRow("an hour old") << "Mirvel.conf.xB3kQz" << 1 << settings << false;
        QTest::newRow("a backup") << "Mirvel.conf.backup" << 30 << settings << false;
        QTest::newRow("a backup, capitalised") << "Mirvel.conf.Backup" << 30 << settings << false;
        QTest::newRow("a backup, numbered") << "Mirvel.conf.old123" << 30 << settings << false;
        QTest::newRow("not the settings' text") << "Mirvel.conf.xB3kQz" << 30 << QByteArray("Name0=Anna\n") << false;
        QTest::newRow("empty") << "Mirvel.conf.xB3kQz" << 30 << QByteArray() << false;
        QTest::newRow("another program's game") << "kept-1.mirvel.a0Bc9D" << 30 << QByteArray("{\"format\": \"other\"}") << false;
        QTest::newRow("settings beside a kept game") << "kept-1.mirvel.a0Bc9D" << 30 << settings << false;
        QTest::newRow("not the program's file") << "notes.conf.xB3kQz" << 30 << settings << false;
    }
    void earlierLeftoversAreRemovedAndNothingElse()
    {
        QFETCH(QString, name);
        QFETCH(int, hours);
        QFETCH(QByteArray, text);
        QFETCH(bool, removed);
        Write(Path(name), text);
        Age(Path(name), hours);
        const QByteArray folder = QFile::encodeName(Folder);
        RemoveEarlierLeftovers(folder, {[](std::string_view file) { return file == "Mirvel.conf"; }, BeginsAsSettings});
        RemoveEarlierLeftovers(folder, {[](std::string_view file) { return file.starts_with("kept-") && file.ends_with(".mirvel"); },
                                        BeginsAsGameFile});
        QCOMPARE(QFileInfo::exists(Path(name)), !removed);
    }

    // A file written over in place, its write ended in the middle: its journal puts the old
    // bytes back at the next start. A file found whole (the write had ended, or not begun)
    // stays as it is; a journal cut short as it was made is only removed; a journal whose
    // writer is at work is left to it.
    void aJournalPutsBackWhatAnEndInTheMiddleTore()
    {
        const QString file = Path("Mirvel.conf");
        const QByteArray file8 = QFile::encodeName(file);
        const QByteArray old = Text(5000, 'o'), now = Text(3000, 'n');
        const auto leaveJournal = [&] {
            TWriteFailure failure;
            std::optional<TInPlaceJournal> journal = TInPlaceJournal::Take(file8, failure);
            QVERIFY2(journal, qPrintable(failure.File));
            QVERIFY(journal->Keep(old, now, failure));
        };  // ended without Finish, as by kill -9

        const QByteArray torn = now + old.mid(now.size());
        for (const QByteArray& found : {torn, now.left(1000), QByteArray(), now, old}) {
            Write(file, found);
            leaveJournal();
            QCOMPARE(Journals().size(), 1);
            const std::vector<TPutBack> putBack = RecoverInPlaceWrites();
            QVERIFY(Journals().isEmpty());
            const bool whole = found == now || found == old;
            QCOMPARE(Read(file), whole ? found : old);
            QCOMPARE(putBack.size(), std::size_t(whole ? 0 : 1));
            if (!whole)
                QCOMPARE(putBack[0].File, file);
        }

        Write(file, torn);
        leaveJournal();
        const QString journal = QDir(QFile::decodeName(InPlaceJournalFolder())).filePath(Journals().value(0));
        QVERIFY(::truncate(QFile::encodeName(journal).constData(), QFileInfo(journal).size() - 1) == 0);
        QVERIFY(RecoverInPlaceWrites().empty());
        QVERIFY(Journals().isEmpty());
        QCOMPARE(Read(file), torn);

        {
            TWriteFailure failure;
            std::optional<TInPlaceJournal> live = TInPlaceJournal::Take(file8, failure);
            QVERIFY(live && live->Keep(torn, now, failure));
            QVERIFY(RecoverInPlaceWrites().empty());
            QCOMPARE(Journals().size(), 1);
            live->Finish();
        }
        QVERIFY(Journals().isEmpty());
        QCOMPARE(Read(file), torn);
    }

    // In a folder that takes no new file, a write killed at any moment leaves the file whole
    // once the journal has been seen to (as the next start does): the old text or the new,
    // never part of each. The texts differ in length, so that a cut and a mixture both show.
    void killedInTheMiddleOfWritesInPlaceNoFileIsTorn()
    {
        QTemporaryDir room;  // larger than the small disk
        const QString folder = room.filePath("read-only");
        QVERIFY(QDir().mkpath(folder));
        const QString file = QDir(folder).filePath("Mirvel.conf");
        const QByteArray texts[2] = {Text(6 << 20, 'a'), Text(4 << 20, 'b')};
        Write(file, texts[0]);
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        const auto writable = qScopeGuard([&folder] { QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); });
        CannotWrite(folder);

        QElapsedTimer clock;
        clock.start();
        QVERIFY(!WriteWholeFile(file, texts[1]) && !WriteWholeFile(file, texts[0]));
        const qint64 cycle = std::max<qint64>(clock.nsecsElapsed() / 1000, 1000);  // two writes, in microseconds

        int midWrite = 0;
        for (int run = 0; run < 30; ++run) {
            const pid_t writer = ::fork();
            QVERIFY(writer >= 0);
            if (writer == 0) {
                for (int i = 1;; ++i)
                    WriteWholeFile(file, texts[i % 2]);
            }
            ::usleep(static_cast<useconds_t>(QRandomGenerator::global()->bounded(cycle)));
            ::kill(writer, SIGKILL);
            QCOMPARE(::waitpid(writer, nullptr, 0), writer);
            midWrite += Journals().isEmpty() ? 0 : 1;
            RecoverInPlaceWrites();
            const QByteArray found = Read(file);
            QVERIFY2(found == texts[0] || found == texts[1], qPrintable(QStringLiteral("run %1: %2 bytes").arg(run).arg(found.size())));
            QVERIFY(Journals().isEmpty());
        }
        qInfo("%d of 30 writes were killed while their journal stood", midWrite);
        QVERIFY(midWrite > 0);  // else the test has not reached what it tests
    }

    // A file over MaxInPlaceBytes is not written over in place, nor is any file whose journal
    // cannot be made: either leaves the file as it was, and says why.
    void whatCannotBeJournalledIsNotWrittenInPlace()
    {
        QTemporaryDir room;
        const QString large = room.filePath("large.mirvel");
        Write(large, "start");
        QVERIFY(::truncate(QFile::encodeName(large).constData(), MaxInPlaceBytes + 1) == 0);  // sparse: no room taken
        {
            QVERIFY(QFile::setPermissions(room.path(), QFile::ReadOwner | QFile::ExeOwner));
            const auto writable = qScopeGuard([&room] { QFile::setPermissions(room.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); });
            const std::optional<TWriteFailure> tooLarge = WriteWholeFile(large, "small");
            QVERIFY(tooLarge);
            QCOMPARE(tooLarge->Error, TooLargeToWriteInPlace);
            QCOMPARE(QFileInfo(large).size(), MaxInPlaceBytes + 1);
        }

        const QString file = Path("Mirvel.conf");
        Write(file, "old");
        QVERIFY(QFile::setPermissions(Folder, QFile::ReadOwner | QFile::ExeOwner));
        const QByteArray cache = qgetenv("XDG_CACHE_HOME");
        qputenv("XDG_CACHE_HOME", QFile::encodeName(Path("Mirvel.conf")));  // a file, where a folder should be
        const std::optional<TWriteFailure> noJournal = WriteWholeFile(file, "new");
        if (cache.isNull())
            qunsetenv("XDG_CACHE_HOME");
        else
            qputenv("XDG_CACHE_HOME", cache);
        QVERIFY(noJournal);
        QCOMPARE(noJournal->Error, ENOTDIR);
        QVERIFY2(noJournal->File.startsWith(file + "/"), qPrintable(noJournal->File));
        QCOMPARE(Read(file), QByteArray("old"));
    }

    // What is refused before anything is written: each case leaves what was there as it was.
    void filesThatCannotBeWrittenAreLeftAlone_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("error");
        QTest::newRow("read-only file") << "read-only file" << EACCES;
        QTest::newRow("a folder by that name") << "folder" << EISDIR;
        QTest::newRow("a named pipe by that name") << "pipe" << NotARegularFile;
        QTest::newRow("no such folder") << "no folder" << ENOENT;
        QTest::newRow("its folder is a file") << "parent is a file" << ENOTDIR;
        QTest::newRow("read-only file system, old file") << "read-only disk" << EROFS;
        QTest::newRow("read-only file system, new file") << "read-only disk, new" << EROFS;
    }
    void filesThatCannotBeWrittenAreLeftAlone()
    {
        QFETCH(QString, kind);
        QFETCH(int, error);
        QString file = Path("game.mirvel");
        if (kind == "read-only file") {
            Write(file, "old");
            QVERIFY(QFile::setPermissions(file, QFile::ReadOwner));
            CannotWrite(file);
        } else if (kind == "folder") {
            QVERIFY(QDir().mkpath(file));
        } else if (kind == "pipe") {
            QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        } else if (kind == "no folder") {
            file = Path("none/game.mirvel");
        } else if (kind == "parent is a file") {
            Write(Path("plain"), "old");
            file = Path("plain/game.mirvel");
        } else if (kind == "read-only disk") {
            file = QDir(ReadOnlyDisk).filePath("old");
        } else {
            file = QDir(ReadOnlyDisk).filePath("new.mirvel");
        }
        const QStringList before = FolderHolds();
        const QStringList readOnlyBefore = QDir(ReadOnlyDisk).entryList(QDir::Files);
        const QByteArray old = QFileInfo(file).isFile() ? Read(file) : QByteArray();

        const std::optional<TWriteFailure> failure = WriteWholeFile(file, "new");
        QVERIFY(failure);
        QCOMPARE(failure->Error, error);
        QCOMPARE(FolderHolds(), before);
        QCOMPARE(QDir(ReadOnlyDisk).entryList(QDir::Files), readOnlyBefore);
        if (QFileInfo(file).isFile())
            QCOMPARE(Read(file), old);
    }
};

QTEST_GUILESS_MAIN(CheckedWriteTest)
#include "CheckedWriteTest.moc"
