// play-sounds: plays sounds through the game's sound player at given times, for the
// end-to-end sound tests.
//
//   play-sounds TIMES EVENT...
//
// An EVENT is MS:FILE, play the file MS milliseconds after the start, or MS:stop. The time of
// each, in nanoseconds since the epoch, is appended to the file TIMES just before it happens.
// The program ends a second after the last event.
//
// The start is StartMs after the program's own, when the player, started at once, has loaded
// the sound module and reached the server: as in the game, whose player starts once its window
// shows, well before the first ball can drop.
#include "ProcessEnd.h"
#include "Sound.h"

#include <QCoreApplication>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <string>

namespace {

constexpr int StartMs = 300;

int PlayEvents(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: play-sounds TIMES MS:FILE|MS:stop...\n");
        return 2;
    }
    std::FILE* times = std::fopen(argv[1], "a");
    if (!times) {
        std::perror(argv[1]);
        return 1;
    }
    TSoundPlayer player({QStringLiteral(MIRVEL_SOUND_MODULE_FOLDER)});
    player.Start();
    int last = 0;
    for (int i = 2; i < argc; ++i) {
        const std::string event = argv[i];
        const std::size_t colon = event.find(':');
        if (colon == std::string::npos) {
            std::fprintf(stderr, "not MS:FILE or MS:stop: %s\n", argv[i]);
            return 2;
        }
        const int at = StartMs + std::stoi(event.substr(0, colon));
        const QString what = QString::fromStdString(event.substr(colon + 1));
        if (what != QStringLiteral("stop"))
            player.Preload(what);
        QTimer::singleShot(at, Qt::PreciseTimer, [&player, times, what] {
            const auto now = std::chrono::system_clock::now().time_since_epoch();
            std::fprintf(times, "%lld\n", static_cast<long long>(std::chrono::nanoseconds(now).count()));
            std::fflush(times);
            if (what == QStringLiteral("stop"))
                player.Stop();
            else
                player.Play(what);
        });
        last = std::max(last, at);
    }
    QTimer::singleShot(last + 1000, Qt::PreciseTimer, &application, &QCoreApplication::quit);
    const int status = QCoreApplication::exec();
    std::fclose(times);
    return status;
}

} // namespace

// Ends as the game does, past the sound server's link.
int main(int argc, char* argv[])
{
    EndProcess(PlayEvents(argc, argv));
}
