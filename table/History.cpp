// The history of the play: positions kept as they lay, the steps between them, and the
// positions laid back on the board.
#include "History.h"

#include "Table.h"

#include <algorithm>
#include <iterator>

namespace {

std::shared_ptr<const TBoardState> KeptBoard(const TMirvelTable& board)
{
    return std::make_shared<const TBoardState>(TBoardState::Of(board));
}

// A step that has just begun at the position.
TStep StepBegun(TStepKind kind, const TBoardState& position)
{
    TStep step;
    step.Kind = kind;
    step.From = TCountPosition::Of(position);
    return step;
}

// What the bound counts of a position with its step.
struct TKeptSize {
    std::size_t Positions = 0;
    std::size_t Balls = 0;
    std::size_t Moves = 0;
    std::size_t NameBytes = 0;

    static TKeptSize Of(const TKeptPosition& kept)
    {
        TKeptSize size{1, kept.Board->Balls.size(), kept.Next.Moves.size(), 0};
        if (const TOpening* opening = kept.Next.Opening.get())
            for (const TGameSettings* settings : {&opening->Before, &opening->After})
                size.NameBytes += settings->Names[0].size() + settings->Names[1].size();
        return size;
    }

    void Add(const TKeptSize& other)
    {
        Positions += other.Positions;
        Balls += other.Balls;
        Moves += other.Moves;
        NameBytes += other.NameBytes;
    }

    void Remove(const TKeptSize& other)
    {
        Positions -= other.Positions;
        Balls -= other.Balls;
        Moves -= other.Moves;
        NameBytes -= other.NameBytes;
    }

    bool Beyond() const
    {
        return Positions > MaxKeptPositions || Balls > MaxKeptBalls || Moves > MaxKeptMoves ||
               NameBytes > MaxKeptNameBytes;
    }
};

} // namespace

void TGameHistory::Clear()
{
    Positions.clear();
    Now = 0;
    Jump.reset();
}

// ---------------------------------------------------------------------------------------------
// What happens on the board.

void TGameHistory::HumanPlays(const TMirvelTable& board, int pit)
{
    Jump.reset();
    KeepBoardPosition(board, TStepKind::Move);
    Record({pit, board.PlayerToMove, false});
    Bound(board);
}

// The computer's moves right after an opening are still part of it: the jump then goes to the
// board.
void TGameHistory::ComputerPlays(const TMirvelTable& board, int pit)
{
    const bool fromOpened = Jump && Jump->To == Now;
    if (!fromOpened && Now < Positions.size())
        Jump.reset();
    LeaveBoardPosition();
    if (fromOpened)
        Jump->To = Now;
    Record({pit, board.PlayerToMove, true});
    Bound(board);
}

void TGameHistory::DemoPlays(const TMirvelTable& board, int pit)
{
    Jump.reset();
    KeepBoardPosition(board, TStepKind::Move);
    Record({pit, board.PlayerToMove, true});
    Bound(board);
}

void TGameHistory::NewGame(TMirvelTable& board, int piecesPerPit, int firstPlayer)
{
    Jump.reset();
    KeepBoardPosition(board, TStepKind::NewGame);
    board.NewGame(piecesPerPit, firstPlayer);
    Positions.back().Next.From = TCountPosition::Of(TBoardState::Of(board));
    Bound(board);
}

void TGameHistory::NewGame(TMirvelTable& board, const TCountPosition& start)
{
    Jump.reset();
    KeepBoardPosition(board, TStepKind::NewGame);
    for (int field = 0; field < FieldCount; ++field)
        board.Field(field).Fill(start.Counts[field]);
    board.PlayerToMove = start.PlayerToMove;
    Positions.back().Next.From = start;
    Bound(board);
}

