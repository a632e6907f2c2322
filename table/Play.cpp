/*
 * Runs the game's flows as coroutines that suspend at each ball, pause or search, and resumes them
 * from outside. The free functions decide what is played and tell the history before the board
 * moves. TPlay holds one flow at a time: after each resume Went must look at the new wait, since
 * it runs searches due here and loads the tick count that Tick then uses up.
 */
#include "Play.h"

// The computer plays exactly when it is to move: a move from its side is its own.
TFlow<> PlayHumanMove(TMirvelTable& board, TGameHistory& history, TSettingsSource& settings, int pit)
{
    history.HumanPlays(board, pit);
    // Read before the move, which can hand the turn to the other player.
    const bool byComputer = settings.Current().ComputerPlayerIndex == board.PlayerToMove;
    const int playable = co_await board.Move(pit, byComputer);
    if (playable != 0)
        co_await PlayComputerTurns(board, history, settings);
}

TFlow<> PlayComputerTurns(TMirvelTable& board, TGameHistory& history, TSettingsSource& settings)
{
    for (;;) {
        const bool again = co_await ComputerTurn(board, history, settings);
        if (!again)
            break;
    }
}

TFlow<> PlayDemo(TMirvelTable& board, TGameHistory& history, const bool& stop)
{
    bool kept = false;
    while (!stop && !board.IsGameOver()) {
        board.SetCursor(TCursor::Hourglass);
        TSearchJob job;
        job.Start = TPosition::Of(board);
        job.Master = true;
        job.Degree = ComputerPlayerDegreeRange.DialogMax;
        co_await TWait::Search(job);
        board.SetCursor(TCursor::Default);
        // Without a move the board would stay the same and the loop would search it again without
        // end.
        if (job.Moves.empty())
            break;
        for (const int pit : job.Moves) {
            if (stop)
                co_return;
            co_await TWait::Pause(ComputerPauseMilliseconds, pit);
            if (stop)
                co_return;
            if (kept)
                history.ComputerPlays(board, pit);
            else
                history.DemoPlays(board, pit);
            kept = true;
            co_await board.Move(pit, true);
        }
    }
}

void TPlay::Start(TFlow<> flow)
{
    Flow = std::move(flow);
    Flow.Start();
    Went();
}

void TPlay::Went()
{
    // A loop, because a resumed flow may ask for another search straight away.
    while (SearchesHere && Running() && Waiting().Kind == TWait::TKind::Search) {
        Searcher.Run(*Waiting().Job);
        Flow.Resume();
    }
    if (Running() && Waiting().Kind == TWait::TKind::Ball)
        TicksLeft = BallTicks;
}

TPlay::TTick TPlay::Tick()
{
    --TicksLeft;
    // With BallTicks at 20, the count runs 19 to 1 over nineteen simulation steps; the twentieth
    // tick reaches 0 and stops the balls instead.
    if (TicksLeft > 0) {
        Board.SimulateStep(1.0f);
        return TTick::Rolling;
    }
    Board.StopAll();
    Flow.Resume();
    Went();
    return TTick::Over;
}

void TPlay::EndPause()
{
    Flow.Resume();
    Went();
}

void TPlay::Finish()
{
    // The body is entered only when SearchesHere is off; otherwise Went has already run each
    // search and the flow has ended.
    for (FinishToSearch(); Running(); FinishToSearch()) {
        Searcher.Run(*Waiting().Job);
        EndSearch();
    }
}

// The balls of one move follow one another without a pause: the computer pauses before each
// of its moves, and searches before the first.
void TPlay::FinishMove()
{
    // The Tick that ends one ball reloads TicksLeft through Went if another ball follows, so the
    // inner loop starts afresh.
    while (Running() && Waiting().Kind == TWait::TKind::Ball) {
        while (Tick() == TTick::Rolling) {
        }
    }
}

void TPlay::FinishToSearch()
{
    while (Running() && Waiting().Kind != TWait::TKind::Search) {
        if (Waiting().Kind == TWait::TKind::Ball) {
            while (Tick() == TTick::Rolling) {
            }
        } else {
            EndPause();
        }
    }
}
