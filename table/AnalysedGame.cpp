#include "AnalysedGame.h"

#include <algorithm>

namespace {

constexpr std::size_t NoLine = static_cast<std::size_t>(-1);

// The line the line goes on from; NoLine for a game's first line, or none.
std::size_t LineBefore(const std::vector<TMoveLine>& lines, std::size_t line)
{
    if (lines[line].Kind != TMoveLineKind::Move)
        return NoLine;
    const int depth = lines[line].Variation ? lines[line].Depth - 1 : lines[line].Depth;
    for (std::size_t before = line; before-- > 0;) {
        if (lines[before].Depth == depth)
            return before;
        if (lines[before].Depth < depth)
            return NoLine;
    }
    return NoLine;
}

// The move's line that goes on from the line along the line played from there; NoLine for none.
std::size_t LineAfter(const std::vector<TMoveLine>& lines, std::size_t line)
{
    const int depth = lines[line].Depth;
    for (std::size_t after = line + 1; after < lines.size(); ++after) {
        if (lines[after].Depth > depth)
            continue;
        if (lines[after].Depth < depth || lines[after].Variation || lines[after].Kind != TMoveLineKind::Move)
            return NoLine;
        return after;
    }
    return NoLine;
}

} // namespace

TAnalysedGame TAnalysedGame::Of(const TMoveList& list)
{
    TAnalysedGame game;
    const std::vector<TMoveLine>& lines = list.Lines;
    if (lines.empty())
        return game;
    const std::size_t board = std::min(list.Current, lines.size() - 1);
    std::vector<std::size_t> way{board};
    for (std::size_t line = LineBefore(lines, board); line != NoLine; line = LineBefore(lines, line))
        way.push_back(line);
    std::reverse(way.begin(), way.end());
    game.Marked = static_cast<int>(way.size()) - 1;
    for (std::size_t line = LineAfter(lines, board); line != NoLine; line = LineAfter(lines, line))
        way.push_back(line);

    // The game's first line is its first point; a way that begins with a move (its first
    // position is not kept any more) has that move's line for it too.
    const bool started = lines[way.front()].Kind != TMoveLineKind::Move;
    game.Points.push_back(way.front());
    for (std::size_t i = started ? 1 : 0; i < way.size(); ++i) {
        game.Moves.push_back(way[i]);
        game.Points.push_back(way[i]);
    }
    if (!started)
        ++game.Marked;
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
    const std::size_t played = std::min(static_cast<std::size_t>(Marked), Moves.size());
    for (std::size_t move = played; move-- > 0;)
        wanted.push_back(list.Lines[Moves[move]].Before);
    for (std::size_t move = played; move < Moves.size(); ++move)
        wanted.push_back(list.Lines[Moves[move]].Before);
    return wanted;
}
