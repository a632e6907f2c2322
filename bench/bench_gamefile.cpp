// Saving and opening a whole game, beside a plain QJsonDocument of the same file: saving is
// the game's text (GameFileText) and the checked writer, against QJsonDocument::toJson(Compact)
// of the same JSON and the same writer (and each text alone, without the disk); opening is
// ReadGameFile (the file read, parsed and every value checked) against reading the file and
// QJsonDocument::fromJson. Then the same for the
// longest game the history keeps (5000 positions), which the kept game writes after every
// change, and the part of that which the window's thread does (the snapshot, TGameHistory::Saved);
// and the kept game's write after a move, at 50 and at 5000 positions: the whole file, as it was
// written before, and the move's record appended to it (KeptFile.h). Beside them what a game
// file on QJsonDocument would cost at the least, and the peak of the memory that saving and
// opening take.
// Needs Qt: built with the shell (`make bench-files`, in Release).
//
// The game: two humans choose their pits at random, game after game, every position in which
// one of them chose a move kept, until the file holds 490 positions (or 5000).
#include "CheckedWrite.h"
#include "GameFile.h"
#include "KeptFile.h"
#include "Play.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

int RandomPit(const TMirvelTable& board)
{
    int pits[PitsPerRow];
    int count = 0;
    for (int pit = FirstPit(board.PlayerToMove); pit <= LastPit(board.PlayerToMove); ++pit)
        if (board.Pits[pit].Count() > 0)
            pits[count++] = pit;
    return pits[RandomBelow(count)];
}

// A board with the window's fields and the history played on it, by two humans.
struct TPlayedGame {
    TMirvelTable Board;
    TGameHistory History;
    TGivenSettings Settings;

    TSavedGame Saved() const { return History.Saved(Board, TGameSettings::Of(Settings.Values)); }
    std::size_t Positions() const { return std::max<std::size_t>(History.Positions.size(), 1); }
};

// A game whose history is played to the given number of positions (the board's own among
// them).
TPlayedGame& Played(std::size_t positions)
{
    static std::map<std::size_t, TPlayedGame> games;
    auto found = games.find(positions);
    if (found != games.end())
        return found->second;
    SeedRandom(490);
    TPlayedGame& game = games[positions];
    game.Settings.Values.ComputerPlayerIndex = -1;
    TMirvelTable& board = game.Board;
    for (int f = 0; f < FieldCount; ++f) {
        board.Field(f).Width = IsPit(f) ? 74 : 80;
        board.Field(f).Height = IsPit(f) ? 100 : 220;
    }
    board.NewGame(6);
    TPlay play(board);
    while (game.History.Positions.size() < positions) {
        if (board.IsGameOver()) {
            game.History.NewGame(board, 6);
            continue;
        }
        play.Start(PlayHumanMove(board, game.History, game.Settings, RandomPit(board)));
        play.Finish();
    }
    return game;
}

QTemporaryDir& Folder()
{
    static QTemporaryDir folder;
    return folder;
}

QByteArray ReadAll(const QString& file)
{
    QFile in(file);
    in.open(QIODevice::ReadOnly);
    return in.readAll();
}

void Report(benchmark::State& state, const QByteArray& text, std::size_t positions)
{
    state.counters["bytes"] = static_cast<double>(text.size());
    state.counters["positions"] = static_cast<double>(positions);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * text.size());
}

// The game's own saving: its text in one pass, and the checked writer.
void SaveGame(benchmark::State& state)
{
    const TSavedGame game = Played(state.range(0)).Saved();
    const QString file = Folder().filePath("game.mirvel");
    QByteArray text;
    for (auto _ : state) {
        text = GameFileText(game);
        if (WriteWholeFile(file, text))
            state.SkipWithError("cannot write");
    }
    Report(state, text, game.Positions.size());
}

// The reference: the same JSON as a QJsonDocument, made beforehand, written compact.
void SaveReference(benchmark::State& state)
{
    const QJsonDocument document = QJsonDocument::fromJson(GameFileText(Played(state.range(0)).Saved()));
    const QString file = Folder().filePath("reference.mirvel");
    QByteArray text;
    for (auto _ : state) {
        text = document.toJson(QJsonDocument::Compact);
        if (WriteWholeFile(file, text))
            state.SkipWithError("cannot write");
    }
    Report(state, text, Played(state.range(0)).Positions());
}