// The opened game's positions are shared with the saved game, not copied.
void TGameHistory::Open(TMirvelTable& board, const TSavedGame& game, const TGameSettings& before)
{
    KeepBoardPosition(board, TStepKind::Open);
    const std::size_t replaced = Positions.size() - 1;
    TStep& step = Positions[replaced].Next;
    step.From = TCountPosition::Of(*game.Positions.front().Board);
    step.Opening = std::make_shared<const TOpening>(TOpening{before, game.Settings});
    Positions.insert(Positions.end(), game.Positions.begin(), game.Positions.end());
    Now = replaced + 1 + game.Current;
    Jump.reset();
    if (game.Current > 0)
        Jump = TJump{replaced, Now};
    Positions[Now].Board->PutOn(board);
    Bound(board);
}

// The kept game's current position leads to this run's first game: its first position is the
// first kept here, or the board when nothing is kept yet.
void TGameHistory::Resume(const TSavedGame& kept, const TMirvelTable& board)
{
    std::vector<TKeptPosition> joined(kept.Positions.begin(),
                                      kept.Positions.begin() + static_cast<std::ptrdiff_t>(kept.Current) + 1);
    joined.back().Next = StepBegun(TStepKind::NewGame, Positions.empty() ? TBoardState::Of(board) : *Positions.front().Board);
    const std::size_t added = joined.size();
    joined.insert(joined.end(), std::make_move_iterator(Positions.begin()), std::make_move_iterator(Positions.end()));
    Positions = std::move(joined);
    Now += added;
    PutBefore += added;
    if (Jump) {
        Jump->From += added;
        Jump->To += added;
    }
    Bound(board);
}

// ---------------------------------------------------------------------------------------------
// Undo and redo.

TStepKind TGameHistory::UndoKind() const
{
    if (Jump && Jump->To == Now)
        return TStepKind::Open;
    return Positions[Now - 1].Next.Kind;
}

TStepKind TGameHistory::RedoKind() const
{
    return Positions[Now].Next.Kind;
}

TGameHistory::TStepTaken TGameHistory::Undo(TMirvelTable& board)
{
    if (Now == Positions.size())
        KeepOwnPosition(board);
    const std::size_t to = Jump && Jump->To == Now ? Jump->From : Now - 1;
    const TStep& step = Positions[to].Next;
    TStepTaken taken{step.Kind, std::nullopt};
    if (step.Opening)
        taken.Settings = step.Opening->Before;
    Positions[to].Board->PutOn(board);
    Now = to;
    return taken;
}

TGameHistory::TStepTaken TGameHistory::Redo(TMirvelTable& board)
{
    const std::size_t to = Jump && Jump->From == Now ? Jump->To : Now + 1;
    const TStep& step = Positions[Now].Next;
    TStepTaken brought{step.Kind, std::nullopt};
    if (step.Opening)
        brought.Settings = step.Opening->After;
    Positions[to].Board->PutOn(board);
    Now = to;
    return brought;
}

// Inside the jump undo would pass over the position going back, and redo going forward.
std::optional<TGameSettings> TGameHistory::GoTo(TMirvelTable& board, std::size_t position)
{
    if (position == Now)
        return std::nullopt;
    if (Now == Positions.size()) {
        const std::size_t dropped = KeepOwnPosition(board);
        position = position > dropped ? position - dropped : 0;
    }
    position = std::min(position, Positions.size() - 1);
    std::optional<TGameSettings> settings;
    while (Now != position) {
        if (Jump && ((Now == Jump->To && position > Jump->From && position < Now) ||
                     (Now == Jump->From && position > Now && position < Jump->To)))
            Jump.reset();
        TStepTaken taken = position < Now ? Undo(board) : Redo(board);
        if (taken.Settings)
            settings = std::move(taken.Settings);
    }
    return settings;
}

// ---------------------------------------------------------------------------------------------
// Keeping.

std::size_t TGameHistory::KeepOwnPosition(const TMirvelTable& board)
{
    const std::shared_ptr<const TBoardState> position = KeptBoard(board);
    Positions.push_back({position, StepBegun(TStepKind::Move, *position)});
    const std::size_t now = Now;
    Bound(board);
    return now - Now;
}

