// Playing flows in time: the ticks of each ball, the computer's pauses, and finishing a flow
// at once in the very position that watching it would have reached.
#include "Fakes.h"

#include "Play.h"

namespace {

// Everything a position is made of: where every ball lies, how it moves and what colour it
// is, who is to move, and where the generator has got to.
struct TSnapshot {
    std::vector<std::array<float, 4>> Balls;  // X, Y, Speed, Direction, field by field
    std::vector<int> Colours;
    std::array<int, 14> Counts{};
    int PlayerToMove = 0;
    std::uint32_t NextRandom = 0;
    bool operator==(const TSnapshot&) const = default;
};

TSnapshot SnapshotOf(const TMirvelTable& board)
{
    TSnapshot shot;
    for (int f = 0; f < TMirvelTable::FieldCount; ++f) {
        const TField& field = board.Field(f);
        shot.Counts[f] = field.Count();
        for (const TBall& ball : field.Balls) {
            shot.Balls.push_back({ball.X, ball.Y, ball.Speed, ball.Direction});
            shot.Colours.push_back(ball.ImageIndex);
        }
    }
    shot.PlayerToMove = board.PlayerToMove;
    shot.NextRandom = RandomNumber();
    return shot;
}

// A board of the window's size from a fixed seed, set up by setup (a new game when it does
// nothing); the flow made by start is played as the window plays it, and finished at once
// after the given number of steps (ticks and pauses), or never when it is negative. With
// oneMove only the move under way is finished then (FinishMove), and the rest is watched.
struct TRun {
    TSnapshot End;
    int Steps = 0;   // ticks and pauses played before the flow ended or was finished
    int Pauses = 0;  // pauses played before
    // With oneMove: whether the flow waited for a ball right after FinishMove.
    bool BallAfterFinish = false;
};

template <typename Setup, typename Start>
TRun PlayGame(Setup setup, Start start, int finishAfter, bool oneMove = false)
{
    SeedRandom(4242);
    FakeWindow window;
    TMirvelTable board;
    TGameHistory history;
    board.BindControls(window.Controls());
    board.NewGame(6);
    setup(board);
    TPlay play(board);
    play.Start(start(board, history));
    TRun run;
    while (play.Running()) {
        if (run.Steps == finishAfter && oneMove) {
            play.FinishMove();
            run.BallAfterFinish = play.Running() && play.Waiting().Kind == TWait::TKind::Ball;
            finishAfter = -1;
            continue;
        }
        if (run.Steps == finishAfter) {
            play.Finish();
            break;
        }
        if (play.Waiting().Kind == TWait::TKind::Ball) {
            play.Tick();
        } else {
            play.EndPause();
            ++run.Pauses;
        }
        ++run.Steps;
    }
    EXPECT_FALSE(play.Running());
    run.End = SnapshotOf(board);
    return run;
}

// A board with nothing bound, as a host without a window has it, plays a whole game against
// the computer at each of its strengths: the computer answers every move of the human while it
// is to move, until the game is over. (When the rules counted the enabled controls, such a
// board never let the computer answer.)
TEST_F(TableTest, ABoardWithNothingBoundPlaysAWholeGameAgainstTheComputer)
{
    struct TStrength {
        int Degree;
        bool Master;
    };
    for (const TStrength strength : {TStrength{0, false}, {1, false}, {2, false}, {3, false}, {4, false},
                                     {5, false}, {6, false}, {0, true}}) {
        SCOPED_TRACE(strength.Master ? "master" : "degree " + std::to_string(strength.Degree));
        SeedRandom(77);
        TGivenSettings computer = ComputerPlays(1, strength.Degree);
        computer.Values.ComputerPlayerMaster = strength.Master;
        TMirvelTable board;
        TGameHistory history;
        FlowRecorder host(&board);
        board.NewGame(6);
        TPlay play(board);
        play.Searcher.MasterLimits.Time = {};
        play.Searcher.MasterLimits.Nodes = 20000;
        for (int turn = 0; turn < 200 && !board.IsGameOver(); ++turn) {
            ASSERT_EQ(board.PlayerToMove, 0);  // the computer has answered
            int pit = FirstPit(0);
            while (!board.IsPlayable(pit))
                ++pit;
            play.Start(PlayHumanMove(board, history, computer, pit));
            play.Finish();
        }
        EXPECT_TRUE(board.IsGameOver());
        const auto byComputer = std::count_if(host.Begun.begin(), host.Begun.end(), [](const TMoveRecord& move) {
            return move.ByComputer;
        });
        EXPECT_GT(byComputer, 0);
        for (const TMoveRecord& move : host.Begun)
            EXPECT_EQ(move.ByComputer, move.Player == 1);
    }
}

TEST_F(TableTest, EachBallIsShownForTwentyTicksOfNineteenSteps)
{
    TGivenSettings humans = TwoHumans();
    FakeWindow window;
    TMirvelTable board;
    TGameHistory history;
    board.BindControls(window.Controls());
    board.NewGame(6);
    TPlay play(board);
    play.Start(PlayHumanMove(board, history, humans, 0));  // six balls, the last into store 0
    int ticks = 0;
    std::vector<TDropKind> drops;
    while (play.Running()) {
        ASSERT_EQ(play.Waiting().Kind, TWait::TKind::Ball);
        drops.push_back(play.Waiting().Drop);
        // The new ball moves until the last of its ticks, which stops every ball.
        for (int tick = 1; tick < TicksPerBall; ++tick) {
            ASSERT_EQ(play.Tick(), TPlay::TTick::Rolling);
            ++ticks;
        }
        ASSERT_EQ(play.Tick(), TPlay::TTick::Over);
        ++ticks;
        // Every ball came to rest; then the next one (if any) was dropped, moving.
        int moving = 0;
        for (const TField& pit : board.Pits)
            for (const TBall& ball : pit.Balls)
                moving += ball.IsMoving();
        ASSERT_LE(moving, play.Running() ? 1 : 0);
    }
    EXPECT_EQ(ticks, 6 * TicksPerBall);
    const std::vector<TDropKind> expected = {TDropKind::IntoPit, TDropKind::IntoPit, TDropKind::IntoPit,
                                             TDropKind::IntoPit, TDropKind::IntoPit, TDropKind::IntoStore};
    EXPECT_EQ(drops, expected);
}

// Finishing a human's move at any tick ends, ball for ball, where playing it out would, and
// leaves the generator where it would be.
TEST_F(TableTest, FinishingAMoveEndsWhereWatchingItWould)
{
    TGivenSettings humans = TwoHumans();
    const auto newGame = [](TMirvelTable&) {};
    const auto move = [&humans](TMirvelTable& board, TGameHistory& history) {
        return PlayHumanMove(board, history, humans, 2);
    };
    const TRun watched = PlayGame(newGame, move, -1);
    ASSERT_EQ(watched.Steps, 6 * TicksPerBall);
    for (int finishAfter : {0, 1, 19, 20, 47, 6 * TicksPerBall - 1}) {
        const TRun finished = PlayGame(newGame, move, finishAfter);
        EXPECT_EQ(finished.Steps, finishAfter);
        EXPECT_TRUE(finished.End == watched.End) << "finished after " << finishAfter << " ticks";
    }
}

// The same for the computer's turns, a chain of moves each after its pause: finished in its
// first pause, in a ball, in a later pause, and at the last tick.
TEST_F(TableTest, FinishingTheComputersChainEndsWhereWatchingItWould)
{
    TGivenSettings computer = ComputerPlays(1, 2);
    // Pit 6 + k holding 6 - k balls reaches pit 0 with its last ball: every one of the
    // computer's pits gives it another turn.
    const auto staircase = [](TMirvelTable& board) {
        SetPits(board, {3, 3, 3, 3, 3, 3, 6, 5, 4, 3, 2, 1});
        board.PlayerToMove = 1;
    };
    const auto turns = [&computer](TMirvelTable& board, TGameHistory& history) {
        return PlayComputerTurns(board, history, computer);
    };
    const TRun watched = PlayGame(staircase, turns, -1);
    ASSERT_GE(watched.Pauses, 3);
    // The first step is the pause; the second pause follows the first move's balls.
    for (int finishAfter : {0, 1, 7, watched.Steps / 2, watched.Steps - 1}) {
        const TRun finished = PlayGame(staircase, turns, finishAfter);
        EXPECT_TRUE(finished.End == watched.End) << "finished after " << finishAfter << " steps";
    }
}

// Finishing one move of the chain, in any of its balls, stops at the pause before the next
// move (or the end): the rest, watched, ends where watching it all would. In a pause it
// finishes nothing.
TEST_F(TableTest, FinishingOneMoveStopsAtThePauseBeforeTheNext)
{
    TGivenSettings computer = ComputerPlays(1, 2);
    const auto staircase = [](TMirvelTable& board) {
        SetPits(board, {3, 3, 3, 3, 3, 3, 6, 5, 4, 3, 2, 1});
        board.PlayerToMove = 1;
    };
    const auto turns = [&computer](TMirvelTable& board, TGameHistory& history) {
        return PlayComputerTurns(board, history, computer);
    };
    const TRun watched = PlayGame(staircase, turns, -1);
    for (int finishAfter : {0, 1, 7, watched.Steps / 2, watched.Steps - 1}) {
        const TRun finished = PlayGame(staircase, turns, finishAfter, true);
        EXPECT_EQ(finished.Pauses, watched.Pauses) << "finished after " << finishAfter << " steps";
        EXPECT_FALSE(finished.BallAfterFinish) << "finished after " << finishAfter << " steps";
        EXPECT_TRUE(finished.End == watched.End) << "finished after " << finishAfter << " steps";
    }
}

// The demo: the master plays both players' moves, marked as the computer's, until the game is
// over; one undo takes back all of it. Stop raised before a move plays none; raised during a
// move, the move is played to its end and nothing after it.
TEST_F(TableTest, TheDemoPlaysBothSidesUntilTheEndOrStop)
{
    SeedRandom(77);
    TMirvelTable board;
    TGameHistory history;
    FlowRecorder host(&board);
    board.NewGame(3);
    const TBoardState start = TBoardState::Of(board);
    bool stop = false;
    TPlay play(board);
    play.Searcher.MasterLimits.Time = {};
    play.Searcher.MasterLimits.Nodes = 5000;
    play.Start(PlayDemo(board, history, stop));
    play.Finish();
    EXPECT_TRUE(board.IsGameOver());
    ASSERT_GT(host.Begun.size(), 2u);
    bool both[2] = {};
    for (const TMoveRecord& move : host.Begun) {
        EXPECT_TRUE(move.ByComputer);
        both[move.Player] = true;
    }
    EXPECT_TRUE(both[0] && both[1]);
    ASSERT_TRUE(history.CanUndo());
    history.Undo(board);
    EXPECT_EQ(TBoardState::Of(board), start);
    EXPECT_FALSE(history.CanUndo());
    // A position after each of its moves, the first a step of its own.
    EXPECT_EQ(history.Positions.size(), 1 + host.Begun.size());
    EXPECT_TRUE(history.Positions[1].Step.OwnStep);

    // Stopped before it plays, and in the middle of its first move (after its pause, three
    // ticks into its first ball): that move is sown whole, and no other begins.
    for (const bool stopFirst : {true, false}) {
        SCOPED_TRACE(stopFirst ? "stopped first" : "stopped in a move");
        board.NewGame(6);
        host.Begun.clear();
        host.Sown.clear();
        stop = stopFirst;
        play.Start(PlayDemo(board, history, stop));
        if (!stopFirst) {
            ASSERT_EQ(play.Waiting().Kind, TWait::TKind::Pause);
            play.EndPause();
            for (int tick = 0; tick < 3; ++tick)
                ASSERT_EQ(play.Tick(), TPlay::TTick::Rolling);
            stop = true;
        }
        play.Finish();
        EXPECT_EQ(host.Begun.size(), stopFirst ? 0u : 1u);
        EXPECT_EQ(host.Sown.size(), host.Begun.size());
    }
}

} // namespace