// The game's own opening: the file read, parsed, and every value checked.
void OpenGame(benchmark::State& state)
{
    const TPlayedGame& played = Played(state.range(0));
    const QString file = Folder().filePath("open.mirvel");
    WriteGameFile(file, played.Saved());
    const TFieldSizes fields = TFieldSizes::Of(played.Board);
    std::size_t positions = 0;
    for (auto _ : state) {
        QString reason;
        const std::optional<TSavedGame> game = ReadGameFile(file, fields, reason);
        if (!game)
            state.SkipWithError("does not open");
        else
            positions = game->Positions.size();
    }
    Report(state, ReadAll(file), positions);
}

// The reference: the file read and QJsonDocument::fromJson.
void OpenReference(benchmark::State& state)
{
    const QString file = Folder().filePath("open.mirvel");
    WriteGameFile(file, Played(state.range(0)).Saved());
    for (auto _ : state) {
        const QJsonDocument document = QJsonDocument::fromJson(ReadAll(file));
        benchmark::DoNotOptimize(document.isObject());
    }
    Report(state, ReadAll(file), Played(state.range(0)).Positions());
}

// The texts alone, without the writer and its sync to the disk, whose time varies with the
// disk's: the game's one pass beside QJsonDocument::toJson.
void GameText(benchmark::State& state)
{
    const TSavedGame game = Played(state.range(0)).Saved();
    QByteArray text;
    for (auto _ : state)
        benchmark::DoNotOptimize(text = GameFileText(game));
    Report(state, text, game.Positions.size());
}

void ReferenceText(benchmark::State& state)
{
    const QJsonDocument document = QJsonDocument::fromJson(GameFileText(Played(state.range(0)).Saved()));
    QByteArray text;
    for (auto _ : state)
        benchmark::DoNotOptimize(text = document.toJson(QJsonDocument::Compact));
    Report(state, text, Played(state.range(0)).Positions());
}

// ----- What a game file on QJsonDocument would cost at the least: the document made from the
// game and written compact, and the game built again from the document, with none of the
// checks of the game's own reader and no refusal of a key given twice (which a document
// cannot see: it keeps one of the two values).

QJsonArray NumbersOf(const std::array<int, FieldCount>& numbers)
{
    QJsonArray array;
    for (const int number : numbers)
        array.append(number);
    return array;
}

QJsonObject SettingsDocument(const TGameSettings& settings)
{
    return {{"names", QJsonArray{QString::fromStdString(settings.Names[0]), QString::fromStdString(settings.Names[1])}},
            {"computerPlayer", settings.ComputerPlayer},
            {"computerStrength", settings.ComputerStrength},
            {"computerMaster", settings.ComputerMaster}};
}

QJsonDocument GameDocument(const TSavedGame& game)
{
    QJsonArray positions;
    QByteArray packed;
    for (const TKeptPosition& kept : game.Positions) {
        const TBoardState& board = *kept.Board;
        packed.resize(static_cast<qsizetype>(board.Balls.size()) * BallFileBytes);
        char* out = packed.data();
        for (const TLaidBall& ball : board.Balls) {
            *out++ = static_cast<char>(ball.ImageIndex);
            for (const float number : {ball.X, ball.Y, ball.Speed, ball.Direction}) {
                std::memcpy(out, &number, 4);
                out += 4;
            }
        }
        QJsonArray stopped;
        for (int f = 0; f < FieldCount; ++f)
            if (board.Stopped[f])
                stopped.append(f);
        QJsonArray moves;
        for (const TMove& move : kept.Step.Moves)
            moves.append(QJsonArray{move.Pit, move.Player, move.Computer ? 1 : 0});
        QJsonObject position{{"playerToMove", board.PlayerToMove}, {"counts", NumbersOf(board.Counts)},
                             {"stopped", stopped}, {"balls", QString::fromLatin1(packed.toBase64())},
                             {"step", kept.Step.Kind == TStepKind::Move ? "move" : kept.Step.Kind == TStepKind::NewGame ? "newGame" : "open"},
                             {"moves", moves}};
        if (kept.Parent != NoPosition)
            position.insert("parent", static_cast<qint64>(kept.Parent));
        if (kept.Redo != NoPosition)
            position.insert("redo", static_cast<qint64>(kept.Redo));
        if (kept.Step.Kind != TStepKind::Move || kept.Parent == NoPosition)
            position.insert("from", QJsonObject{{"playerToMove", kept.Step.From.PlayerToMove}, {"counts", NumbersOf(kept.Step.From.Counts)}});
        if (kept.Step.Opening)
            position.insert("opened", QJsonObject{{"before", SettingsDocument(kept.Step.Opening->Before)},
                                                  {"after", SettingsDocument(kept.Step.Opening->After)}});
        positions.append(position);
    }
    QJsonObject file = SettingsDocument(game.Settings);
    file.insert("format", "mirvel");
    file.insert("version", GameFileVersion);
    file.insert("current", static_cast<qint64>(game.Current));
    file.insert("positions", positions);
    return QJsonDocument(file);
}

