#include "AnalysedGame.h"

#include <algorithm>

TAnalysedGame TAnalysedGame::Of(const TMoveList& list)
{
    TAnalysedGame game;
    const std::vector<TMoveLine>& lines = list.Lines;
    if (lines.empty())
        return game;
    // The line that ends the board's game: its own, when the board lies at a game's end,
    // otherwise the first after its moves. The list always ends with such a line.
    std::size_t end = std::min(list.Current, lines.size() - 1);
    while (end + 1 < lines.size() && lines[end].Kind == TMoveLineKind::Move)
        ++end;
    std::size_t first = end;
    while (first > 0 && lines[first - 1].Kind == TMoveLineKind::Move)
        --first;
    for (std::size_t line = first; line < end; ++line)
        game.Moves.push_back(line);
    game.Points = game.Moves;
    game.Points.push_back(end);
    game.Marked = static_cast<int>(std::min(list.Current, end) - first);
    return game;
}

std::vector<TCountPosition> TAnalysedGame::Wanted(const TMoveList& list) const
{
    std::vector<TCountPosition> wanted;
    if (Moves.empty()) {
        if (!Points.empty())
            wanted.push_back(list.Lines[Points.front()].Before);
        return wanted;
    }
    for (std::size_t move = static_cast<std::size_t>(Marked); move-- > 0;)
        wanted.push_back(list.Lines[Moves[move]].Before);
    for (std::size_t move = static_cast<std::size_t>(Marked); move < Moves.size(); ++move)
        wanted.push_back(list.Lines[Moves[move]].Before);
    return wanted;
}
