// Mirvel: starts the game's window and runs it until it is closed.
#include "Application.h"
#include "CommandLine.h"
#include "Main.h"
#include "ProcessEnd.h"
#include "SettingsStore.h"
#include "WindowIcon.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>

#include <chrono>
#include <cstdio>
#include <exception>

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
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Mirvel"), message, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

// The game's window until it is closed; the exit status. Everything it made is gone when it
// returns.
int Play(int argc, char* argv[], const TCommandLine& commandLine)
{
    TApplication application(argc, argv);
    QGuiApplication::setDesktopFileName(AppId);

    // Qt's own texts (standard buttons, context menus) in Hungarian, like the rest.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Hungarian), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    // One seed for the whole run, from the clock, finer than seconds so that two games
    // started within the same second differ.
    SeedRandom(static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));

    // The board loads the settings as the window is constructed.
    TQSettingsStore store;
    SettingsStore = &store;
    int status = 0;
    // An error inside an event handler is shown by the application, and the game goes on;
    // what comes here is an error of the start-up, which ends the program.
    try {
        TMainForm window;
        application.HandlerFailed = [&window] { window.Game.HandlerFailed(); };
        SetWindowIconAfterFirstPaint(window, AppId);
        window.show();
        // A game that cannot be opened is said so; the new game stays.
        if (!commandLine.GameFile.isEmpty())
            window.OpenGame(commandLine.GameFile);
        status = QApplication::exec();
        application.HandlerFailed = nullptr;
    } catch (...) {
        application.HandlerFailed = nullptr;
        ShowStartupError(ErrorText(std::current_exception()));
        status = 1;
    }
    SettingsStore = nullptr;
    return status;
}

} // namespace

int main(int argc, char* argv[])
{
    // The command line first: --help and --version need no display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const TCommandLine commandLine = ReadCommandLine(arguments);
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
    EndProcess(Play(argc, argv, commandLine));
}
