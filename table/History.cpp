// The history of the play: the tree of positions kept as they lay, the steps between them, and
// the positions laid back on the board.
#include "History.h"

#include "Table.h"

#include <functional>
#include <queue>

namespace {

std::shared_ptr<const TBoardState> KeptBoard(const TMirvelTable& board)
{
    return std::make_shared<const TBoardState>(TBoardState::Of(board));
}

TCountPosition CountsOf(const TMirvelTable& board)
{
    TCountPosition counts;
    for (int f = 0; f < FieldCount; ++f)
        counts.Counts[f] = board.Field(f).Count();
    counts.PlayerToMove = board.PlayerToMove;
    return counts;
}

// The first position of a game, as the root of a history or a new game's.
TStep GameBegun(TStepKind kind, const TCountPosition& first)
{
    TStep step;
    step.Kind = kind;
    step.From = first;
    return step;
}

TStep MovePlayed(const TMirvelTable& board, int pit, bool computer)
{
    TStep step;
    step.From = CountsOf(board);
    step.Moves = {{pit, board.PlayerToMove, computer}};
    return step;
}

// What the bound counts of a position with its step.
struct TKeptSize {
    std::size_t Positions = 0;
    std::size_t Balls = 0;
    std::size_t Moves = 0;
    std::size_t NameBytes = 0;

