// The network game's move over loopback: a move of the host and the guest's answer, each sent,
// read, checked and told by the session on the other side, as one round trip. Both sessions run
// in this process on one event loop, as two programs on one machine would each run theirs.
//
// The sessions' clock is the benchmark's own, 50 ms a reading, so that the bound on messages a
// second (a flood, to a session) holds however fast the moves go.
#include "Session.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

namespace {

QCoreApplication& Application()
{
    static int argc = 1;
    static char name[] = "bench_net";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    return application;
}

void BM_MoveRoundTrip(benchmark::State& state)
{
    Application();
    qint64 time = 0;
    const auto clock = [&time] { return time += 50; };
    TSession host, guest;
    host.Clock = clock;
    guest.Clock = clock;
    TStart start;
    start.Counts.fill(4);
    start.Counts[12] = start.Counts[13] = 0;
    QString reason;
    if (!host.Host(0, "135790", "Anna", start, reason)) {
        state.SkipWithError(qPrintable(reason));
        return;
    }
    int started = 0;
    QObject::connect(&host, &TSession::Started, [&] { ++started; });
    QObject::connect(&guest, &TSession::Started, [&] { ++started; });
    guest.Join("127.0.0.1", host.Port(), "135790", "Béla");
    while (started < 2)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    host.Ticks.stop();
    guest.Ticks.stop();

    // Each side's game plays what comes at once and answers: the host pit 0, the guest pit 6.
    long answers = 0;
    QObject::connect(&guest, &TSession::MoveArrived, [&] {
        guest.Laid(1);
        guest.SendMove(6);
        guest.Laid(0);
    });
    QObject::connect(&host, &TSession::MoveArrived, [&] {
        host.Laid(0);
        ++answers;
    });
    for (auto _ : state) {
        const long before = answers;
        host.SendMove(0);
        host.Laid(1);
        while (answers == before)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    if (host.State() != TSession::TState::Playing)
        state.SkipWithError("the link did not stand");
    host.Close();
    guest.Close();
    QCoreApplication::processEvents();
}
// A fixed count, so that the line stays within the numbers a move may have.
BENCHMARK(BM_MoveRoundTrip)->Unit(benchmark::kMicrosecond)->Iterations(50000);

} // namespace

BENCHMARK_MAIN();
