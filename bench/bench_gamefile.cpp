// Saving and opening a whole game, beside a plain QJsonDocument of the same file: saving is
// the game's text (GameFileText) and the checked writer, against QJsonDocument::toJson(Compact)
// of the same JSON and the same writer (and each text alone, without the disk); opening is
// ReadGameFile (the file read, parsed and every value checked) against reading the file and
// QJsonDocument::fromJson. Then the same for the
// longest game the history keeps (5000 positions), which the kept game writes after every
// change, and the part of that which the window's thread does (the snapshot, TGameHistory::Saved).
// Needs Qt: built with the shell (`make bench-files`, in Release).
//
// The game: two humans choose their pits at random, game after game, every position in which
// one of them chose a move kept, until the file holds 490 positions (or 5000).
#include "CheckedWrite.h"
#include "GameFile.h"
#include "Play.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>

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
    std::size_t Positions() const { return History.Positions.size() + 1; }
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
    while (game.History.Positions.size() + 1 < positions) {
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
BENCHMARK(KeptSnapshot)->Arg(490)->Arg(MaxKeptPositions)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
