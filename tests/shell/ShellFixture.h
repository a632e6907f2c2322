// What every test of the window starts from: a first start of the program, with a settings
// folder and a data folder (where the games are kept between runs) of its own, the default
// settings and a fixed seed; and what the tests do with the main window as a player would.
#pragma once

#include "KeptGames.h"
#include "Main.h"
#include "PaintBox.h"
#include "SettingsStore.h"
#include "Table.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>
#include <QVariant>

#include <array>
#include <cstdio>
#include <functional>
#include <memory>

#include <unistd.h>

// Runs the program's events until done() holds, at most for the given time; whether it came.
// (QTest::qWait runs the events only once every 10 ms, which would slow a 1 ms animation down
// tenfold.)
template <typename Done>
bool EventsUntil(Done done, int milliseconds = 60000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return done();
}

struct TShellFixture {
    QTemporaryDir SettingsFolder;
    // The home folder while the test runs: Qt's test mode puts the data folder beneath it
    // (.qttest/share/Quildar/Mirvel), so that no test sees another's kept games, nor the user's.
    QTemporaryDir Home;
    QByteArray UsersHome = qgetenv("HOME");
    TQSettingsStore Store;

    TShellFixture()
    {
        qputenv("HOME", Home.path().toLocal8Bit());
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, SettingsFolder.path());
        ReplaceRandom({});
        SeedRandom(2024);
    }
    ~TShellFixture() { qputenv("HOME", UsersHome); }
    TShellFixture(const TShellFixture&) = delete;
    TShellFixture& operator=(const TShellFixture&) = delete;

    // The settings file as the program finds it ("ProgramOptions/Name0", "DebugFlags").
    static QSettings File() { return QSettings(QSettings::NativeFormat, QSettings::UserScope, "Quildar", "Mirvel"); }
    static void Write(const QString& key, const QVariant& value) { File().setValue(key, value); }
    // A value as the settings file holds it now. QSettings keeps what it has read of a file and
    // reads it again only when its size or its time (in milliseconds) has changed, and the
    // program may rewrite the file within one millisecond with as many bytes ("0" for "1"): so
    // the value is read from a copy under a name never read before.
    static QVariant Stored(const QString& key)
    {
        static QTemporaryDir copies;
        static int reads = 0;
        const QString copy = copies.filePath(QStringLiteral("read-%1.conf").arg(++reads));
        QFile::copy(File().fileName(), copy);
        return QSettings(copy, QSettings::IniFormat).value(key);
    }

    // The folder of the kept games, and those it holds, the newest first.
    static QString KeptFolder() { return KeptGamesFolder(); }
    static QStringList KeptFiles()
    {
        return QDir(KeptFolder()).entryList({QStringLiteral("kept-*.mirvel")}, QDir::Files, QDir::Time);
    }

    // The settings file's folder and the file itself, by path.
    QString FolderPath() const { return SettingsFolder.filePath("Quildar"); }
    QString FilePath() const { return SettingsFolder.filePath("Quildar/Mirvel.conf"); }

    // Writes the settings file with this text, as the user's editor would.
    void WriteFile(const QByteArray& text) const
    {
        QVERIFY(QDir().mkpath(FolderPath()));
        QFile file(FilePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(text), text.size());
    }
};

// The main window a test plays on. A test class derives from it beside QObject, makes the
// window with NewWindow() and shows it as its case wants.
struct TWindowUnderTest {
    std::unique_ptr<TMainForm> Window;

    // A new window on the settings store, not shown yet, with a fast animation: a tick of the
    // given length and the shortest pause before the computer's move.
    TMainForm& NewWindow(TSettingsStore& store, int tickMilliseconds = 1)
    {
        Window = std::make_unique<TMainForm>(&store);
        Window->Game.Timer.setInterval(tickMilliseconds);
        Window->Game.PauseLimit = 1;
        return *Window;
    }

    // Changes the game's settings as a confirmed options dialog does (they are stored), but
    // without the computer's turn after it.
    void ChangeSettings(const std::function<void(TSettings&)>& change) const
    {
        TSettings settings = Window->Game.Settings();
        change(settings);
        Window->Game.ApplySettings(settings);
    }

    // The box of pit 0 .. 11.
    TPaintBoxWidget* PitBox(int pit) const
    {
        return Window->findChild<TPaintBoxWidget*>(QStringLiteral("PaintBox%1").arg(pit + 1));
    }

    void Click(int pit) const { QTest::mouseClick(PitBox(pit), Qt::LeftButton); }

