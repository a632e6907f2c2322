// The window's files on file systems that fail: a game saved over an old one, the options
// confirmed, a "Nézet" switch and a game opened while the disk is full, or read-only; a game
// in a folder without the right to search it, a picture without the right to read it. Each old
// file stays whole, and the failure is said: in a box for a game, in Hungarian, on standard
// error for the settings (whose values hold for the run).
//
// Run through tests/small-disk.sh (a small tmpfs that is made full, a read-only one) and
// tests/unprivileged.sh (rights count only for a user without privileges).
#include "Main.h"
#include "NameLength.h"
#include "Options.h"
#include "PictureFiles.h"
#include "ShellFixture.h"
#include "ui_Options.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include <memory>
#include <stdexcept>

#include <unistd.h>

namespace {

QByteArray Read(const QString& file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("(cannot be read)");
}

} // namespace

class FileSystemTest : public QObject, TWindowUnderTest {
    Q_OBJECT

    std::unique_ptr<TShellFixture> Fixture;
    const QString Disk = qEnvironmentVariable("MIRVEL_SMALL_DISK");
    const QString ReadOnlyDisk = qEnvironmentVariable("MIRVEL_READ_ONLY_DISK");

    QString OnDisk(const QString& name) const { return QDir(Disk).filePath(name); }
    QString SettingsFile() const { return OnDisk("config/Quildar/Mirvel.conf"); }

    // Fills the small disk to its last byte.
    void FillDisk() const
    {
        QFile filler(OnDisk("filler"));
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Append));
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }

    // The files in a folder of the disk, by name: no temporary file is left beside them.
    static QStringList Holds(const QString& folder) { return QDir(folder).entryList(QDir::Files | QDir::Hidden); }

    // The window, on settings of the small disk that give a name and two human players.
    TMainForm& Start()
    {
        QDir().mkpath(QFileInfo(SettingsFile()).absolutePath());
        QFile file(SettingsFile());
        if (!file.open(QIODevice::WriteOnly) || file.write("[ProgramOptions]\nName0=Anna\nComputerPlayerIndex=-1\n") < 0)
            qFatal("cannot write %s", qPrintable(SettingsFile()));
        file.close();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, OnDisk("config"));
        NewWindow(Fixture->Store).show();
        QCoreApplication::processEvents();
        return *Window;
    }

    // The options dialog confirmed with a new name for player 0, and for player 1 when given.
    void ConfirmName(const QString& name, const QString& second = {})
    {
        DriveNext<TOptionsForm>([name, second](TOptionsForm& dialog) {
            dialog.Form->PlayerName1->setText(name);
            if (!second.isEmpty())
                dialog.Form->PlayerName2->setText(second);
            dialog.accept();
        });
        Window->OptionsActionExecute();
    }

