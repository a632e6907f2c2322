// The computer's search over compact positions.
#include "Position.h"

#include "RowSowing.h"
#include "Sowing.h"

#include <algorithm>
#include <cassert>

namespace {

// Room for one reply, left unfilled: only the slot of a pit that holds balls is written (with
// a copy of the position) and read, so the six slots of a position need no zeroing first.
union TReply {
    TReply() {}
    TPosition Position;
};
using TReplies = std::array<TReply, PitsPerRow>;

// Searches below every non-empty pit of the row of the player to move in from, each reply in
// its own copy, then rates each reply's chosen leaf against from, in the order of the pits,
// and returns the index of the best: the highest rating when highest is set, otherwise the
// lowest. The comparisons are strict, so among equal ratings the lower pit wins. -1 when the
// row is empty.
int SearchReplies(const TPosition& from, int depth, TSearch& search, bool highest, TReplies& replies)
{
    const int first = FirstPit(from.PlayerToMove);
    for (int i = 0; i < PitsPerRow; ++i) {
        if (from.Pits[first + i] > 0) {
            replies[i].Position = from;
            replies[i].Position.Search(first + i, depth, search);
        }
    }

    int best = -1;
    double bestValue = 0;
    for (int i = 0; i < PitsPerRow; ++i) {
        if (from.Pits[first + i] == 0)
            continue;
        const double value = replies[i].Position.Rate(from, search);
        const bool better = highest ? value > bestValue : value < bestValue;
        if (best < 0 || better) {
            best = i;
            bestValue = value;
        }
    }
    return best;
}

} // namespace

TSearch TSearch::For(int computer, int degree)
{
    TSearch search;
    search.Computer = computer;
    search.Degree = ComputerPlayerDegreeRange.Played(degree);
    search.Cap = LineCap(search.Degree);
    return search;
}

TPosition TPosition::Of(const TMirvelTable& board)
{
    TPosition position;
    for (int i = 0; i < PitCount; ++i)
        position.Pits[i] = board.Pits[i].Count();
    for (int i = 0; i < StoreCount; ++i)
        position.Stores[i] = board.Stores[i].Count();
    position.PlayerToMove = board.PlayerToMove;
    return position;
}

bool TPosition::IsGameOver() const
{
    return RowIsEmpty(PlayerToMove, [this](int pit) { return Pits[pit]; });
}

bool TPosition::SilentMove(int pit)
{
    // The search expands a position only while its line is within the cap, so a line never
    // grows past MaxLineLength.
    assert(MoveCount < MaxLineLength);
    Moves[MoveCount++] = static_cast<std::int8_t>(pit);
    const TSown sown = SowCounts(Pits, pit, PlayerToMove);
    Stores[PlayerToMove] += sown.IntoStore;
    if (sown.PassesTurn)
        PlayerToMove = 1 - PlayerToMove;
    return sown.PassesTurn;
}

// A depth-first minimax without values passed up: each level searches all its replies first,
// then rates the leaf chosen below each reply afresh against its own position, and keeps the
// best leaf for the level above. The computer takes the highest rating, the opponent the
// lowest. Extra turns stay with the same player and use up no depth, only line length.
void TPosition::Search(int pit, int depth, TSearch& search)
{
    ++search.Positions;
    if (SilentMove(pit))
        ++depth;
    if (depth > search.Degree || IsGameOver() || MoveCount > search.Cap)
        return;
    if (search.Cancel && search.Cancel->load(std::memory_order_relaxed))
        return;

    // The replies of the player who moves next: the other player after a change of turn, the
    // same player after an extra turn.
    TReplies replies;
    const int best = SearchReplies(*this, depth, search, PlayerToMove == search.Computer, replies);
    if (best >= 0)
        *this = replies[best].Position;
}

// With the gains g0 and g1 of the two stores since the reference, the computer's lead has
// changed by d = g0 - g1 (computer player 0) or g1 - g0 (player 1). The factor
//     f = 1 + (r / 32767 - 0.5) / (D + 1),   r uniform in 0 .. 32767,
// lies in 1 -+ 0.5 / (D + 1): 0.5 .. 1.5 at degree 0, 0.9 .. 1.1 at degree 4. It is always
// positive, so a rating keeps the sign of d and 0 stays 0.
double TPosition::Rate(const TPosition& reference, const TSearch& search) const
{
    const int gain0 = Stores[0] - reference.Stores[0];
    const int gain1 = Stores[1] - reference.Stores[1];
    const int d = search.Computer == 0 ? gain0 - gain1 : gain1 - gain0;
    // RandomBelow(32768) of a non-negative draw, with the remainder taken by a constant.
    const int r = static_cast<int>(RandomNumber() % 32768u);
    const double f = 1 + (r / 32767.0 - 0.5) / (search.Degree + 1);
    return d * f;
}

// The top of the search: the computer's own first move, rated against the start after all
// first moves have been searched, the highest rating chosen and the lower pit winning ties.
std::optional<TPosition> ChooseLine(const TPosition& start, TSearch& search)
{
    TReplies lines;
    const int best = SearchReplies(start, 0, search, true, lines);
    if (best < 0)
        return std::nullopt;
    return lines[best].Position;
}
