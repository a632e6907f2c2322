// The settings file on a real file system, with its rights: what the window loads, what the
// options dialog and the debug window's list save, and what is said on standard error.
//
// Rights count only for a user without privileges (root writes a read-only file all the
// same), so this test runs under tests/unprivileged.sh, and fails where it finds that it may
// write what should be read-only.
#include "Main.h"
#include "Options.h"
#include "ShellFixture.h"
#include "ui_Options.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include <memory>

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

// What the user had chosen: two human players, and a debug window.
const QByteArray Chosen = "[General]\nDebugFlags=\"Ball=1;\"\n[ProgramOptions]\nName0=Anna\nComputerPlayerIndex=-1\n";

} // namespace

class SettingsRightsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TShellFixture> Fixture;

    QString Folder() const { return Fixture->FolderPath(); }
    QString File() const { return Fixture->FilePath(); }

    // Makes the settings folder as the case wants it.
    void Prepare(const QString& kind) const
    {
        if (kind == "read-only file") {
            Fixture->WriteFile(Chosen);
            QVERIFY(QFile::setPermissions(File(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
            QVERIFY2(::access(QFile::encodeName(File()), W_OK) != 0, "the test may write a read-only file: run it unprivileged");
        } else if (kind == "read-only folder") {
            Fixture->WriteFile(Chosen);
            QVERIFY(QFile::setPermissions(Folder(), QFile::ReadOwner | QFile::ExeOwner));
            QVERIFY2(::access(QFile::encodeName(Folder()), W_OK) != 0, "the test may write a read-only folder: run it unprivileged");
        } else if (kind == "file is a folder") {
            QVERIFY(QDir().mkpath(File()));
        } else if (kind == "parent is a file") {
            QFile parent(Folder());
            QVERIFY(parent.open(QIODevice::WriteOnly));
        } else if (kind == "named pipe") {
            QVERIFY(QDir().mkpath(Folder()));
            QCOMPARE(::mkfifo(QFile::encodeName(File()), 0600), 0);
        } else if (kind == "unknown lines") {
            Fixture->WriteFile("what is this\n[ProgramOptions\n=\n" + Chosen + "[[x]]\n\\\n");
        } else if (kind == "50 MB") {
            // 500 values of 100 kB that the program does not know, and then the known ones.
            QByteArray text = "[Notes]\n";
            const QByteArray value(100 * 1000, 'n');
            for (int i = 0; i < 500; ++i)
                text += "Note" + QByteArray::number(i) + "=" + value + "\n";
            Fixture->WriteFile(text + Chosen);
        }
    }

private slots:
    void init() { Fixture = std::make_unique<TShellFixture>(); }
    void cleanup()
    {
        // The folder is removed with its contents: it must be writable again.
        QFile::setPermissions(Folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        Fixture.reset();
    }

    void settingsFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("loaded");  // the window starts with Anna, two humans and the debug window
        QTest::addColumn<bool>("saved");   // the file then holds what the dialog and the list saved
        QTest::addColumn<QString>("said"); // the reason given on standard error; empty when nothing is said
        QTest::newRow("read-only file") << "read-only file" << true << false << "Permission denied";
        QTest::newRow("read-only folder") << "read-only folder" << true << true << "";
        QTest::newRow("file is a folder") << "file is a folder" << false << false << "Is a directory";
        QTest::newRow("parent is a file") << "parent is a file" << false << false << "Not a directory";
        QTest::newRow("named pipe") << "named pipe" << false << false << "nem szabályos fájl";
        QTest::newRow("unknown lines") << "unknown lines" << true << true << "";
        QTest::newRow("50 MB") << "50 MB" << true << true << "";
    }

    void settingsFiles()
    {
        QFETCH(QString, kind);
        QFETCH(bool, loaded);
        QFETCH(bool, saved);
        QFETCH(QString, said);
        Prepare(kind);
        if (QTest::currentTestFailed())
            return;

        // What is loaded.
        auto window = std::make_unique<TMainForm>(&Fixture->Store);
        window->Game.Timer.setInterval(1);
        window->Game.PauseLimit = 1;
        QCOMPARE(window->Game.Settings().PlayerNames[0], loaded ? std::string("Anna") : DefaultPlayerName(0));
        QCOMPARE(window->Game.Settings().ComputerPlayerIndex, loaded ? -1 : TSettings{}.ComputerPlayerIndex);
        QCOMPARE(window->Log.DebugFlags, loaded ? std::string("Ball=1;") : std::string());
        QCOMPARE(window->Log.DebugForm != nullptr, loaded);

        // What is saved, and what is said: the dialog confirmed with a new name and the
        // computer playing player 1, then a switch of the debug list.
        const QStringList lines = SaidWhile([&] {
            DriveNext<TOptionsForm>([](TOptionsForm& dialog) {
                dialog.Form->PlayerName1->setText("Béla");
                dialog.Form->ComputerCheckBox2->setChecked(true);
                dialog.accept();
            });
            window->OptionsActionExecute();
            window->Log.SaveDebugFlags("Ball=0;");
        });
        if (said.isEmpty()) {
            QVERIFY2(lines.isEmpty(), qPrintable(lines.join('\n')));
        } else {
            // A file that may not be written is said at each save, once for the dialog, once
            // for the list; one that cannot be opened at all, once.
            QCOMPARE(lines.size(), loaded ? 2 : 1);
            for (const QString& line : lines) {
                QVERIFY2(line.contains("nem írhatók a beállítások ide: " + File() + " (" + said + ")"), qPrintable(line));
            }
        }
        // Saved or not, the values stay in use for the rest of the run: the computer plays
        // player 1 from its next turn, which reads the settings again.
        window->Game.PlayPit(2);  // six balls, the last into pit 8: player 1 to move
        QVERIFY(EventsUntil([&] { return window->Game.AtRest(); }));
        QCOMPARE(window->Game.Settings().PlayerNames[0], std::string("Béla"));
        QCOMPARE(window->Game.Settings().ComputerPlayerIndex, 1);
        QCOMPARE(window->Game.Board.PlayerToMove, 0);  // the computer has answered

        window.reset();
        if (QFileInfo(File()).isFile()) {
            QSettings file(File(), QSettings::IniFormat);
            QCOMPARE(file.value("ProgramOptions/Name0").toString(), saved ? QStringLiteral("Béla") : QStringLiteral("Anna"));
            QCOMPARE(file.value("ProgramOptions/ComputerPlayerIndex").toInt(), saved ? 1 : -1);
            QCOMPARE(file.value("DebugFlags").toString(), saved ? QStringLiteral("Ball=0;") : QStringLiteral("Ball=1;"));
            if (kind == "50 MB")
                QCOMPARE(file.value("Notes/Note499").toByteArray().size(), 100 * 1000);
        } else {
            QVERIFY(!saved);
        }
    }

    // A default name cannot be removed from a read-only file: that is said, and counts for the
    // rest of the run all the same, so that the loads give the default; the file keeps the name.
    void aNameThatCannotBeRemovedIsGoneForTheRun()
    {
        Prepare("read-only file");
        if (QTest::currentTestFailed())
            return;
        TSettingsFile file;
        file.Store = &Fixture->Store;
        TSettings settings;
        QVERIFY(file.Load(settings));
        QCOMPARE(settings.PlayerNames[0], std::string("Anna"));
        settings.PlayerNames[0] = DefaultPlayerName(0);
        const QStringList said = SaidWhile([&] { file.Save(settings); });
        QCOMPARE(said.size(), 1);
        TSettings loaded;
        QVERIFY(file.Load(loaded));
        QCOMPARE(loaded.PlayerNames[0], DefaultPlayerName(0));
        QCOMPARE(QSettings(File(), QSettings::IniFormat).value("ProgramOptions/Name0").toString(), QStringLiteral("Anna"));
    }
};

QTEST_MAIN(SettingsRightsTest)
#include "SettingsRightsTest.moc"
