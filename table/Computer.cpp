// The computer's turn on the board the user sees: search, choice and replay.
#include "Play.h"

// The search runs on a compact copy of this board, wherever the host runs it (SearchJob.h);
// the chosen moves are then played here with the animated Move, the computer's moves only:
// its first move and the extra turns after it, up to the opponent's first move, each after
// the computer's pause. Move and the search sow by the same rule, so this board passes
// through the very counts the search saw.
TFlow<bool> ComputerTurn(TMirvelTable& board, TGameHistory& history, TSettingsSource& source)
{
    if (source.Current().ComputerPlayerIndex != board.PlayerToMove)
        co_return false;
    board.SetCursor(TCursor::Hourglass);

    // The settings are taken up at each turn of the computer, so a value changed by hand in
    // the store counts from the next turn. When that takes the turn away from the computer,
    // there is nothing to play.
    const TSettings settings = source.Refreshed();
    if (settings.ComputerPlayerIndex != board.PlayerToMove) {
        board.SetCursor(TCursor::Default);
        co_return false;
    }

    TSearchJob job;
    job.Start = TPosition::Of(board);
    job.Master = settings.ComputerPlayerMaster;
    job.Degree = settings.ComputerPlayerDegree;
    co_await TWait::Search(job);
    if (job.Moves.empty()) {
        board.SetCursor(TCursor::Default);
        co_return false;
    }

    for (const int pit : job.Moves) {
        co_await TWait::Pause(ComputerPauseMilliseconds, pit);
        board.SetCursor(TCursor::Default);
        history.ComputerPlays(board, pit);
        co_await board.Move(pit, true);
    }
    co_return source.Current().ComputerPlayerIndex == board.PlayerToMove;
}

void TMirvelTable::SetCursor(TCursor cursor) const
{
    if (Observer)
        Observer->SetCursor(cursor);
}
