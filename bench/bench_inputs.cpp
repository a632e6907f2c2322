// What long inputs from the settings file cost, where anyone can make them as long as he likes:
// each should grow in proportion to its input, never with its square.
//
//   FlagsAtStartUp/N    the window's start-up with a "DebugFlags" text of N entries ("Flag<i>=1;",
//                       about ten bytes each): reading it, the debug window and its list of N
//                       items, shown and laid out
//   NewCategory/N       a category looked up for the first time with N entries in the list: the
//                       text grows by one entry, is saved, and the list is filled again
//   FlagLookup/N        looking up a category that stands last among N entries, as every step
//                       of the simulation does while the debug window is open
//   LongNames/N         the start-up with two names of N bytes, shown on the labels
//   ResultWithLongNames/N  the last move of a game between players with names of N bytes, with
//                       the result box that names the winner
//   LoadSettingsFile/N  the game's settings read again from a file of N MB, as the controller
//                       reads them as each turn of the computer begins (TGame::Refreshed); 0: a
//                       file of the usual few lines
//   SaveSettingsFile/N  saving them into it, as a confirmed dialog does
//   StartUpInLongFile/N the window's start-up with a settings file of N MB
//   SwitchInLongFile/N  a switch of "Nézet" ("Hang") saved into a settings file of N MB
//   StartUpWithLongName/N  the start-up with a name of N MB in the settings file (beyond the
//                       bound of a name: it counts as missing), with the most memory the
//                       process has held so far (run it alone for that figure:
//                       --benchmark_filter=StartUpWithLongName)
//   MoveListOf/N        the list of moves read from a history of N positions, game after game
//                       of two humans choosing at random (one move a position, up to 4999:
//                       with the board's own, the history's bound), and the text of its every
//                       line
//   MoveListShown/N     the same list shown in "Lépések" beside the board and laid out, as it is
//                       after every move while the list is shown
//
// The program's pictures must be in the current folder: `cmake --build build --target
// bench-inputs` runs it in the build's folder of the program. It needs a display; without
// one, QT_QPA_PLATFORM=offscreen.
#include "Main.h"
#include "MoveLineWords.h"
#include "SettingsStore.h"

#include <QApplication>
#include <QListView>
#include <QFile>
#include <QMessageBox>
#include <QTimer>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <utility>

#include <sys/resource.h>

