// mirvel-extents: where the balls lie in their fields, measured over whole games of the real
// simulation, against the hollows of the board picture (shell/board/Hollows.h).
//
//   mirvel-extents [--games N] [--seed N] [PIECES ...]
//
// For each number of balls per pit (4, 5, 6 and 20 unless PIECES are given) it plays N games
// (default 200) between two players who choose their pits at random, every ball shown for the
// window's 20 ticks, and looks at every ball of every field after every tick and every drop:
// what the window draws, at every moment it can draw it. It prints, for each field, how far
// the balls' centres reached from the field's centre in each direction (x to the right, y
// down; the edges lie 10 further), the furthest along the diagonals, and the least distance
// from a ball's edge to its hollow's rim; then the most balls a pit and a store held.
#include "Hollows.h"
#include "Physics.h"
#include "Play.h"
#include "Settings.h"
#include "Table.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// Where a field's balls have been: the extremes of their centres relative to the field's
// centre, along the axes and along the diagonals (x + y, x - y, measured as a distance along
// the diagonal: divided by sqrt(2)), and the least clearance to the hollow's rim.
struct TExtent {
    static constexpr float None = std::numeric_limits<float>::infinity();
    float Left = None, Right = -None, Top = None, Bottom = -None;
    double Diagonals[4] = {-None, -None, -None, -None};  // towards bottom right, bottom left, top left, top right
    double Clearance = None;
    long long Balls = 0;  // ball positions looked at

    void Add(const TBall& ball, const THollow& hollow)
    {
        Left = std::min(Left, ball.X);
        Right = std::max(Right, ball.X);
        Top = std::min(Top, ball.Y);
        Bottom = std::max(Bottom, ball.Y);
        const double x = ball.X, y = ball.Y;
        const double along[4] = {x + y, -x + y, -x - y, x - y};
        for (int i = 0; i < 4; ++i)
            Diagonals[i] = std::max(Diagonals[i], along[i] / std::sqrt(2.0));
        Clearance = std::min(Clearance, -hollow.Distance(hollow.CentreX + x, hollow.CentreY + y) - BallRadius);
        ++Balls;
    }
    void Add(const TExtent& other)
    {
        Left = std::min(Left, other.Left);
        Right = std::max(Right, other.Right);
        Top = std::min(Top, other.Top);
        Bottom = std::max(Bottom, other.Bottom);
        for (int i = 0; i < 4; ++i)
            Diagonals[i] = std::max(Diagonals[i], other.Diagonals[i]);
        Clearance = std::min(Clearance, other.Clearance);
        Balls += other.Balls;
    }
};

struct TMeasure {
    std::array<TExtent, FieldCount> Fields;
    int MostInPit = 0;
    int MostInStore = 0;
    long long Moves = 0;
    long long Ticks = 0;
    int Unfinished = 0;  // games cut off at MoveLimit

    void Look(const TMirvelTable& board)
    {
        for (int field = 0; field < FieldCount; ++field) {
            const TField& shown = board.Field(field);
            const THollow hollow = HollowOf(field);
            for (const TBall& ball : shown.Balls)
                Fields[field].Add(ball, hollow);
            int& most = IsPit(field) ? MostInPit : MostInStore;
            most = std::max(most, shown.Count());
        }
    }
};

// A pit of the player to move that holds balls, chosen at random.
int RandomPit(const TMirvelTable& board)
{
    std::vector<int> pits;
    for (int pit = FirstPit(board.PlayerToMove); pit <= LastPit(board.PlayerToMove); ++pit)
        if (board.Pits[pit].Count() > 0)
            pits.push_back(pit);
    return pits[RandomBelow(static_cast<int>(pits.size()))];
}

// A game at 20 balls a pit between random players may take thousands of moves: the stores
// gain at most one ball a move.
constexpr int MoveLimit = 20000;