// The board leaves Positions[Now], if it lies there: the step before it now leads from its own
// position through Positions[Now] to the board, and its moves go on with the board's.
void TGameHistory::LeaveBoardPosition()
{
    Positions.erase(Positions.begin() + static_cast<std::ptrdiff_t>(Now), Positions.end());
}

// After an undo the board's own position is kept already (Positions[Now]).
void TGameHistory::KeepBoardPosition(const TMirvelTable& board, TStepKind kind)
{
    if (Now < Positions.size()) {
        Positions.erase(Positions.begin() + static_cast<std::ptrdiff_t>(Now) + 1, Positions.end());
        Positions.back().Next = StepBegun(kind, *Positions.back().Board);
    } else {
        const std::shared_ptr<const TBoardState> position = KeptBoard(board);
        Positions.push_back({position, StepBegun(kind, *position)});
    }
    Now = Positions.size();
}

// A move played before anything was kept leads from no kept position: nothing keeps it.
void TGameHistory::Record(const TMove& move)
{
    if (Positions.empty() || Now != Positions.size())
        return;
    TStep& step = Positions.back().Next;
    if (!step.MovesKnown)
        return;
    if (step.Moves.size() == MaxStepMoves) {
        step.Moves = {};
        step.MovesKnown = false;
        return;
    }
    step.Moves.push_back(move);
}

// The oldest positions go first, up to the one before the board (the next undo's); should that
// not be enough (an opened game alone fills the bound), the last redo steps go too. The board's
// own position counts, kept or not, and always stays: so what a file of the game holds
// (TGameHistory::Saved) is always within the bound, and opens again as it was.
void TGameHistory::Bound(const TMirvelTable& board)
{
    TKeptSize size;
    for (const TKeptPosition& kept : Positions)
        size.Add(TKeptSize::Of(kept));
    if (Now == Positions.size()) {
        size.Positions += 1;
        for (int f = 0; f < FieldCount; ++f)
            size.Balls += static_cast<std::size_t>(board.Field(f).Count());
    }
    if (!size.Beyond())
        return;
    const std::size_t kept = Now < Positions.size() ? Now : Now - 1;  // the board's own, or the last before it
    std::size_t drop = 0;
    while (size.Beyond() && drop < kept) {
        size.Remove(TKeptSize::Of(Positions[drop]));
        ++drop;
    }
    Positions.erase(Positions.begin(), Positions.begin() + static_cast<std::ptrdiff_t>(drop));
    Now -= drop;
    Dropped += drop;
    while (size.Beyond() && Positions.size() > Now + 1) {
        size.Remove(TKeptSize::Of(Positions.back()));
        Positions.pop_back();
        ++Dropped;
    }
    // The jump goes with either of its ends; To may be the board itself.
    if (Jump) {
        const bool fromGone = Jump->From < drop;
        const std::size_t to = Jump->To - drop;
        const bool toGone = to > Positions.size() || (to == Positions.size() && Now != Positions.size());
        if (fromGone || toGone) {
            Jump.reset();
        } else {
            Jump->From -= drop;
            Jump->To = to;
        }
    }
}

std::size_t TGameHistory::Bytes() const
{
    std::size_t bytes = sizeof(*this) + Positions.capacity() * sizeof(TKeptPosition);
    // A shared board comes with its control block: two counts beside the board.
    for (const TKeptPosition& kept : Positions) {
        bytes += 2 * sizeof(long) + sizeof(TBoardState) + kept.Board->Balls.capacity() * sizeof(TLaidBall);
        bytes += kept.Next.Moves.capacity() * sizeof(TMove);
        if (kept.Next.Opening)
            bytes += sizeof(TOpening);
    }
    return bytes;
}

// ---------------------------------------------------------------------------------------------

TSavedGame TGameHistory::Saved(const TMirvelTable& board, const TGameSettings& settings) const
{
    TSavedGame game;
    game.Positions = Positions;
    game.Current = Now;
    if (Now == Positions.size()) {
        const std::shared_ptr<const TBoardState> position = KeptBoard(board);
        game.Positions.push_back({position, StepBegun(TStepKind::Move, *position)});
    }
    game.Settings = settings;
    return game;
}
