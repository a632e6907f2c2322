// The computer's turn on the board the user sees: search, choice and replay.
#include "SearchJob.h"

// The search runs on a compact copy of this board, wherever the host runs it (SearchJob.h);
// the chosen moves are then played here with the animated Move, the computer's moves only:
// its first move and the extra turns after it, up to the opponent's first move, each after
// the computer's pause. Move and the search sow by the same rule, so this board passes
// through the very counts the search saw.
TFlow<bool> TMirvelTable::ComputerTurn()
{
    if (ComputerPlayerIndex != PlayerToMove)
        co_return false;
    SetCursor(TCursor::Hourglass);

    // The settings are taken up at each turn of the computer, so a value changed by hand in
    // the store counts from the next turn. When that takes the turn away from the computer,
    // there is nothing to play.
    LoadSettings();
    if (ComputerPlayerIndex != PlayerToMove) {
        SetCursor(TCursor::Default);
        co_return false;
    }

    TSearchJob job;
    job.Start = TPosition::Of(*this);
    job.Master = ComputerPlayerMaster;
    job.Degree = ComputerPlayerDegree;
    co_await TWait::Search(job);
    if (job.Moves.empty()) {
        SetCursor(TCursor::Default);
        co_return false;
    }

    for (const int pit : job.Moves) {
        co_await TWait::Pause(ComputerPauseMilliseconds, pit);
        SetCursor(TCursor::Default);
        History.ComputerPlays(*this, pit);
        co_await Move(pit);
    }
    co_return ComputerPlayerIndex == PlayerToMove;
}

void TMirvelTable::SetCursor(TCursor cursor) const
{
    if (Observer)
        Observer->SetCursor(cursor);
}
