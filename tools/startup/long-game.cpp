// mirvel-long-game: writes a saved game with a long history, for measuring how the game opens
// one (tools/startup.sh). Two players choose their pits at random, game after game, and every
// position in which one of them chose a move is kept, as the game's undo history keeps it,
// with a new game begun wherever one ends, until there are as many as asked for; the file is
// written as the game saves one.
//
//   mirvel-long-game FILE [POSITIONS]   (default 490 positions)
//
// The balls roll to rest after each drop as in the game, so the positions are the ones a
// player leaves. The file says how many positions it holds.
#include "GameFile.h"
#include "Play.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int DefaultPositions = 490;
constexpr std::uint64_t Seed = 490;  // the same file every time

// The fields' sizes in the game's window: the positions are checked against them when opened.
constexpr int PitWidth = 74, PitHeight = 100, StoreWidth = 80, StoreHeight = 220;

int RandomPit(const TMirvelTable& board)
{
    int pits[6];
    int count = 0;
    for (int pit = FirstPit(board.PlayerToMove); pit < FirstPit(board.PlayerToMove) + 6; ++pit)
        if (board.Pits[pit].Count() > 0)
            pits[count++] = pit;
    return pits[RandomBelow(count)];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const int wanted = argc > 2 ? std::atoi(argv[2]) : DefaultPositions;
    if (argc < 2 || argc > 3 || wanted < 1) {
        std::fprintf(stderr, "usage: mirvel-long-game FILE [POSITIONS]\n");
        return 2;
    }
    SeedRandom(Seed);

    // Two humans.
    TGivenSettings settings;
    settings.Values.ComputerPlayerIndex = -1;
    TMirvelTable board;
    TGameHistory history;
    for (TField& pit : board.Pits)
        pit.Width = PitWidth, pit.Height = PitHeight;
    for (TField& store : board.Stores)
        store.Width = StoreWidth, store.Height = StoreHeight;
    TPlay play(board);
    board.NewGame(settings.Values.InitialNumOfPieces);
    while (history.Positions.size() < static_cast<std::size_t>(wanted)) {
        if (board.IsGameOver()) {
            history.NewGame(board, settings.Values.InitialNumOfPieces);
            continue;
        }
        play.Start(PlayHumanMove(board, history, settings, RandomPit(board)));
        play.Finish();
    }
    const TSavedGame game = history.Saved(board, TGameSettings::Of(settings.Values));

    const QString file = QString::fromLocal8Bit(argv[1]);
    if (const std::optional<QString> reason = WriteGameFile(file, game)) {
        std::fprintf(stderr, "mirvel-long-game: %s: %s\n", argv[1], qPrintable(*reason));
        return 1;
    }
    QString reason;
    const std::optional<TSavedGame> written = ReadGameFile(file, board, reason);
    if (!written) {
        std::fprintf(stderr, "mirvel-long-game: %s does not open again: %s\n", argv[1], qPrintable(reason));
        return 1;
    }
    std::printf("%s: %zu positions\n", argv[1], written->Positions.size());
    return 0;
}
