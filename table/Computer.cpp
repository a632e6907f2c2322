// The computer's turn on the board the user sees: search, choice and replay.
#include "Position.h"

namespace {

int RowOf(int pit)
{
    return pit <= 5 ? 0 : 1;
}

} // namespace

// The search runs on a compact copy of this board; the chosen line is then played here with
// the animated Move, the computer's moves only: its first move and the extra turns after it,
// up to the opponent's first move. Move and the search sow by the same rule, so this board
// passes through the very counts the search saw.
bool TMirvelTable::ComputerTurn()
{
    if (ComputerPlayerIndex != PlayerToMove)
        return false;
    Host().SetCursor(TCursor::Hourglass);

    // The settings are taken up at each turn of the computer, so a value changed by hand in
    // the store counts from the next turn. When that takes the turn away from the computer,
    // there is nothing to play.
    LoadSettings();
    if (ComputerPlayerIndex != PlayerToMove) {
        Host().SetCursor(TCursor::Default);
        return false;
    }

    TSearch search = TSearch::For(ComputerPlayerIndex, ComputerPlayerDegree);
    const std::optional<TPosition> line = ChooseLine(TPosition::Of(*this), search);
    if (!line) {
        Host().SetCursor(TCursor::Default);
        return false;
    }

    for (int j = 0; j < line->MoveCount; ++j) {
        const int pit = line->Moves[j];
        if (RowOf(pit) != ComputerPlayerIndex)
            break;
        Host().Pause(500);
        Host().SetCursor(TCursor::Default);
        Move(pit);
    }
    return ComputerPlayerIndex == PlayerToMove;
}
