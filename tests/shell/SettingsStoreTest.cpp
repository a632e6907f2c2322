// The settings store on the settings file, as the board loads it and the dialog will write it.
#include "ShellFixture.h"

#include <QFile>
#include <QTest>

#include <memory>

class SettingsStoreTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TShellFixture> Fixture;

private slots:
    void init() { Fixture = std::make_unique<TShellFixture>(); }
    void cleanup() { Fixture.reset(); }

    void aFirstStartLoadsTheDefaultsAndWritesNothing()
    {
        PlayerNames[0] = "x";
        InitialNumOfPieces = 4;
        TMirvelTable::LoadSettings();
        QCOMPARE(PlayerNames[0], std::string("Játékos 1"));
        QCOMPARE(PlayerNames[1], std::string("Játékos 2"));
        QCOMPARE(ComputerPlayerIndex, 1);
        QCOMPARE(ComputerPlayerDegree, 2);
        QCOMPARE(InitialNumOfPieces, 6);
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

        TMirvelTable::LoadSettings();
        QCOMPARE(PlayerNames[0], std::string("Őrsi Éva"));
        QCOMPARE(PlayerNames[1], std::string(""));
        QCOMPARE(ComputerPlayerIndex, -1);
        QCOMPARE(ComputerPlayerDegree, 4);
        QCOMPARE(InitialNumOfPieces, 5);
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
        TMirvelTable::LoadSettings();
        QCOMPARE(PlayerNames[0], std::string("Kiss, Péter"));
        QCOMPARE(PlayerNames[1], std::string("Játékos 2"));
        QCOMPARE(ComputerPlayerIndex, 0);
        QCOMPARE(ComputerPlayerDegree, 2);
        QCOMPARE(InitialNumOfPieces, 12);  // used as it is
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
        InitialNumOfPieces = 5;
        TMirvelTable::LoadSettings();
        QCOMPARE(InitialNumOfPieces, 5);
    }
};

QTEST_GUILESS_MAIN(SettingsStoreTest)
#include "SettingsStoreTest.moc"