    // A position not kept yet is the board's own.
    static TKeptSize Of(const TKeptPosition& kept, const TMirvelTable& board)
    {
        TKeptSize size{1, 0, kept.Step.Moves.size(), 0};
        if (kept.Board) {
            size.Balls = kept.Board->Balls.size();
        } else {
            for (int f = 0; f < FieldCount; ++f)
                size.Balls += static_cast<std::size_t>(board.Field(f).Count());
        }
        if (const TOpening* opening = kept.Step.Opening.get())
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
    KeepBoard(board);
    Add(MovePlayed(board, pit, false));
    Bound(board);
}

// The computer's moves right after an opening are still part of it: the jump then goes to the
// board.
void TGameHistory::ComputerPlays(const TMirvelTable& board, int pit)
{
    const bool fromOpened = Jump && Jump->To == Now;
    if (!fromOpened)
        Jump.reset();
    KeepBoard(board);
    Add(MovePlayed(board, pit, true));
    if (fromOpened)
        Jump->To = Now;
    Bound(board);
}

// The demo's first move is the computer's, but a step of its own: undo and redo stop there.
void TGameHistory::DemoPlays(const TMirvelTable& board, int pit)
{
    Jump.reset();
    KeepBoard(board);
    TStep step = MovePlayed(board, pit, true);
    step.OwnStep = true;
    Add(std::move(step));
    Bound(board);
}

void TGameHistory::NewGame(TMirvelTable& board, int piecesPerPit, int firstPlayer)
{
    Jump.reset();
    KeepBoard(board);
    board.NewGame(piecesPerPit, firstPlayer);
    Add(GameBegun(TStepKind::NewGame, CountsOf(board)));
    Bound(board);
}

// A network game's start, given as counts: each field filled anew with as many balls at rest.
void TGameHistory::NewGame(TMirvelTable& board, const TCountPosition& start)
{
    Jump.reset();
    KeepBoard(board);
    for (int field = 0; field < FieldCount; ++field)
        board.Field(field).Fill(start.Counts[field]);
    board.PlayerToMove = start.PlayerToMove;
    Add(GameBegun(TStepKind::NewGame, start));
    Bound(board);
}

// The opened game's positions are shared with the saved game, not copied. Its root, whatever
// step its file gave it, is reached by the opening.
void TGameHistory::Open(TMirvelTable& board, const TSavedGame& game, const TGameSettings& before)
{
    KeepBoard(board);
    const std::size_t replaced = Now;
    const std::size_t first = Positions.size();
    for (const TKeptPosition& kept : game.Positions) {
        TKeptPosition opened = kept;
        opened.Parent = kept.Parent == NoPosition ? replaced : first + kept.Parent;
        opened.Redo = kept.Redo == NoPosition ? NoPosition : first + kept.Redo;
        opened.Serial = NextSerial++;
        Positions.push_back(std::move(opened));
    }
    TStep& step = Positions[first].Step;
    step = GameBegun(TStepKind::Open, TCountPosition::Of(*Positions[first].Board));
    step.Opening = std::make_shared<const TOpening>(TOpening{before, game.Settings});
    PlayLineThrough(first);
    Now = first + game.Current;
    Jump.reset();
    if (game.Current > 0)
        Jump = TJump{replaced, Now};
    Positions[Now].Board->PutOn(board);
    Bound(board);
}

// The kept game's positions come first, as they were; this run's follow, its root a child of
// the kept game's current position. Before anything is kept in this run, its root is the
// board's position.
void TGameHistory::Resume(const TSavedGame& kept, const TMirvelTable& board)
{
    if (Positions.empty()) {
        Positions.push_back({nullptr, GameBegun(TStepKind::NewGame, CountsOf(board)), NoPosition, NoPosition, NextSerial++});
        Now = 0;
    }
    const std::size_t added = kept.Positions.size();
    std::vector<TKeptPosition> joined = kept.Positions;
    for (TKeptPosition& position : joined)
        position.Serial = NextSerial++;
    joined.reserve(added + Positions.size());
    for (TKeptPosition& own : Positions) {
        own.Parent = own.Parent == NoPosition ? kept.Current : own.Parent + added;
        if (own.Redo != NoPosition)
            own.Redo += added;
        joined.push_back(std::move(own));
    }
    Positions = std::move(joined);
    TKeptPosition& first = Positions[added];
    first.Step = GameBegun(TStepKind::NewGame, first.Board ? TCountPosition::Of(*first.Board) : CountsOf(board));
    PlayLineThrough(added);
    Now += added;
    if (Jump) {
        Jump->From += added;
        Jump->To += added;
    }
    Bound(board);
}

// ---------------------------------------------------------------------------------------------
// Undo and redo.

std::size_t TGameHistory::JumpOpened() const
{
    std::size_t opened = Jump->To;
    while (Positions[opened].Parent != Jump->From)
        opened = Positions[opened].Parent;
    return opened;
}

// Up over the computer's moves, then over the step before them; a root reached over the
// computer's moves (its opening moves of the first game) has nothing before it.
TGameHistory::TTarget TGameHistory::UndoTarget() const
{
    if (Positions.empty())
        return {};
    if (Jump && Jump->To == Now)
        return {Jump->From, TStepKind::Open, Positions[JumpOpened()].Step.Opening.get()};
    std::size_t at = Now;
    while (Positions[at].Step.IsAnswer() && Positions[at].Parent != NoPosition)
        at = Positions[at].Parent;
    const TKeptPosition& crossed = Positions[at];
    if (crossed.Parent == NoPosition)
        return {};
    return {crossed.Parent, crossed.Step.Kind, crossed.Step.Opening.get()};
}

TGameHistory::TTarget TGameHistory::RedoTarget() const
{
    if (Positions.empty())
        return {};
    if (Jump && Jump->From == Now)
        return {Jump->To, TStepKind::Open, Positions[JumpOpened()].Step.Opening.get()};
    std::size_t at = Positions[Now].Redo;
    if (at == NoPosition)
        return {};
    const TTarget target{at, Positions[at].Step.Kind, Positions[at].Step.Opening.get()};
    while (Positions[at].Redo != NoPosition && Positions[Positions[at].Redo].Step.IsAnswer())
        at = Positions[at].Redo;
    return {at, target.Kind, target.Opening};
}

TGameHistory::TStepTaken TGameHistory::Undo(TMirvelTable& board)
{
    const TTarget target = UndoTarget();
    KeepBoard(board);
    TStepTaken taken{target.Kind, std::nullopt};
    if (target.Opening)
        taken.Settings = target.Opening->Before;
    Positions[target.Position].Board->PutOn(board);
    Now = target.Position;
    return taken;
}

TGameHistory::TStepTaken TGameHistory::Redo(TMirvelTable& board)
{
    const TTarget target = RedoTarget();
    KeepBoard(board);
    TStepTaken brought{target.Kind, std::nullopt};
    if (target.Opening)
        brought.Settings = target.Opening->After;
    Positions[target.Position].Board->PutOn(board);
    Now = target.Position;
    return brought;
}

// The way from the board's position to the other goes up to the first position they share,
// then down. Going down, the last opening crossed is the one nearest the position, and its
// settings are those it brought; crossed only going up, the one nearest the shared position,
// and its settings are those it replaced.
std::optional<TGameSettings> TGameHistory::GoTo(TMirvelTable& board, std::size_t position)
{
    if (position >= Positions.size() || position == Now)
        return std::nullopt;
    KeepBoard(board);
    std::vector<char> boardsWay(Positions.size(), 0);
    for (std::size_t at = Now; at != NoPosition; at = Positions[at].Parent)
        boardsWay[at] = 1;
    const TOpening* down = nullptr;
    std::size_t shared = position;
    for (; !boardsWay[shared]; shared = Positions[shared].Parent)
        if (!down && Positions[shared].Step.Opening)
            down = Positions[shared].Step.Opening.get();
    const TOpening* up = nullptr;
    for (std::size_t at = Now; at != shared; at = Positions[at].Parent)
        if (Positions[at].Step.Opening)
            up = Positions[at].Step.Opening.get();
    std::optional<TGameSettings> settings;
    if (down)
        settings = down->After;
    else if (up)
        settings = up->Before;

    if (Jump && position != Jump->From && position != Jump->To) {
        const std::size_t opened = JumpOpened();
        for (std::size_t at = position; at != NoPosition && at >= opened; at = Positions[at].Parent)
            if (at == opened) {
                Jump.reset();
                break;
            }
    }
    Positions[position].Board->PutOn(board);
    Now = position;
    return settings;
}

// ---------------------------------------------------------------------------------------------
// Keeping.

void TGameHistory::KeepBoard(const TMirvelTable& board)
{
    if (Positions.empty()) {
        Positions.push_back({KeptBoard(board), GameBegun(TStepKind::NewGame, CountsOf(board)), NoPosition, NoPosition, NextSerial++});
        Now = 0;
    } else if (!Positions[Now].Board) {
        Positions[Now].Board = KeptBoard(board);
    }
}

void TGameHistory::Add(TStep step)
{
    Positions.push_back({nullptr, std::move(step), Now, NoPosition, NextSerial++});
    Now = Positions.size() - 1;
    PlayLineThrough(Now);
}

void TGameHistory::PlayLineThrough(std::size_t position)
{
    for (std::size_t at = position; Positions[at].Parent != NoPosition; at = Positions[at].Parent)
        Positions[Positions[at].Parent].Redo = at;
}

// The oldest position goes first, the one kept first, as long as the tree stays one: a
// position none has gone on from (the end of a line), or the root while one line alone goes on
// from it. So a variation left long ago goes before the play since, from its end back to where
// it left its line, and one just left stays as long as the moves around it. The board's
// position stays, with the way back to where its next undo goes (over the computer's answer);
// the line beyond the board (what redo would bring) goes only when nothing older is left, from
// its end; should even that not be enough, the way back goes from its oldest end too. The board's
// own position counts, kept or not: so what a file of the game holds (TGameHistory::Saved) is
// always within the bound, and opens again as it was.
void TGameHistory::Bound(const TMirvelTable& board)
{
    const std::size_t count = Positions.size();
    std::vector<TKeptSize> sizes(count);
    TKeptSize size;
    for (std::size_t i = 0; i < count; ++i) {
        sizes[i] = TKeptSize::Of(Positions[i], board);
        size.Add(sizes[i]);
    }
    if (!size.Beyond())
        return;

    std::vector<char> stays(count, 0);
    // From the board's position back over the computer's moves and the step before them.
    std::vector<std::size_t> way{Now};
    stays[Now] = 1;
    for (std::size_t at = Now; Positions[at].Parent != NoPosition;) {
        const bool answer = Positions[at].Step.IsAnswer();
        at = Positions[at].Parent;
        stays[at] = 1;
        way.push_back(at);
        if (!answer)
            break;
    }
    std::vector<std::size_t> ahead;
    for (std::size_t at = Positions[Now].Redo; at != NoPosition; at = Positions[at].Redo) {
        stays[at] = 1;
        ahead.push_back(at);
    }

    // The children of each position, as lists through the positions themselves.
    std::vector<std::size_t> children(count, 0), firstChild(count, NoPosition), nextSibling(count, NoPosition);
    for (std::size_t i = count; i-- > 0;)
        if (const std::size_t parent = Positions[i].Parent; parent != NoPosition) {
            ++children[parent];
            nextSibling[i] = firstChild[parent];
            firstChild[parent] = i;
        }
    std::vector<char> gone(count, 0);
    std::size_t root = 0;
    const auto drop = [&](std::size_t i) {
        gone[i] = 1;
        size.Remove(sizes[i]);
        if (i != root) {
            --children[Positions[i].Parent];
            return;
        }
        for (std::size_t child = firstChild[i]; child != NoPosition; child = nextSibling[child])
            if (!gone[child])
                root = child;
    };
    const auto droppable = [&](std::size_t i) {
        return !gone[i] && !stays[i] && (children[i] == 0 || (i == root && children[i] == 1));
    };
    std::priority_queue<std::size_t, std::vector<std::size_t>, std::greater<>> oldest;
    for (std::size_t i = 0; i < count; ++i)
        if (droppable(i))
            oldest.push(i);
    while (size.Beyond() && !oldest.empty()) {
        const std::size_t i = oldest.top();
        oldest.pop();
        if (!droppable(i))
            continue;  // a root that has become a leaf, met twice
        const std::size_t parent = Positions[i].Parent;
        const bool wasRoot = i == root;
        drop(i);
        const std::size_t next = wasRoot ? root : parent;
        if (droppable(next))
            oldest.push(next);
    }
    while (size.Beyond() && !ahead.empty()) {
        drop(ahead.back());
        ahead.pop_back();
    }
    while (size.Beyond() && way.size() > 1) {
        drop(way.back());  // the root by now: only the way is left
        way.pop_back();
    }
    Remove(gone);
}

void TGameHistory::Remove(const std::vector<char>& gone)
{
    std::vector<std::size_t> index(Positions.size(), NoPosition);
    std::size_t left = 0;
    for (std::size_t i = 0; i < Positions.size(); ++i)
        if (!gone[i])
            index[i] = left++;
    const auto moved = [&index](std::size_t i) { return i == NoPosition ? NoPosition : index[i]; };
    std::vector<TKeptPosition> kept;
    kept.reserve(left);
    for (std::size_t i = 0; i < Positions.size(); ++i) {
        if (gone[i])
            continue;
        TKeptPosition& position = Positions[i];
        position.Parent = moved(position.Parent);
        position.Redo = moved(position.Redo);
        // An opened game whose position before it has gone begins the history: its first
        // position is a game's start as a root's is (nothing is left that undoing the opening
        // would go back to), and a file of it is the file it was opened from.
        if (position.Parent == NoPosition && position.Step.Kind == TStepKind::Open)
            position.Step = GameBegun(TStepKind::NewGame, position.Step.From);
        kept.push_back(std::move(position));
    }
    Dropped += Positions.size() - left;
    Positions = std::move(kept);
    Now = index[Now];
    if (Jump) {
        if (index[Jump->From] == NoPosition || index[Jump->To] == NoPosition)
            Jump.reset();
        else
            Jump = TJump{index[Jump->From], index[Jump->To]};
    }
}

// The newest positions lie at the end.
std::size_t TGameHistory::PositionOf(std::uint64_t serial) const
{
    for (std::size_t i = Positions.size(); i-- > 0;)
        if (Positions[i].Serial == serial)
            return i;
    return NoPosition;
}

std::size_t TGameHistory::Bytes() const
{
    std::size_t bytes = sizeof(*this) + Positions.capacity() * sizeof(TKeptPosition);
    // A shared board comes with its control block: two counts beside the board.
    for (const TKeptPosition& kept : Positions) {
        if (kept.Board)
            bytes += 2 * sizeof(long) + sizeof(TBoardState) + kept.Board->Balls.capacity() * sizeof(TLaidBall);
        bytes += kept.Step.Moves.capacity() * sizeof(TMove);
        if (kept.Step.Opening)
            bytes += sizeof(TOpening);
    }
    return bytes;
}

// ---------------------------------------------------------------------------------------------

TSavedGame TGameHistory::Saved(const TMirvelTable& board, const TGameSettings& settings) const
{
    TSavedGame game;
    game.Settings = settings;
    if (Positions.empty()) {
        game.Positions.push_back({KeptBoard(board), GameBegun(TStepKind::NewGame, CountsOf(board)), NoPosition, NoPosition});
        return game;
    }
    game.Positions = Positions;
    game.Current = Now;
    if (!game.Positions[Now].Board)
        game.Positions[Now].Board = KeptBoard(board);
    return game;
}