void CountsOf(const QJsonArray& array, std::array<int, FieldCount>& counts)
{
    for (int f = 0; f < FieldCount && f < array.size(); ++f)
        counts[f] = array[f].toInt();
}

TGameSettings SettingsOf(const QJsonObject& object)
{
    TGameSettings settings;
    const QJsonArray names = object["names"].toArray();
    settings.Names[0] = names[0].toString().toStdString();
    settings.Names[1] = names[1].toString().toStdString();
    settings.ComputerPlayer = object["computerPlayer"].toInt();
    settings.ComputerStrength = object["computerStrength"].toInt();
    settings.ComputerMaster = object["computerMaster"].toBool();
    return settings;
}

TSavedGame GameOfDocument(const QJsonDocument& document)
{
    const QJsonObject file = document.object();
    TSavedGame game;
    game.Settings = SettingsOf(file);
    game.Current = static_cast<std::size_t>(file["current"].toInteger());
    for (const QJsonValue& value : file["positions"].toArray()) {
        const QJsonObject position = value.toObject();
        auto board = std::make_shared<TBoardState>();
        board->PlayerToMove = position["playerToMove"].toInt();
        CountsOf(position["counts"].toArray(), board->Counts);
        for (const QJsonValue& field : position["stopped"].toArray())
            board->Stopped[field.toInt() % FieldCount] = true;
        const QByteArray packed = QByteArray::fromBase64(position["balls"].toString().toLatin1());
        board->Balls.resize(static_cast<std::size_t>(packed.size() / BallFileBytes));
        const char* in = packed.constData();
        for (TLaidBall& ball : board->Balls) {
            ball.ImageIndex = *in++;
            for (float* number : {&ball.X, &ball.Y, &ball.Speed, &ball.Direction}) {
                std::memcpy(number, in, 4);
                in += 4;
            }
        }
        TStep step;
        const QString kind = position["step"].toString();
        step.Kind = kind == "move" ? TStepKind::Move : kind == "newGame" ? TStepKind::NewGame : TStepKind::Open;
        const std::size_t parent = position.contains("parent") ? static_cast<std::size_t>(position["parent"].toInteger()) : NoPosition;
        const std::size_t redo = position.contains("redo") ? static_cast<std::size_t>(position["redo"].toInteger()) : NoPosition;
        if (parent < game.Positions.size())
            step.From = TCountPosition::Of(*game.Positions[parent].Board);
        if (position.contains("from")) {
            const QJsonObject from = position["from"].toObject();
            step.From.PlayerToMove = from["playerToMove"].toInt();
            CountsOf(from["counts"].toArray(), step.From.Counts);
        }
        for (const QJsonValue& move : position["moves"].toArray()) {
            const QJsonArray numbers = move.toArray();
            step.Moves.push_back({numbers[0].toInt(), numbers[1].toInt(), numbers[2].toInt() == 1});
        }
        if (position.contains("opened")) {
            const QJsonObject opened = position["opened"].toObject();
            step.Opening = std::make_shared<const TOpening>(TOpening{SettingsOf(opened["before"].toObject()), SettingsOf(opened["after"].toObject())});
        }
        game.Positions.push_back({std::move(board), std::move(step), parent, redo});
    }
    return game;
}

// Saving on a document: the document made from the game, its compact text and the writer.
void SaveDocument(benchmark::State& state)
{
    const TSavedGame game = Played(state.range(0)).Saved();
    const QString file = Folder().filePath("document.mirvel");
    QByteArray text;
    for (auto _ : state) {
        text = GameDocument(game).toJson(QJsonDocument::Compact);
        if (WriteWholeFile(file, text))
            state.SkipWithError("cannot write");
    }
    Report(state, text, game.Positions.size());
}

void DocumentText(benchmark::State& state)
{
    const TSavedGame game = Played(state.range(0)).Saved();
    QByteArray text;
    for (auto _ : state)
        benchmark::DoNotOptimize(text = GameDocument(game).toJson(QJsonDocument::Compact));
    Report(state, text, game.Positions.size());
}

