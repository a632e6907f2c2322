/*
 * Runs a move and the computer's answers as one flow, resumed each time the wait it stands at is
 * over. Went prepares the next wait after a resume: it runs searches on the spot where
 * SearchesHere is set, and loads the tick count for a ball.
 */
#include "Play.h"

TFlow<> PlayHumanMove(TMirvelTable& board, int pit)
{
    board.History.HumanPlays(board, pit);
    const int playable = co_await board.Move(pit);
    // With no playable pit for the player now to move, the computer is not asked.
    if (playable != 0)
        co_await PlayComputerTurns(board);
}

TFlow<> PlayComputerTurns(TMirvelTable& board)
{
    for (;;) {
        const bool again = co_await board.ComputerTurn();
        if (!again)
            break;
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
    while (SearchesHere && Running() && Waiting().Kind == TWait::TKind::Search) {
        Searcher.Run(*Waiting().Job);
        Flow.Resume();
    }
    if (Running() && Waiting().Kind == TWait::TKind::Ball)
        TicksLeft = BallTicks;
}

TPlay::TTick TPlay::Tick()
{
    // A count of 3 gives two simulated ticks; the third stops the balls and resumes the flow.
    --TicksLeft;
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
    for (FinishToSearch(); Running(); FinishToSearch()) {
        Searcher.Run(*Waiting().Job);
        EndSearch();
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
