// The checked writer on real file systems: a small tmpfs that is made full, a read-only one,
// and the rights of files and folders. Run through tests/small-disk.sh (the file systems) and
// tests/unprivileged.sh (the rights count only for a user without privileges).
#include "CheckedWrite.h"
#include "FileName.h"
#include "SystemError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <cerrno>

#include <sys/stat.h>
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
