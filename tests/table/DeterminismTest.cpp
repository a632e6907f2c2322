// The ball simulation gives the same numbers in every build and on every machine: a seeded
// game of fixed moves between two humans, played as the window plays it (every tick of every
// ball), with the bits of every ball's X, Y, Speed and Direction hashed after each move and
// compared with values pinned here.
//
// The numbers depend on every single-precision operation of the placement, the motion and the
// collisions, in its order. A compiler that rounds otherwise (a multiplication and an addition
// of floats fused into one rounding, floats kept in the x87's wider registers) or a change to
// the simulation's arithmetic changes them: the test then fails, in the default build and in
// the sanitizers' alike. A change of the simulation that is meant pins new values.
#include "Fakes.h"

#include "Play.h"

#include <bit>
#include <cstdint>

namespace {

// FNV-1a over 32-bit words: each word's four bytes, lowest first.
struct THash {
    std::uint64_t Value = 14695981039346656037ull;
    void Add(std::uint32_t word)
    {
        for (int byte = 0; byte < 4; ++byte) {
            Value ^= (word >> (8 * byte)) & 0xff;
            Value *= 1099511628211ull;
        }
    }
    void Add(float value) { Add(std::bit_cast<std::uint32_t>(value)); }
};

void AddBalls(THash& hash, const TMirvelTable& board)
{
    for (int field = 0; field < FieldCount; ++field)
        for (const TBall& ball : board.Field(field).Balls) {
            hash.Add(ball.X);
            hash.Add(ball.Y);
            hash.Add(ball.Speed);
            hash.Add(ball.Direction);
        }
}

// Plays the flow to its end as the window's timers would: each ball for its ticks.
void PlayAsShown(TMirvelTable& board, TFlow<> flow)
{
    TPlay play(board);
    play.Start(std::move(flow));
    while (play.Running()) {
        if (play.Waiting().Kind == TWait::TKind::Ball)
            play.Tick();
        else
            play.EndPause();
    }
}

struct TGameHashes {
    std::uint64_t FirstMove = 0;  // the balls after the first move
    std::uint64_t Game = 0;       // after every move, one after the other
    int Moves = 0;
};

// The k-th move plays the (k mod n)-th of the n pits the mover can play, counted in sowing
// order: which pits those are depends on the ball counts alone, so the moves are the same
// whatever the balls' places.
TGameHashes PlayTheGame()
{
    SeedRandom(20261221);
    TGivenSettings humans = TwoHumans();
    FakeWindow window;
    TMirvelTable board;
    TGameHistory history;
    board.BindControls(window.Controls());
    board.NewGame(6);
    TGameHashes hashes;
    THash game;
    AddBalls(game, board);
    while (!board.IsGameOver() && hashes.Moves < 500) {
        std::vector<int> playable;
        for (int pit = FirstPit(board.PlayerToMove); pit <= LastPit(board.PlayerToMove); ++pit)
            if (board.Pits[pit].Count() > 0)
                playable.push_back(pit);
        const int pit = playable[hashes.Moves % playable.size()];
        PlayAsShown(board, PlayHumanMove(board, history, humans, pit));
        ++hashes.Moves;
        AddBalls(game, board);
        if (hashes.Moves == 1) {
            THash first;
            AddBalls(first, board);
            hashes.FirstMove = first.Value;
        }
    }
    hashes.Game = game.Value;
    return hashes;
}

TEST_F(TableTest, ASeededGameGivesThePinnedNumbersEverywhere)
{
    const TGameHashes hashes = PlayTheGame();
    EXPECT_EQ(hashes.Moves, 443);  // the moves follow the counts alone: the rules, not the numbers
    EXPECT_EQ(hashes.FirstMove, 0x19f89cca9a60bb56ull);
    EXPECT_EQ(hashes.Game, 0xc96058e1dfd51754ull);
}

} // namespace
