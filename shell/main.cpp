// Mirvel: starts the game's window and runs it until it is closed.
#include "Application.h"
#include "Main.h"
#include "SettingsStore.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>

#include <chrono>
#include <cstdio>
#include <exception>

namespace {

// Says why the program cannot start, in a message box and on standard error.
void ShowStartupError(const QString& message)
{
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Mirvel"), message, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace

int main(int argc, char* argv[])
{
    TApplication application(argc, argv);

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
        application.HandlerFailed = [&window] { window.HandlerFailed(); };
        window.show();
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
