// Mirvel: starts the game's window and runs it until it is closed.
#include "Application.h"
#include "BackendWarnings.h"
#include "CacheFolder.h"
#include "CommandLine.h"
#include "FirstPaint.h"
#include "InPlaceJournal.h"
#include "Language.h"
#include "Main.h"
#include "MessageBox.h"
#include "NoDisplay.h"
#include "ProcessEnd.h"
#include "QuitSignals.h"
#include "SettingsStore.h"
#include "ViewSettings.h"
#include "WindowIcon.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <optional>

namespace {

// The application id: the desktop entry is hu.quildar.Mirvel.desktop and the icon is named
// so in the icon theme. Wayland compositors match the window to its entry by this name; on
// X11 docks go by the window's class, "mirvel", which is the entry's StartupWMClass.
const QString AppId = QStringLiteral("hu.quildar.Mirvel");

// Says why the program cannot start, in a message box and on standard error.
void ShowStartupError(const QString& message)
{
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    QApplication::setWindowIcon(WindowIcon(AppId));
    TMessageBox box(QMessageBox::Critical, QStringLiteral("Mirvel"), message, QMessageBox::Ok);
    box.exec();
}

// The network game the command line asks for: the bar above the board tells how it stands,
// and standard output or error the host's code or why it cannot be.
void StartNetworkGame(TMainForm& window, const TCommandLine& commandLine)
{
    switch (commandLine.Network) {
    case TCommandLine::TNetwork::None:
        return;
    case TCommandLine::TNetwork::Host:
        if (window.HostGame(commandLine.Port, commandLine.Code))
            std::printf("%s\n", QCoreApplication::translate("Start", "mirvel: hálózati játék a %1 porton, a meghívókód: %2")
                                     .arg(QString::number(window.Net.Port()), window.Net.Code())
                                     .toLocal8Bit()
                                     .constData());
        else
            std::fprintf(stderr, "mirvel: %s\n", window.OfferBar->Text().toLocal8Bit().constData());
        std::fflush(stdout);
        return;
    case TCommandLine::TNetwork::Join:
        window.JoinGame(commandLine.HostName, commandLine.Port, commandLine.Code);
        return;
    }
}

// What the journals of interrupted writes did at the start, on standard error.
void SayPutBack(const std::vector<TPutBack>& putBack)
{
    for (const TPutBack& found : putBack) {
        const QString text =
            found.Error == 0
                ? InterfaceTexts().Early("Start", QT_TRANSLATE_NOOP("Start", "%1: egy félbeszakadt felülírás előtti tartalma visszaállt")).arg(found.File)
                : InterfaceTexts()
                      .Early("Start", QT_TRANSLATE_NOOP("Start", "%1: egy félbeszakadt felülírás előtti tartalma nem állítható vissza "
                                                                 "(%2); a naplója megmarad: %3"))
                      .arg(found.File, qt_error_string(found.Error), found.Journal);
        std::fprintf(stderr, "mirvel: %s\n", text.toLocal8Bit().constData());
    }
}

// The game's window until it is closed, with the settings in the store; the exit status.
// Everything it made is gone when it returns.
int Play(int argc, char* argv[], const TCommandLine& commandLine, TSettingsStore& store, int language)
{
    // The line said without a display is made in the language chosen before the application
    // exists; the translations are let go of again, and loaded anew once it stands, so that
    // nothing of them is made before the application's own objects.
    std::optional<TDisplayWatch> display(std::in_place, argc, argv);
    InterfaceTexts().Release();
    TApplication application(argc, argv);
    display.reset();
    if (QuitAsked())
        return 0;  // ended before there was a window to close
    QGuiApplication::setDesktopFileName(AppId);

    // The program's texts and Qt's own (standard buttons, context menus), dates and numbers
    // in the language chosen.
    InterfaceTexts().Use(ChosenLanguage(language));

    // One seed for the whole run, from the clock, finer than seconds so that two games
    // started within the same second differ.
    SeedRandom(static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));

    // The window loads the settings as it is made.
    int status = 0;
    // An error inside an event handler is shown by the application, and the game goes on;
    // what comes here is an error of the start-up, which ends the program.
    try {
        TMainForm window(&store);
        application.HandlerFailed = [&window] { window.Game.HandlerFailed(); };
        SetWindowIconAfterFirstPaint(window, AppId);
        CloseOnQuitSignals(window);
        // The game named on the command line is opened before the window shows: one that
        // cannot be opened is said so in the middle of the screen, and the new game stays. The
        // game kept from the last run goes in behind it, so nothing is kept before that has come.
        // The settings an opened game brings, and this run's kept game, are written once the
        // board is on the screen: a long game's writing would otherwise share the core with
        // the first paint.
        window.Game.AwaitKeptGame();
        window.Game.Endgame.SetFile(EndgameTableFile());
        window.Game.HoldSettingsSaves();
        window.HoldKeptGameWrites();
        AfterFirstPaint(window, [&window] {
            window.Game.ReleaseSettingsSaves();
            window.ReleaseKeptGameWrites();
        });
        if (!commandLine.GameFile.isEmpty())
            window.OpenGame(commandLine.GameFile);
        StartNetworkGame(window, commandLine);
        // A signal to end that came during the start (while the box said that the game cannot
        // be opened, say) ends the program as a close of the window does, before it shows.
        if (QuitAsked()) {
            window.close();
        } else {
            window.show();
            window.ResumeKeptGame();
            status = QApplication::exec();
        }
        // A window closed before its first paint.
        window.Game.ReleaseSettingsSaves();
        application.HandlerFailed = nullptr;
    } catch (...) {
        application.HandlerFailed = nullptr;
        ShowStartupError(ErrorText(std::current_exception()));
        status = 1;
    }
    InterfaceTexts().Release();
    return status;
}

} // namespace

int main(int argc, char* argv[])
{
    // SIGTERM, SIGHUP and SIGINT end the program at any moment of its life as a close does.
    CatchQuitSignals();
    // Qt's sound backend says on standard error that no sound server answers; the game says
    // once what that means for it, so the backend's lines are kept back (BackendWarnings.h).
    FilterSoundBackendWarnings();
    // What an end in the middle of a write left goes first: a file written over in place is
    // put back whole (InPlaceJournal.h), and the temporary files no writer holds are removed.
    const std::vector<TPutBack> putBack = RecoverInPlaceWrites();
    TQSettingsStore::Tidy();
    // The language the player has chosen ("Nyelv") first, in which --help and an error of
    // the command line are said too, and what the journals did; the rest of the settings are
    // loaded with the window. Loading writes nothing.
    TQSettingsStore store;
    const int language = LoadLanguageChoice(&store);
    InterfaceTexts().Use(ChosenLanguage(language));
    SayPutBack(putBack);

    // The command line: --help and --version need no display.
    const TCommandLine commandLine = ReadCommandLine(argc, argv);
    switch (commandLine.Action) {
    case TCommandLine::TAction::Help:
    case TCommandLine::TAction::Version:
        std::fputs(commandLine.Text.toLocal8Bit().constData(), stdout);
        return 0;
    case TCommandLine::TAction::Error:
        std::fprintf(stderr, "mirvel: %s\n", commandLine.Text.toLocal8Bit().constData());
        return ExitUsage;
    case TCommandLine::TAction::Play:
        break;
    }
    const int status = Play(argc, argv, commandLine, store, language);
    EndProcess(status);
}