namespace {

QString SettingsFile()
{
    return TQSettingsStore::FileName();
}

// The settings store of every window and load here: on the settings file under the
// temporary folder.
TQSettingsStore& Store()
{
    static TQSettingsStore store;
    return store;
}

// The settings file, read by QSettings, as another program would.
QSettings TShellFile()
{
    return QSettings(SettingsFile(), QSettings::IniFormat);
}

void WriteSettings(const QByteArray& text)
{
    QFile file(SettingsFile());
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        qFatal("cannot write %s", qPrintable(SettingsFile()));
}

QByteArray FlagsText(int entries)
{
    QByteArray flags;
    flags.reserve(entries * 12);
    for (int i = 0; i < entries; ++i)
        flags += "Flag" + QByteArray::number(i) + "=1;";
    return flags;
}

// Settings whose debug flags are the text: two humans, so that nothing moves at start-up.
void WriteFlags(const QByteArray& flags)
{
    WriteSettings("[General]\nDebugFlags=\"" + flags + "\"\n[ProgramOptions]\nComputerPlayerIndex=-1\n");
}

// The window made, shown and laid out, with everything it opened.
std::unique_ptr<TMainForm> StartWindow()
{
    auto window = std::make_unique<TMainForm>(&Store());
    window->show();
    QCoreApplication::processEvents();
    return window;
}

void FlagsAtStartUp(benchmark::State& state)
{
    WriteFlags(FlagsText(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        const std::unique_ptr<TMainForm> window = StartWindow();
        if (!window->Log.DebugForm)
            state.SkipWithError("no debug window");
        benchmark::DoNotOptimize(window.get());
        state.PauseTiming();
        window->close();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * FlagsText(static_cast<int>(state.range(0))).size());
}

void NewCategory(benchmark::State& state)
{
    WriteFlags(FlagsText(static_cast<int>(state.range(0))));
    const std::unique_ptr<TMainForm> window = StartWindow();
    int category = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(window->Log.DebugFlagOn("New" + std::to_string(category++)));
}

void FlagLookup(benchmark::State& state)
{
    QByteArray flags = FlagsText(static_cast<int>(state.range(0)));
    WriteFlags(flags + "Ball=1;");
    const std::unique_ptr<TMainForm> window = StartWindow();
    for (auto _ : state)
        benchmark::DoNotOptimize(window->Log.DebugFlagOn("Ball"));
}

void LongNames(benchmark::State& state)
{
    const QByteArray name(state.range(0), 'a');
    WriteSettings("[ProgramOptions]\nName0=" + name + "\nName1=" + name + "\nComputerPlayerIndex=-1\n");
    for (auto _ : state) {
        const std::unique_ptr<TMainForm> window = StartWindow();
        benchmark::DoNotOptimize(window.get());
    }
}

// The last move of a game, and its result box closed as soon as it shows: the box holds the
// winner's name.
void ResultWithLongNames(benchmark::State& state)
{
    const QByteArray name(state.range(0), 'a');
    WriteSettings("[ProgramOptions]\nName0=" + name + "\nName1=" + name + "\nComputerPlayerIndex=-1\n");
    const std::unique_ptr<TMainForm> window = StartWindow();
    window->Game.Timer.setInterval(1);
    for (auto _ : state) {
        state.PauseTiming();
        // Player 0's last ball goes from pit 5 into his store, and the game is over.
        window->Game.SetUp({{0, 0, 0, 0, 0, 1, 0, 2, 2, 2, 2, 2, 0, 0}, 0});
        bool closed = false;
        std::function<void()> closeBox = [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                box->accept();
                closed = true;
            } else {
                QTimer::singleShot(1, closeBox);
            }
        };
        QTimer::singleShot(1, closeBox);
        state.ResumeTiming();
        window->Game.PlayPit(5);
        while (!closed || window->Game.Busy())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
}

// The known values after N MB of notes that the program does not know.
void WriteLongSettingsFile(int megabytes)
{
    QByteArray text = "[Notes]\n";
    const QByteArray note(100 * 1000, 'n');
    for (int i = 0; i < 10 * megabytes; ++i)
        text += "Note" + QByteArray::number(i) + "=" + note + "\n";
    WriteSettings(text + "[ProgramOptions]\nName0=Anna\nComputerPlayerIndex=-1\n");
}

void LoadSettingsFile(benchmark::State& state)
{
    if (state.range(0) == 0)
        WriteSettings("[General]\nDebugFlags=\"Ball=0;\"\n[ProgramOptions]\nName0=Anna\nName1=Béla\nComputerPlayerIndex=-1\n"
                      "ComputerPlayerDegree=3\nInitialNumOfPieces=5\nSoundOn=1\nFastBalls=0\n");
    else
        WriteLongSettingsFile(static_cast<int>(state.range(0)));
    TGame game;
    game.UseSettings(&Store(), nullptr);
    for (auto _ : state)
        benchmark::DoNotOptimize(game.Refreshed());
    if (game.Settings().PlayerNames[0] != "Anna")
        state.SkipWithError("the settings were not loaded");
}

void SaveSettingsFile(benchmark::State& state)
{
    WriteLongSettingsFile(static_cast<int>(state.range(0)));
    TSettingsFile file;
    file.Store = &Store();
    TSettings settings;
    file.Load(settings);
    for (auto _ : state)
        file.Save(settings);
}

void StartUpInLongFile(benchmark::State& state)
{
    WriteLongSettingsFile(static_cast<int>(state.range(0)));
    std::string name;
    for (auto _ : state) {
        const std::unique_ptr<TMainForm> window = StartWindow();
        benchmark::DoNotOptimize(window.get());
        name = window->Game.Settings().PlayerNames[0];
    }
    if (name != "Anna")
        state.SkipWithError("the settings were not loaded");
}

void SwitchInLongFile(benchmark::State& state)
{
    WriteLongSettingsFile(static_cast<int>(state.range(0)));
    const std::unique_ptr<TMainForm> window = StartWindow();
    for (auto _ : state)
        window->ViewMenu->SoundItem->trigger();
    if (TShellFile().value("ProgramOptions/Name0").toString() != QStringLiteral("Anna"))
        state.SkipWithError("the file lost its values");
}

// The most memory the process has held, in MB.
double PeakMegabytes()
{
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

void StartUpWithLongName(benchmark::State& state)
{
    QByteArray text = "[ProgramOptions]\nComputerPlayerIndex=-1\nName0=";
    text += QByteArray(state.range(0) * 1024 * 1024, 'a');
    WriteSettings(text + "\n");
    text.clear();
    for (auto _ : state) {
        const std::unique_ptr<TMainForm> window = StartWindow();
        benchmark::DoNotOptimize(window.get());
    }
    state.counters["peak_MB"] = PeakMegabytes();
}

// Plays moves of two humans who choose among their non-empty pits at random, a new game after
// each finished one, until the history holds the positions.
void FillHistory(TMirvelTable& board, TGameHistory& history, int positions)
{
    SeedRandom(3);
    TGivenSettings humans;
    humans.Values.ComputerPlayerIndex = -1;
    while (static_cast<int>(history.Positions.size()) < positions) {
        if (board.IsGameOver()) {
            history.NewGame(board, humans.Values.InitialNumOfPieces);
            continue;
        }
        const int first = FirstPit(board.PlayerToMove);
        int pit = first + RandomBelow(PitsPerRow);
        while (board.Pits[pit].Count() == 0)
            pit = first + (pit - first + 1) % PitsPerRow;
        RunToEnd(PlayHumanMove(board, history, humans, pit));
    }
}

void MoveListOf(benchmark::State& state)
{
    TMirvelTable board;
    TGameHistory history;
    board.NewGame(6);
    FillHistory(board, history, static_cast<int>(state.range(0)));
    const TGameSettings settings = TGameSettings::Of(TSettings{});
    std::size_t bytes = 0;
    for (auto _ : state) {
        const TMoveList list = TMoveList::Of(history, board, settings);
        for (const TMoveLine& line : list.Lines)
            bytes += static_cast<std::size_t>(MoveLineWords(list, line).size());
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["lines"] = static_cast<double>(TMoveList::Of(history, board, settings).Lines.size());
}

void MoveListShown(benchmark::State& state)
{
    const std::unique_ptr<TMainForm> window = StartWindow();
    FillHistory(window->Game.Board, window->Game.History, static_cast<int>(state.range(0)));
    window->ViewMenu->MoveListItem->trigger();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        window->MoveDock->Follow();
        window->MoveDock->View->doItemsLayout();
    }
    state.counters["lines"] = static_cast<double>(window->MoveDock->List().Lines.size());
    window->ViewMenu->MoveListItem->trigger();
}

} // namespace

BENCHMARK(MoveListOf)->Arg(100)->Arg(1000)->Arg(MaxKeptPositions)->Unit(benchmark::kMillisecond);
BENCHMARK(MoveListShown)->Arg(100)->Arg(1000)->Arg(MaxKeptPositions)->Unit(benchmark::kMillisecond)->Iterations(5);

// The flags' texts within their bound (MaxDebugFlagsLength): the most is some 80,000 entries.
BENCHMARK(FlagsAtStartUp)->Arg(8000)->Arg(40000)->Arg(80000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(NewCategory)->Arg(8000)->Arg(40000)->Arg(80000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(FlagLookup)->Arg(8000)->Arg(40000)->Arg(80000)->Unit(benchmark::kMicrosecond);
BENCHMARK(LongNames)->Arg(16000)->Arg(160000)->Arg(1600000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ResultWithLongNames)->Arg(16000)->Arg(160000)->Arg(1600000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(LoadSettingsFile)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(LoadSettingsFile)->Arg(1)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SaveSettingsFile)->Arg(1)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(StartUpInLongFile)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SwitchInLongFile)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(StartUpWithLongName)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QTemporaryDir folder;
    // The windows keep their games under the temporary folder, not in the user's.
    qputenv("HOME", folder.path().toLocal8Bit());
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
    QDir().mkpath(folder.filePath("Quildar"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