// Opening on a document: the file read, parsed, and the game built from it unchecked.
void OpenDocument(benchmark::State& state)
{
    const TPlayedGame& played = Played(state.range(0));
    const QString file = Folder().filePath("open.mirvel");
    WriteGameFile(file, played.Saved());
    std::size_t positions = 0;
    for (auto _ : state) {
        const TSavedGame game = GameOfDocument(QJsonDocument::fromJson(ReadAll(file)));
        positions = game.Positions.size();
    }
    if (positions != played.Positions())
        state.SkipWithError("the document gave another game");
    Report(state, ReadAll(file), positions);
}

// ----- The memory that saving and opening take.

// The kibibytes of the process's resident memory now, or at its peak ("VmRSS", "VmHWM").
long ResidentKiB(const char* line)
{
    FILE* status = std::fopen("/proc/self/status", "r");
    long kib = -1;
    char text[256];
    while (status && std::fgets(text, sizeof text, status))
        if (std::strncmp(text, line, std::strlen(line)) == 0)
            kib = std::atol(text + std::strlen(line) + 1);
    if (status)
        std::fclose(status);
    return kib;
}

// How far the work raises the peak of the resident memory above what the process holds before
// it, in a child of its own: the memory the allocator keeps free is given back first, and large
// blocks are always mapped afresh, so that what the work touches is what it adds; then the
// peak is set to the memory now (clear_refs 5) and read after the work. In KiB; -1 on failure.
long PeakGrowthKiB(const std::function<void()>& work)
{
    int result[2];
    if (::pipe(result) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(result[0]);
        mallopt(M_MMAP_THRESHOLD, 128 * 1024);
        malloc_trim(0);
        long growth = -1;
        if (FILE* clear = std::fopen("/proc/self/clear_refs", "w")) {
            const long before = ResidentKiB("VmRSS:");
            std::fputs("5", clear);
            std::fclose(clear);
            work();
            growth = ResidentKiB("VmHWM:") - before;
        }
        const ssize_t written = ::write(result[1], &growth, sizeof growth);
        ::_exit(written == sizeof growth ? 0 : 1);
    }
    ::close(result[1]);
    long growth = -1;
    if (child < 0 || ::read(result[0], &growth, sizeof growth) != sizeof growth)
        growth = -1;
    ::close(result[0]);
    if (child > 0)
        ::waitpid(child, nullptr, 0);
    return growth;
}

// The peaks of opening and saving the game of the argument's positions, the game's own way and
// a document's, each in a child of its own: the game's time here is only the children's.
void PeakMemory(benchmark::State& state)
{
    const TPlayedGame& played = Played(state.range(0));
    const TSavedGame saved = played.Saved();
    const QString file = Folder().filePath("peak.mirvel");
    WriteGameFile(file, saved);
    const TFieldSizes fields = TFieldSizes::Of(played.Board);
    long open = 0, openDocument = 0, save = 0, saveDocument = 0;
    for (auto _ : state) {
        open = PeakGrowthKiB([&] {
            QString reason;
            benchmark::DoNotOptimize(ReadGameFile(file, fields, reason));
        });
        openDocument = PeakGrowthKiB([&] { benchmark::DoNotOptimize(GameOfDocument(QJsonDocument::fromJson(ReadAll(file)))); });
        save = PeakGrowthKiB([&] { benchmark::DoNotOptimize(GameFileText(saved)); });
        saveDocument = PeakGrowthKiB([&] { benchmark::DoNotOptimize(GameDocument(saved).toJson(QJsonDocument::Compact)); });
    }
    state.counters["open_KiB"] = static_cast<double>(open);
    state.counters["open_document_KiB"] = static_cast<double>(openDocument);
    state.counters["save_KiB"] = static_cast<double>(save);
    state.counters["save_document_KiB"] = static_cast<double>(saveDocument);
    state.counters["file_KiB"] = static_cast<double>(ReadAll(file).size() / 1024);
}

// ----- The kept game's write after a move.

// The game of the given positions, then the games after each of that many more moves of the
// two humans, as the keeper is handed them.
const std::vector<TSavedGame>& MovesAfter(std::size_t positions, int moves)
{
    static std::map<std::size_t, std::vector<TSavedGame>> games;
    std::vector<TSavedGame>& after = games[positions];
    if (!after.empty())
        return after;
    TPlayedGame game = Played(positions);
    TPlay play(game.Board);
    after.push_back(game.Saved());
    while (static_cast<int>(after.size()) <= moves) {
        if (game.Board.IsGameOver()) {
            game.History.NewGame(game.Board, 6);
        } else {
            play.Start(PlayHumanMove(game.Board, game.History, game.Settings, RandomPit(game.Board)));
            play.Finish();
        }
        after.push_back(game.Saved());
    }
    return after;
}

