// frametime: what the analysis ("Elemzés") costs the window while the game plays, "Lépések"
// shown in both runs. Each run lays
// a game of 60 moves of the master against itself on the board at once, then the window plays
// its demo from there (the master on both sides, seen as a game is, with "Gyors golyók") for
// the given seconds: once without the analysis, once with it, which has those 60 positions and
// each new one to rate at its 200 ms a position on its worker, a dozen seconds of work. Every
// event the window's thread handles is timed meanwhile. Printed for each run: the paint of a
// frame (an update request: the boxes painted and handed to the window system), the
// animation's tick (its timer event) and the time from one tick to the next while the balls
// roll (40 ms when nothing holds the window's thread up), each as its median, 99th percentile
// and largest; and the positions the analysis rated. Then the master's decision at its 50 ms on
// this thread, the depth it reaches and the positions it searches: alone, with the analysis'
// worker busy beside it, and for comparison with a thread of ordinary priority searching
// beside it.
//
//   frametime [SECONDS]    (default 20), run in the program's folder, where its pictures are;
//                          `taskset -c 0 frametime` puts the window, the searches and the
//                          analysis on one core
#include "Main.h"

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;

// The times of the events of the window's thread, in milliseconds.
struct TTimes {
    std::vector<double> Paints;
    std::vector<double> Ticks;
    std::vector<double> TickIntervals;
    TClock::time_point LastTick{};
};

class TTimedApplication : public QApplication {
public:
    using QApplication::QApplication;

    TTimes* Times = nullptr;
    // The animation's timer, whose ticks are timed.
    const QTimer* TickTimer = nullptr;

    bool notify(QObject* receiver, QEvent* event) override
    {
        if (!Times)
            return QApplication::notify(receiver, event);
        const QEvent::Type type = event->type();
        const bool tick = type == QEvent::Timer && receiver == TickTimer;
        const TClock::time_point start = TClock::now();
        const bool done = QApplication::notify(receiver, event);
        const double took = std::chrono::duration<double, std::milli>(TClock::now() - start).count();
        if (type == QEvent::UpdateRequest)
            Times->Paints.push_back(took);
        if (tick) {
            Times->Ticks.push_back(took);
            if (Times->LastTick != TClock::time_point{})
                Times->TickIntervals.push_back(std::chrono::duration<double, std::milli>(start - Times->LastTick).count());
            // From one tick to the next while the balls roll; a pause between balls and moves
            // is none.
            Times->LastTick = TickTimer->isActive() ? start : TClock::time_point{};
        }
        return done;
    }
};

void Print(const char* what, std::vector<double> times)
{
    if (times.empty()) {
        std::printf("  %-14s none\n", what);
        return;
    }
    std::sort(times.begin(), times.end());
    const auto at = [&times](double share) { return times[static_cast<std::size_t>(share * (times.size() - 1))]; };
    std::printf("  %-14s %6zu   median %7.2f ms   p99 %7.2f ms   largest %7.2f ms\n", what, times.size(), at(0.5), at(0.99),
                times.back());
}

bool Until(const std::function<bool()>& done)
{
    for (int waited = 0; waited < 60000 && !done(); ++waited) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

// A new game with 60 moves of the master against itself played at once.
void LayGame(TMainForm& window)
{
    TSettings humans = window.Game.Settings();
    humans.ComputerPlayerIndex = -1;
    window.Game.ApplySettings(humans);
    window.NewGameActionExecute();
    Until([&window] { return window.Game.AtRest(); });
    TMaster master;
    TMasterLimits limits;
    limits.Time = {};
    limits.Nodes = 20000;
    for (int move = 0; move < 60 && !window.Game.Board.IsGameOver(); ++move) {
        window.Game.PlayPit(master.Search(TPosition::Of(window.Game.Board), limits).Pit);
        window.Game.Finish();
        Until([&window] { return window.Game.AtRest(); });
    }
}

// The demo for the seconds, the events timed; the analysis on or off.
void Run(TTimedApplication& application, TMainForm& window, bool analysis, int seconds)
{
    if (window.ViewMenu->AnalysisItem->isChecked())
        window.ViewMenu->AnalysisItem->trigger();
    LayGame(window);
    if (analysis)
        window.ViewMenu->AnalysisItem->trigger();
    const std::size_t kept = window.Game.Analysis.Kept();
    TTimes times;
    application.Times = &times;
    window.Game.Demo();
    QTimer::singleShot(seconds * 1000, &application, [] { QApplication::exit(); });
    QApplication::exec();
    application.Times = nullptr;
    window.Game.StopDemo();
    Until([&window] { return window.Game.AtRest(); });
    std::printf("%s, %d s:\n", analysis ? "with the analysis" : "without the analysis", seconds);
    Print("paint", times.Paints);
    Print("tick", times.Ticks);
    Print("tick to tick", times.TickIntervals);
    std::printf("  positions rated: %zu\n", window.Game.Analysis.Kept() - kept);
}

// Decisions of the master at its 50 ms from a position of the middle of a game.
void Decisions(const char* what)
{
    TPosition position;
    position.Pits = {3, 12, 1, 6, 2, 13, 2, 7, 13, 10, 0, 3};
    TMaster master;
    double depth = 0;
    double nodes = 0;
    constexpr int Count = 20;
    for (int i = 0; i < Count; ++i) {
        master.Clear();
        const TMasterResult result = master.Search(position, TMasterLimits{});
        depth += result.Depth;
        nodes += static_cast<double>(result.Nodes);
    }
    std::printf("the master's 50 ms, %s: depth %.2f, %.0f positions (mean of %d)\n", what, depth / Count, nodes / Count, Count);
}

} // namespace

int main(int argc, char** argv)
{
    TTimedApplication application(argc, argv);
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    TMainForm window(nullptr);
    window.ViewMenu->SoundItem->trigger();       // silent: the sound's thread is not measured here
    window.ViewMenu->FastBallsItem->trigger();   // a move a second or two
    window.ViewMenu->MoveListItem->trigger();    // "Lépések" in both runs: the analysis is what differs
    window.show();
    application.TickTimer = &window.Game.Timer;
    Run(application, window, false, seconds);
    Run(application, window, true, seconds);

    Decisions("alone");
    // The analysis' worker busy beside it: positions of a long game to rate.
    std::vector<TAnalysedPosition> many;
    for (int i = 0; i < 400; ++i)
        many.push_back({{i % 7, 5, 4, 6, i / 7 % 7, 3, 4, 4, 6, 5, 4, i / 49 % 7 + 1}, i % 2});
    window.Game.Analysis.Follow(many);
    Decisions("the analysis rating beside it");
    window.Game.Analysis.Stop();
    std::atomic<bool> stop{false};
    std::thread busy([&stop] {
        TMaster master;
        TPosition start;
        start.Pits.fill(6);
        TMasterLimits limits;
        limits.Time = {};
        limits.Cancel = &stop;
        while (!stop)
            master.Search(start, limits);
    });
    Decisions("a search of ordinary priority beside it");
    stop = true;
    busy.join();
    return 0;
}