// One game to its end (or to MoveLimit moves), as the window shows it.
void PlayGame(std::uint64_t seed, int pieces, TMeasure& measure)
{
    SeedRandom(seed);
    TGivenSettings settings;
    settings.Values.ComputerPlayerIndex = -1;  // two players choosing at random
    TMirvelTable board;
    TGameHistory history;
    // The fields of the window's form: a field keeps its box's size.
    for (int field = 0; field < FieldCount; ++field) {
        board.Field(field).Width = FieldPlaces[field].Width;
        board.Field(field).Height = FieldPlaces[field].Height;
    }
    board.NewGame(pieces);
    measure.Look(board);
    TPlay play(board);
    for (int move = 0; move < MoveLimit && !board.IsGameOver(); ++move) {
        play.Start(PlayHumanMove(board, history, settings, RandomPit(board)));
        ++measure.Moves;
        while (play.Running()) {
            measure.Look(board);  // a ball has just been dropped
            while (play.Tick() == TPlay::TTick::Rolling) {
                ++measure.Ticks;
                measure.Look(board);
            }
        }
        measure.Look(board);
    }
    measure.Unfinished += !board.IsGameOver();
}

void Print(int pieces, int games, const TMeasure& measure)
{
    std::printf("\n%d balls per pit: %d games (%d cut off at %d moves), %lld moves, %lld ticks;\n"
                "the most balls in a pit %d, in a store %d\n",
                pieces, games, measure.Unfinished, MoveLimit, measure.Moves, measure.Ticks, measure.MostInPit,
                measure.MostInStore);
    std::printf("%-9s %6s %6s %6s %6s  %6s %6s %6s %6s  %9s %12s\n", "field", "left", "right", "top", "bottom",
                "bot-r", "bot-l", "top-l", "top-r", "clearance", "positions");
    auto row = [](const char* name, const TExtent& e) {
        std::printf("%-9s %6.2f %6.2f %6.2f %6.2f  %6.2f %6.2f %6.2f %6.2f  %9.2f %12lld\n", name, e.Left, e.Right, e.Top,
                    e.Bottom, e.Diagonals[0], e.Diagonals[1], e.Diagonals[2], e.Diagonals[3], e.Clearance, e.Balls);
    };
    TExtent pits, stores;
    for (int field = 0; field < FieldCount; ++field) {
        char name[16];
        if (IsPit(field))
            std::snprintf(name, sizeof name, "pit %d", field);
        else
            std::snprintf(name, sizeof name, "store %d", OwnerOfField(field));
        row(name, measure.Fields[field]);
        (IsPit(field) ? pits : stores).Add(measure.Fields[field]);
    }
    row("pits", pits);
    row("stores", stores);
}

bool ParseNumber(const char* text, int low, int high, int& value)
{
    const char* end = text + std::strlen(text);
    const auto [stop, error] = std::from_chars(text, end, value);
    return error == std::errc() && stop == end && stop != text && value >= low && value <= high;
}

void Usage()
{
    std::fprintf(stderr,
                 "usage: mirvel-extents [--games N] [--seed N] [PIECES ...]\n"
                 "  PIECES   balls per pit at the start, 1 .. %d (default 4 5 6 20)\n"
                 "  --games  games for each number of balls (default 200)\n"
                 "  --seed   seed of the first game; game g is seeded with it plus g (default 1)\n",
                 MaxPiecesPerPit);
}

} // namespace

int main(int argc, char** argv)
{
    int games = 200;
    int seed = 1;
    std::vector<int> counts;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--games") == 0 && i + 1 < argc) {
            if (!ParseNumber(argv[++i], 1, 1000000, games))
                return Usage(), 2;
        } else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
            if (!ParseNumber(argv[++i], 0, std::numeric_limits<int>::max(), seed))
                return Usage(), 2;
        } else {
            int pieces = 0;
            if (!ParseNumber(argv[i], 1, MaxPiecesPerPit, pieces))
                return Usage(), 2;
            counts.push_back(pieces);
        }
    }
    if (counts.empty())
        counts = {4, 5, 6, 20};

    std::printf("Ball centres from their field's centre, in pixels (x to the right, y down); a ball's edge lies\n"
                "%d further. Clearance: the least distance from a ball's edge to its hollow's rim.\n",
                BallRadius);
    double least = std::numeric_limits<double>::infinity();
    for (int pieces : counts) {
        TMeasure measure;
        for (int game = 0; game < games; ++game)
            PlayGame(static_cast<std::uint64_t>(seed) + game, pieces, measure);
        Print(pieces, games, measure);
        for (const TExtent& field : measure.Fields)
            least = std::min(least, field.Clearance);
    }
    std::printf("\nleast clearance: %.2f (the pictures promise %.2f)\n", least, HollowClearance);
    return least >= HollowClearance ? 0 : 1;
}
