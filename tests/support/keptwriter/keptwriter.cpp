// mirvel-keptwriter: a long game kept as the game keeps it, for a test that kills it at any
// moment (SIGKILL). Two humans choose their pits at random, game after game, now and then
// taking a move back and playing another (a variation); after every move the game is handed to
// the keeper of the games kept between runs (TKeptGames), which appends it to its file. Each
// position handed over is first told on standard output, one line of its board's hash
// (BoardHash.h): the kept file can hold no other.
//
//   mirvel-keptwriter FOLDER [POSITIONS]
//
// The history is first filled to POSITIONS (default 1500) without keeping it, so that the
// kept file is long from its first write on; then it plays until it is killed.
#include "BoardHash.h"
#include "KeptGames.h"
#include "Play.h"

#include <QCoreApplication>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>

#include <unistd.h>

namespace {

// The fields' sizes in the game's window: the positions are checked against them when read.
constexpr int PitWidth = 74, PitHeight = 100, StoreWidth = 80, StoreHeight = 220;
// One move in this many is taken back and another played in its place.
constexpr int VariationEvery = 16;

int RandomPit(const TMirvelTable& board)
{
    int pits[PitsPerRow];
    int count = 0;
    for (int pit = FirstPit(board.PlayerToMove); pit <= LastPit(board.PlayerToMove); ++pit)
        if (board.Pits[pit].Count() > 0)
            pits[count++] = pit;
    return pits[RandomBelow(count)];
}

struct TLongGame {
    TGivenSettings Settings;
    TMirvelTable Board;
    TGameHistory History;
    TPlay Play{Board};

    TLongGame()
    {
        Settings.Values.ComputerPlayerIndex = -1;
        for (TField& pit : Board.Pits)
            pit.Width = PitWidth, pit.Height = PitHeight;
        for (TField& store : Board.Stores)
            store.Width = StoreWidth, store.Height = StoreHeight;
        Board.NewGame(Settings.Values.InitialNumOfPieces);
    }

    void Step(int number)
    {
        if (Board.IsGameOver()) {
            History.NewGame(Board, Settings.Values.InitialNumOfPieces);
            return;
        }
        if (number % VariationEvery == 0 && History.CanUndo() && History.UndoKind() == TStepKind::Move)
            History.Undo(Board);
        Play.Start(PlayHumanMove(Board, History, Settings, RandomPit(Board)));
        Play.Finish();
    }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const int filled = argc > 2 ? std::atoi(argv[2]) : 1500;
    if (argc < 2 || argc > 3 || filled < 1) {
        std::fprintf(stderr, "usage: mirvel-keptwriter FOLDER [POSITIONS]\n");
        return 2;
    }
    SeedRandom(static_cast<std::uint64_t>(::getpid()));
    TLongGame game;
    for (int number = 1; game.History.Positions.size() < static_cast<std::size_t>(filled); ++number)
        game.Step(number);

    TKeptGames keeper(QString::fromLocal8Bit(argv[1]));
    for (int number = 1;; ++number) {
        game.Step(number);
        const TSavedGame saved = game.History.Saved(game.Board, TGameSettings::Of(game.Settings.Values));
        std::printf("%016" PRIx64 "\n", BoardHash(*saved.Positions[saved.Current].Board));
        std::fflush(stdout);
        keeper.Keep(saved);
    }
}