private slots:
    void initTestCase()
    {
        if (Disk.isEmpty() || ReadOnlyDisk.isEmpty())
            QFAIL("no small disk: run the test through tests/small-disk.sh");
    }
    void init() { Fixture = std::make_unique<TShellFixture>(); }
    void cleanup()
    {
        Window.reset();
        Fixture.reset();
        QFile::remove(OnDisk("filler"));
        QFile::setPermissions(OnDisk("config/Quildar"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QDir(OnDisk("config")).removeRecursively();
        QDir(OnDisk("games")).removeRecursively();
    }

    // A game saved over an old one on a full disk: the old game is whole, the box names the
    // file and the reason, and the game goes on.
    void aGameSavedOnAFullDisk()
    {
        TMainForm& window = Start();
        QVERIFY(QDir().mkpath(OnDisk("games")));
        const QString game = OnDisk("games/game.mirvel");
        QVERIFY(window.SaveGame(game));
        const QByteArray old = Read(game);
        Click(2);
        Settle();
        FillDisk();

        TSeenBox seen;
        CloseNextBox(seen);
        QVERIFY(!window.SaveGame(game));
        QCOMPARE(seen.Title, QStringLiteral("Mentés"));
        QVERIFY2(seen.Text.contains(game), qPrintable(seen.Text));
        QVERIFY2(seen.Text.contains("Nincs elég szabad hely az eszközön."), qPrintable(seen.Text));
        QCOMPARE(Read(game), old);
        QCOMPARE(Holds(OnDisk("games")), QStringList{"game.mirvel"});
        QVERIFY(window.OpenGame(game));  // the old game, whole
    }

    // The settings on a full disk: the options confirmed, a switch of "Nézet" and a game
    // opened each leave the file as it was and say so on standard error; the values chosen
    // hold for the run. Then, with room again, the next save writes them.
    void theSettingsOnAFullDisk()
    {
        TMainForm& window = Start();
        QVERIFY(QDir().mkpath(OnDisk("games")));
        const QString game = OnDisk("games/game.mirvel");
        QVERIFY(window.SaveGame(game));
        const QByteArray old = Read(SettingsFile());
        FillDisk();

        const QStringList said = SaidWhile([&] {
            ConfirmName("Béla");
            window.ViewMenu->SoundItem->trigger();
            QVERIFY(window.OpenGame(game));  // its names become the settings
        });
        QCOMPARE(said.size(), 3);
        for (const QString& line : said)
            QVERIFY2(line.contains("nem írhatók a beállítások ide: " + SettingsFile() + " (No space left on device)"),
                     qPrintable(line));
        QCOMPARE(Read(SettingsFile()), old);
        QCOMPARE(Holds(OnDisk("config/Quildar")), QStringList{"Mirvel.conf"});
        // A load finds them in the store.
        TSettingsFile file;
        file.Store = &Fixture->Store;
        TSettings loaded;
        QVERIFY(file.Load(loaded));
        QCOMPARE(loaded.PlayerNames[0], std::string("Anna"));  // the opened game's
        QVERIFY(!LoadViewSettings(&Fixture->Store).SoundOn);

        QFile::remove(OnDisk("filler"));
        ConfirmName("Cili");
        QCOMPARE(TShellFixture::Stored("ProgramOptions/Name0").toString(), QStringLiteral("Cili"));
        QCOMPARE(TShellFixture::Stored("ProgramOptions/SoundOn").toInt(), 0);
    }

    // A save that failed on a full disk, then, with room again, one switch of "Nézet" saved
    // alone: the file holds both, the name whose save failed and the switch.
    void aFailedSaveGoesOutWithTheNextGoodOne()
    {
        Start();
        FillDisk();
        QCOMPARE(SaidWhile([&] { ConfirmName("Béla"); }).size(), 1);
        QCOMPARE(TShellFixture::Stored("ProgramOptions/Name0").toString(), QStringLiteral("Anna"));
        QFile::remove(OnDisk("filler"));
        Window->ViewMenu->FastBallsItem->trigger();
        QCOMPARE(TShellFixture::Stored("ProgramOptions/Name0").toString(), QStringLiteral("Béla"));
        QCOMPARE(TShellFixture::Stored("ProgramOptions/FastBalls").toInt(), 1);
    }

    // A settings folder that takes no new file, on a full disk: the file is written in place,
    // and when the longer text does not fit, its old bytes are back. (The tmpfs gives a file
    // room by pages of 4 KiB: the new text takes more, two names of control characters
    // written as "\x1" each.)
    void aReadOnlySettingsFolderOnAFullDisk()
    {
        Start();
        const QByteArray old = Read(SettingsFile());
        QVERIFY(QFile::setPermissions(OnDisk("config/Quildar"), QFile::ReadOwner | QFile::ExeOwner));
        QVERIFY2(::access(QFile::encodeName(OnDisk("config/Quildar")).constData(), W_OK) != 0,
                 "rights do not count for this user: run the test unprivileged (tests/unprivileged.sh)");
        FillDisk();
        const QString longest(MaxNameLength, QChar(1));
        const QStringList said = SaidWhile([&] { ConfirmName(longest, longest); });
        QCOMPARE(said.size(), 1);
        QVERIFY2(said[0].contains("(No space left on device)"), qPrintable(said[0]));
        QCOMPARE(Read(SettingsFile()), old);

        QFile::remove(OnDisk("filler"));
        ConfirmName("Dóra");
        QCOMPARE(TShellFixture::Stored("ProgramOptions/Name0").toString(), QStringLiteral("Dóra"));
    }

    // A read-only file system: a game saved over one there is refused, the file whole.
    void aGameSavedOnAReadOnlyDisk()
    {
        TMainForm& window = Start();
        const QString game = QDir(ReadOnlyDisk).filePath("old");
        const QByteArray old = Read(game);
        TSeenBox seen;
        CloseNextBox(seen);
        QVERIFY(!window.SaveGame(game));
        QVERIFY2(seen.Text.contains("Csak olvasható fájlrendszer."), qPrintable(seen.Text));
        QCOMPARE(Read(game), old);
    }

    // A game in a folder the player may not search is refused as such, not as missing.
    void aGameInAFolderWithoutTheRightToSearchIt()
    {
        TMainForm& window = Start();
        QVERIFY(QDir().mkpath(OnDisk("games")));
        const QString game = OnDisk("games/game.mirvel");
        QVERIFY(window.SaveGame(game));
        QVERIFY(QFile::setPermissions(OnDisk("games"), QFile::ReadOwner | QFile::WriteOwner));
        TSeenBox seen;
        CloseNextBox(seen);
        QVERIFY(!window.OpenGame(game));
        QFile::setPermissions(OnDisk("games"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(seen.Title, QStringLiteral("Megnyitás"));
        QVERIFY2(seen.Text.contains("Nem nyitható meg: Hozzáférés megtagadva."), qPrintable(seen.Text));
    }

    // A picture the player may not read is named with that reason, not as missing.
    void aPictureThatMayNotBeRead()
    {
        QVERIFY(QDir().mkpath(OnDisk("pictures")));
        QVERIFY(QFile::copy("mirvel.jpg", OnDisk("pictures/mirvel.jpg")));
        QVERIFY(QFile::setPermissions(OnDisk("pictures/mirvel.jpg"), {}));
        const QString here = QDir::currentPath();
        QVERIFY(QDir::setCurrent(OnDisk("pictures")));
        QString error;
        try {
            LoadPictures();
        } catch (const std::exception& e) {
            error = QString::fromStdString(e.what());
        }
        QDir::setCurrent(here);
        QDir(OnDisk("pictures")).removeRecursively();
        QVERIFY2(error.contains("mirvel.jpg (Hozzáférés megtagadva)"), qPrintable(error));
    }
};

QTEST_MAIN(FileSystemTest)
#include "FileSystemTest.moc"
