// The settings store on the settings file, as the game loads and saves its settings and the
// window its own.
#include "DebugFlags.h"
#include "NameLength.h"
#include "SettingsFile.h"
#include "ShellFixture.h"
#include "ViewSettings.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <cerrno>
#include <memory>

class SettingsStoreTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TShellFixture> Fixture;
    // The game's settings and the file they are kept in, on the fixture's store, as the game
    // keeps them.
    TSettings Settings;
    std::unique_ptr<TSettingsFile> File;

    void Load() { File->Load(Settings); }
    void Save() { File->Save(Settings); }

private slots:
    void init()
    {
        Fixture = std::make_unique<TShellFixture>();
        Settings = TSettings();
        File = std::make_unique<TSettingsFile>();
        File->Store = &Fixture->Store;
    }
    void cleanup()
    {
        File.reset();
        Fixture.reset();
    }

    void aFirstStartLoadsTheDefaultsAndWritesNothing()
    {
        Settings.PlayerNames[0] = "x";
        Settings.InitialNumOfPieces = 4;
        Load();
        QCOMPARE(Settings.PlayerNames[0], std::string("Játékos 1"));
        QCOMPARE(Settings.PlayerNames[1], std::string("Játékos 2"));
        QCOMPARE(Settings.ComputerPlayerIndex, 1);
        QCOMPARE(Settings.ComputerPlayerDegree, 2);
        QCOMPARE(Settings.InitialNumOfPieces, 6);
        QVERIFY(!QFile::exists(Fixture->FilePath()));
    }

    // What one key writes, the next one reads: names in UTF-8, -1 for no computer player,
    // the game's values under [ProgramOptions] and the debug flags at the top.
    void whatIsWrittenIsReadBack()
    {
        {
            std::unique_ptr<TSettingsKey> key = Fixture->Store.OpenProgramKey();
            QVERIFY(key);
            key->WriteString("DebugFlags", "Ball=1;");
            QVERIFY(key->OpenKey("ProgramOptions"));
            key->WriteString("Name0", "Őrsi Éva");
            key->WriteString("Name1", "");
            key->WriteInteger("ComputerPlayerIndex", -1);
            key->WriteInteger("ComputerPlayerDegree", 4);
            key->WriteInteger("InitialNumOfPieces", 5);
        }
        QFile file(Fixture->FilePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        QVERIFY2(text.contains("[General]\nDebugFlags=\"Ball=1;\"\n"), qPrintable(text));
        QVERIFY2(text.contains("[ProgramOptions]\nComputerPlayerDegree=4\nComputerPlayerIndex=-1\n"), qPrintable(text));

        Load();
        QCOMPARE(Settings.PlayerNames[0], std::string("Őrsi Éva"));
        QCOMPARE(Settings.PlayerNames[1], std::string(""));
        QCOMPARE(Settings.ComputerPlayerIndex, -1);
        QCOMPARE(Settings.ComputerPlayerDegree, 4);
        QCOMPARE(Settings.InitialNumOfPieces, 5);
        std::unique_ptr<TSettingsKey> key = Fixture->Store.OpenProgramKey();
        QCOMPARE(key->ReadString("DebugFlags"), std::string("Ball=1;"));
        QVERIFY(!key->ValueExists("Name0"));  // that one is in the group
    }

    // A file edited by hand: numbers are text, a name may hold an unquoted comma, and what
    // is not a number takes its default.
    void aFileEditedByHand()
    {
        Fixture->WriteFile("[ProgramOptions]\n"
                           "Name0=Kiss, P\xc3\xa9ter\n"
                           "ComputerPlayerIndex= 0\n"
                           "ComputerPlayerDegree=strong\n"
                           "InitialNumOfPieces=12\n");
        Load();
        QCOMPARE(Settings.PlayerNames[0], std::string("Kiss, Péter"));
        QCOMPARE(Settings.PlayerNames[1], std::string("Játékos 2"));
        QCOMPARE(Settings.ComputerPlayerIndex, 0);
        QCOMPARE(Settings.ComputerPlayerDegree, 2);
        QCOMPARE(Settings.InitialNumOfPieces, 12);  // used as it is
    }

    // A second instance of the program shares the file, with a store of its own: what each
    // changes is kept, whichever saves last, and each value the other changed is read at
    // the next load. Its changes keep the file's size, and come at once: a reader that went by
    // the file's size and time would miss them.
    void twoInstancesKeepEachOthersChanges()
    {
        Fixture->WriteFile("[ProgramOptions]\nName0=Anna\nName1=Béla\nComputerPlayerIndex=-1\nSoundOn=1\n");
        Load();
        TQSettingsStore other;
        const auto otherSaves = [&other](const char* name1, int soundOn) {
            std::unique_ptr<TSettingsKey> key = other.OpenProgramKey();
            QVERIFY(key && key->OpenKey("ProgramOptions"));
            key->WriteUnchangedString("Name0", "Anna");
            key->WriteString("Name1", name1);
            key->WriteUnchangedInteger("ComputerPlayerIndex", -1);
            key->WriteInteger("SoundOn", soundOn);
        };
        otherSaves("Cili", 0);

        Settings.PlayerNames[0] = "Dóra";  // this one's dialog, confirmed
        Save();
        QSettings file = TShellFixture::File();
        QCOMPARE(file.value("ProgramOptions/Name0").toString(), QStringLiteral("Dóra"));
        QCOMPARE(file.value("ProgramOptions/Name1").toString(), QStringLiteral("Cili"));
        QCOMPARE(file.value("ProgramOptions/SoundOn").toInt(), 0);
        QCOMPARE(file.value("ProgramOptions/ComputerPlayerDegree").toInt(), 2);  // neither had it: written

        // The other switches the sound on again, and this one switches the sound off: saved
        // last, this one's change stands; the other's name came with this one's last load.
        otherSaves("Cili", 1);
        Load();
        QCOMPARE(Settings.PlayerNames[1], std::string("Cili"));
        TViewSettings view = LoadViewSettings(&Fixture->Store);
        QVERIFY(view.SoundOn);
        otherSaves("Ede", 1);
        view.SoundOn = false;  // "Hang" switched off, as the menu does it
        SaveViewSetting(&Fixture->Store, view, &TViewSettings::SoundOn);
        Save();
        Load();
        QCOMPARE(Settings.PlayerNames[0], std::string("Dóra"));
        QCOMPARE(Settings.PlayerNames[1], std::string("Ede"));
        QVERIFY(!LoadViewSettings(&Fixture->Store).SoundOn);
    }

    // A default name is removed from the file, not written: a name this program changed to the
    // default whatever the file holds, one it did not change only while the file holds it as
    // this program read it, so that the other instance's name stays.
    void aDefaultNameIsRemovedFromTheFile()
    {
        Fixture->WriteFile("[ProgramOptions]\nName0=Anna ; hers\nName1=Játékos 2\nComputerPlayerIndex=-1\n");
        Load();
        Settings.PlayerNames[0] = "Játékos 1";
        Save();
        QFile written(Fixture->FilePath());
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray text = written.readAll();
        QVERIFY2(text.startsWith("[ProgramOptions]\n; hers\nComputerPlayerIndex=-1\n") && !text.contains("Name"), text.constData());
        Load();
        QCOMPARE(Settings.PlayerNames, (TPlayerNames{"Játékos 1", "Játékos 2"}));

        TQSettingsStore other;
        std::unique_ptr<TSettingsKey> key = other.OpenProgramKey();
        QVERIFY(key && key->OpenKey("ProgramOptions"));
        key->WriteString("Name1", "Cili");
        key.reset();
        Save();
        QCOMPARE(TShellFixture::Stored("ProgramOptions/Name1").toString(), QStringLiteral("Cili"));
        QVERIFY(!TShellFixture::Stored("ProgramOptions/Name0").isValid());

        Load();
        QCOMPARE(Settings.PlayerNames[1], std::string("Cili"));
    }

    // A value longer than its bound counts as missing (its default), said once, and stays in
    // the file as it was; a name just within the bound is taken.
    void valuesBeyondTheirBoundsAreNotTaken()
    {
        const std::string longest(MaxNameLength, 'a');
        const QByteArray tooLong(MaxNameLength + 1, 'b');
        const QByteArray flags = QByteArray("Ball=1;").repeated(MaxDebugFlagsLength / 7 + 1);
        Fixture->WriteFile("[General]\nDebugFlags=\"" + flags + "\"\n[ProgramOptions]\nName0=" +
                           QByteArray::fromStdString(longest) + "\nName1=" + tooLong + "\n");
        const QStringList said = SaidWhile([this] {
            Load();
            Load();
            QVERIFY(!Fixture->Store.OpenProgramKey()->ValueExists("DebugFlags"));
        });
        QCOMPARE(Settings.PlayerNames[0], longest);
        QCOMPARE(Settings.PlayerNames[1], DefaultPlayerName(1));
        QCOMPARE(said.size(), 2);
        QVERIFY2(said[0].contains("ProgramOptions/Name1") && said[0].contains(Fixture->FilePath()), qPrintable(said[0]));
        QVERIFY2(said[1].contains("DebugFlags"), qPrintable(said[1]));

        Save();
        QCOMPARE(TShellFixture::Stored("ProgramOptions/Name1").toByteArray(), tooLong);
        QCOMPARE(TShellFixture::Stored("DebugFlags").toByteArray(), flags);

        // Nor is such a value written: it would not be read again.
        const QStringList refused = SaidWhile([this, &flags] {
            Fixture->Store.OpenProgramKey()->WriteString("DebugFlags", flags.toStdString() + "x=0;");
        });
        QCOMPARE(refused.size(), 1);
        QVERIFY2(refused[0].contains("nem írhatók a beállítások") && refused[0].contains("DebugFlags"), qPrintable(refused[0]));
        QCOMPARE(TShellFixture::Stored("DebugFlags").toByteArray(), flags);
    }

    // Settings that cannot be opened leave the values in memory alone.
    void aStoreThatCannotBeOpenedChangesNothing()
    {
        Fixture->WriteFile("[ProgramOptions]\nInitialNumOfPieces=4\n");
        QFile plain(Fixture->SettingsFolder.filePath("plain"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, plain.fileName() + "/below");
        QVERIFY(!Fixture->Store.OpenProgramKey());
        Settings.InitialNumOfPieces = 5;
        Load();
        QCOMPARE(Settings.InitialNumOfPieces, 5);
    }

    // While the file cannot be opened (a folder stands where it should be), what is written
    // waits in the store, and that the file cannot be opened is said once: the options, a
    // switch, the debug flags. A load keeps what waits. Once the file can be made, the next
    // write, of one switch alone, writes everything that waited with it.
    void whatWaitsGoesOutWithTheNextWrite()
    {
        TQSettingsStore& store = Fixture->Store;
        TViewSettings view;
        QVERIFY(QDir().mkpath(Fixture->FilePath()));
        const QStringList said = SaidWhile([&] {
            Settings.PlayerNames[0] = "Béla";
            Save();
            view.SoundOn = false;
            SaveViewSetting(&store, view, &TViewSettings::SoundOn);
            store.OpenProgramKeyToWrite()->WriteString("DebugFlags", "Ball=1;");
            Load();
        });
        QCOMPARE(said.size(), 1);
        QVERIFY2(said[0].contains("nem írhatók a beállítások ide: " + Fixture->FilePath() + " (" + qt_error_string(EISDIR) + ")"), qPrintable(said[0]));
        QCOMPARE(Settings.PlayerNames[0], std::string("Béla"));

        QVERIFY(QDir(Fixture->FilePath()).removeRecursively());
        view.FastBalls = true;
        const QStringList written = SaidWhile([&] { SaveViewSetting(&store, view, &TViewSettings::FastBalls); });
        QVERIFY2(written.isEmpty(), qPrintable(written.join('\n')));
        QCOMPARE(TShellFixture::Stored("ProgramOptions/Name0").toString(), QStringLiteral("Béla"));
        QCOMPARE(TShellFixture::Stored("ProgramOptions/SoundOn").toInt(), 0);
        QCOMPARE(TShellFixture::Stored("ProgramOptions/FastBalls").toInt(), 1);
        QCOMPARE(TShellFixture::Stored("DebugFlags").toString(), QStringLiteral("Ball=1;"));
        QVERIFY(store.Unsaved.empty());

        // Gone again: said again, once.
        QVERIFY(QFile::remove(Fixture->FilePath()) && QDir().mkpath(Fixture->FilePath()));
        QCOMPARE(SaidWhile([&] {
                     SaveViewSetting(&store, view, &TViewSettings::FastBalls);
                     SaveViewSetting(&store, view, &TViewSettings::SoundOn);
                 }).size(),
                 1);
    }
};

QTEST_GUILESS_MAIN(SettingsStoreTest)
#include "SettingsStoreTest.moc"