// The moves played on from the game, one after another, before it starts again from the game:
// at 50 positions few, so that the game stays near that size.
int KeptMoves(std::size_t positions)
{
    return positions < 1000 ? 20 : 200;
}

// Before: the whole file after every move, as the game kept it until now.
void KeptWriteWhole(benchmark::State& state)
{
    const std::vector<TSavedGame>& games = MovesAfter(state.range(0), KeptMoves(state.range(0)));
    const QString file = Folder().filePath("kept-whole.mirvel");
    QByteArray text;
    for (auto _ : state) {
        text = GameFileText(games[1]);
        if (WriteWholeFile(file, text))
            state.SkipWithError("cannot write");
    }
    state.counters["positions"] = static_cast<double>(games[1].Positions.size());
    state.counters["bytes/move"] = static_cast<double>(text.size());
}

// After: the move's record appended and synced, from the game written whole, move after move
// (the game is written whole again, outside the time, when the moves start again; within them
// the journal never grows so far that the keeper would write the game whole: at 50 positions
// that comes after some 170 moves, at 5000 after some 2700).
void KeptWriteAppend(benchmark::State& state)
{
    const int moves = KeptMoves(state.range(0));
    const std::vector<TSavedGame>& games = MovesAfter(state.range(0), moves);
    const QString file = Folder().filePath("kept-append.mirvel");
    auto kept = std::make_unique<TKeptFile>(file);
    kept->Write(games.front());
    std::size_t move = 0;
    std::int64_t bytes = 0;
    int whole = 0;
    for (auto _ : state) {
        const qint64 before = kept->GameBytes() + kept->JournalBytes();
        const qint64 game = kept->GameBytes();
        if (kept->Write(games[1 + move]))
            state.SkipWithError("cannot write");
        if (kept->JournalBytes() == 0 || kept->GameBytes() != game) {
            ++whole;
            bytes += kept->GameBytes();
        } else {
            bytes += kept->GameBytes() + kept->JournalBytes() - before;
        }
        if (++move == static_cast<std::size_t>(moves)) {
            state.PauseTiming();
            move = 0;
            kept = std::make_unique<TKeptFile>(file);
            kept->Write(games.front());
            state.ResumeTiming();
        }
    }
    state.counters["positions"] = static_cast<double>(games.front().Positions.size());
    state.counters["bytes/move"] = static_cast<double>(bytes) / static_cast<double>(state.iterations());
    state.counters["whole writes"] = whole;
}

// What the window's thread does after every change when the game is kept: the snapshot that
// is handed to the keeper's thread.
void KeptSnapshot(benchmark::State& state)
{
    const TPlayedGame& played = Played(state.range(0));
    for (auto _ : state) {
        const TSavedGame game = played.Saved();
        benchmark::DoNotOptimize(game.Positions.data());
    }
    state.counters["positions"] = static_cast<double>(played.Positions());
}

} // namespace

BENCHMARK(SaveGame)->Arg(490)->Arg(MaxKeptPositions)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveReference)->Arg(490)->Arg(MaxKeptPositions)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenGame)->Arg(490)->Arg(MaxKeptPositions)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenReference)->Arg(490)->Arg(MaxKeptPositions)->Unit(benchmark::kMillisecond);
BENCHMARK(GameText)->Arg(490)->Arg(MaxKeptPositions)->Unit(benchmark::kMillisecond);
BENCHMARK(ReferenceText)->Arg(490)->Arg(MaxKeptPositions)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveDocument)->Arg(490)->Arg(MaxKeptPositions)->Unit(benchmark::kMillisecond);
BENCHMARK(DocumentText)->Arg(490)->Arg(MaxKeptPositions)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenDocument)->Arg(490)->Arg(MaxKeptPositions)->Unit(benchmark::kMillisecond);
BENCHMARK(PeakMemory)->Arg(490)->Arg(MaxKeptPositions)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(KeptWriteWhole)->Arg(50)->Arg(MaxKeptPositions)->Unit(benchmark::kMillisecond);
BENCHMARK(KeptWriteAppend)->Arg(50)->Arg(MaxKeptPositions)->Unit(benchmark::kMillisecond);
BENCHMARK(KeptSnapshot)->Arg(490)->Arg(MaxKeptPositions)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