    // Lets the running flow (a move, the computer's turns) play to its end, as a player
    // waits for it.
    void Settle() const { QVERIFY(EventsUntil([this] { return !Window->Game.Busy(); })); }

    // Sets the board up with these counts of the pits, the stores' as they are, and the
    // player to move (TGame::SetUp).
    void LayPits(const std::array<int, 12>& pits, int player = 0) const
    {
        TCountPosition position;
        for (int field = 0; field < FieldCount; ++field)
            position.Counts[field] = IsPit(field) ? pits[field] : Window->Game.Board.Field(field).Count();
        position.PlayerToMove = player;
        Window->Game.SetUp(position);
    }

    // The board as it lies now, with the balls of one field replaced.
    TBoardState WithField(int field, const std::vector<TLaidBall>& balls) const
    {
        const TBoardState now = TBoardState::Of(Window->Game.Board);
        TBoardState with = now;
        with.Balls.clear();
        auto next = now.Balls.begin();
        for (int f = 0; f < FieldCount; ++f) {
            const auto end = next + now.Counts[f];
            if (f == field)
                with.Balls.insert(with.Balls.end(), balls.begin(), balls.end());
            else
                with.Balls.insert(with.Balls.end(), next, end);
            next = end;
        }
        with.Counts[field] = static_cast<int>(balls.size());
        return with;
    }

    // One move from the end of the game: player 0's last ball lies in pit 5, next to his
    // store, and player 1 has two balls in each of pits 7 .. 11.
    void LastMoveAhead() const { LayPits({0, 0, 0, 0, 0, 1, 0, 2, 2, 2, 2, 2}); }

    // Runs the action once, at the first tick of the next animation: in the middle of a move.
    void DuringTheAnimation(std::function<void()> action) const
    {
        auto connection = std::make_shared<QMetaObject::Connection>();
        *connection = QObject::connect(&Window->Game.Timer, &QTimer::timeout, [connection, action] {
            QObject::disconnect(*connection);
            action();
        });
    }
};

// Lines of standard error written while it runs, beginning with "mirvel:".
inline QStringList SaidWhile(const std::function<void()>& action)
{
    std::fflush(stderr);
    QTemporaryFile said;
    if (!said.open())
        qFatal("no temporary file");
    const int kept = ::dup(2);
    ::dup2(said.handle(), 2);
    action();
    std::fflush(stderr);
    ::dup2(kept, 2);
    ::close(kept);
    said.seek(0);
    QStringList lines;
    for (const QString& line : QString::fromLocal8Bit(said.readAll()).split('\n'))
        if (line.startsWith("mirvel:"))
            lines << line;
    return lines;
}

// The ball counts of the pits.
inline std::array<int, 12> PitCounts(const TMirvelTable& board)
{
    std::array<int, 12> counts{};
    for (int i = 0; i < 12; ++i)
        counts[i] = board.Pits[i].Count();
    return counts;
}

// What a widget shows now, one colour per pixel.
inline QImage Pixels(QWidget* widget) { return widget->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// Runs the action on the next modal window of this kind as soon as it is open; the action
// closes it. A window the action leaves open (a check in it failed, or the window refused what
// it was given) fails the test and is closed, so that the test goes on instead of waiting for
// good.
template <typename Dialog>
void DriveNext(std::function<void(Dialog&)> action)
{
    QTimer::singleShot(10, [action] {
        auto* dialog = dynamic_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return DriveNext<Dialog>(action);
        action(*dialog);
        if (dialog->isVisible()) {
            QTest::qFail("the dialog is still open after its action", __FILE__, __LINE__);
            dialog->reject();
        }
    });
}

// Chooses the file as a player types its name into the dialog, and accepts it as its button
// does. QFileDialog::selectFile leaves the name field alone while the field has the keyboard
// focus, which it may already have when the dialog is driven: the dialog would then take its
// folder for the choice and only go into it.
inline void ChooseFile(QFileDialog& dialog, const QString& file)
{
    if (QWidget* focused = dialog.focusWidget())
        focused->clearFocus();
    dialog.selectFile(file);
    static_cast<QDialog&>(dialog).accept();
}

// What a message box showed before it was closed with its OK button.
struct TSeenBox {
    QString Title, Text;
    int Buttons = 0;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    bool Seen = false;
};

// Closes the next message box that opens, with its OK button, and tells what it showed.
inline void CloseNextBox(TSeenBox& seen)
{
    DriveNext<QMessageBox>([&seen](QMessageBox& box) {
        seen = {box.windowTitle(), box.text(), static_cast<int>(box.buttons().size()), box.icon(), true};
        box.button(QMessageBox::Ok)->click();
    });
}
