// mirvel-soundstart FOLDER
//
// Does what the game's audio thread does before it can play its first sound, timed: loads the
// sound module found in FOLDER (Qt Multimedia with it) and looks up the default output device,
// which connects to the sound server. Prints "module MS device MS": the milliseconds each took.
//
// The game starts its audio thread once its board has been painted, so the two together are
// the longest a sound asked for at that moment waits beyond what it waited before, when the
// thread was started with the window. As in the game, Qt Widgets is loaded and its application
// made first (on the offscreen platform). Each run is a process of its own: only the first load
// of a process costs.
#include "SoundModule.h"

#include <QApplication>

#include <chrono>
#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: mirvel-soundstart FOLDER\n");
        return 2;
    }
    using TClock = std::chrono::steady_clock;
    const auto ms = [](TClock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    const TClock::time_point start = TClock::now();
    const std::unique_ptr<TSoundServer> server = NewSoundServer({QString::fromLocal8Bit(argv[1])});
    const TClock::time_point loaded = TClock::now();
    if (!server)
        return 1;
    server->FindDevice();
    const TClock::time_point found = TClock::now();
    std::printf("module %.2f device %.2f\n", ms(loaded - start), ms(found - loaded));
    return 0;
}
