// The list of moves, read from the tree of the history by replaying each step's moves on its
// counts.
#include "MoveList.h"

#include "History.h"
#include "Sowing.h"
#include "Table.h"

namespace {

TCountPosition CountsOf(const TMirvelTable& board)
{
    TCountPosition counts;
    for (int field = 0; field < FieldCount; ++field)
        counts.Counts[field] = board.Field(field).Count();
    counts.PlayerToMove = board.PlayerToMove;
    return counts;
}

// Reads the tree into its lines.
struct TListReader {
    const std::vector<TKeptPosition>& Kept;
    TMoveList& List;
    // Of each position: its settings in List.Settings; the number of its step's last move in
    // its game (0 at a game's first position, -1 where it is not known); whether redo brings
    // it.
    std::vector<std::size_t> SettingsOf;
    std::vector<int> LastNumber;
    std::vector<char> ToRedo;
    // The children of each position, in the order they were kept.
    std::vector<std::size_t> FirstChild, NextSibling;

    TListReader(const TGameHistory& history, TMoveList& list, const TGameSettings& now)
        : Kept(history.Positions)
        , List(list)
        , SettingsOf(Kept.size(), 0)
        , LastNumber(Kept.size(), 0)
        , ToRedo(Kept.size(), 0)
        , FirstChild(Kept.size(), NoPosition)
        , NextSibling(Kept.size(), NoPosition)
    {
        ReadSettings(history.Now, now);
        for (std::size_t at = Kept[history.Now].Redo; at != NoPosition; at = Kept[at].Redo)
            ToRedo[at] = 1;
        for (std::size_t i = Kept.size(); i-- > 0;)
            if (const std::size_t parent = Kept[i].Parent; parent != NoPosition) {
                NextSibling[i] = FirstChild[parent];
                FirstChild[parent] = i;
            }
        for (std::size_t i = 0; i < Kept.size(); ++i) {
            const TStep& step = Kept[i].Step;
            int before = 0;
            if (step.Kind == TStepKind::Move)
                before = Kept[i].Parent == NoPosition ? -1 : LastNumber[Kept[i].Parent];
            LastNumber[i] = step.MovesKnown && before >= 0 ? before + static_cast<int>(step.Moves.size()) : -1;
        }
    }

    // Undo and redo across an opening bring back its settings before or after it. On the way
    // from the board's position up to the root each position has the settings the nearest
    // opening below it on that way replaced, or the game's now; off that way a position has the
    // settings the nearest opening above it brought, or those of the position it leaves the way
    // from.
    void ReadSettings(std::size_t now, const TGameSettings& inForce)
    {
        List.Settings = {inForce};
        std::vector<char> boardsWay(Kept.size(), 0);
        std::size_t current = 0;
        for (std::size_t at = now; at != NoPosition; at = Kept[at].Parent) {
            boardsWay[at] = 1;
            SettingsOf[at] = current;
            if (const TOpening* opening = Kept[at].Step.Opening.get()) {
                List.Settings.push_back(opening->Before);
                current = List.Settings.size() - 1;
            }
        }
        for (std::size_t i = 0; i < Kept.size(); ++i) {
            if (boardsWay[i])
                continue;
            if (const TOpening* opening = Kept[i].Step.Opening.get()) {
                List.Settings.push_back(opening->After);
                SettingsOf[i] = List.Settings.size() - 1;
            } else {
                SettingsOf[i] = SettingsOf[Kept[i].Parent];
            }
        }
    }

    // The line played from the root, each position's variations right under its line: a stack
    // of the lines still to go on with, the next on top, so that a tree of any depth is read
    // without recursion.
    void Read()
    {
        struct TLineAhead {
            std::size_t Position;
            int Depth;
            bool Variation;
        };
        std::vector<TLineAhead> ahead{{0, 0, false}};
        std::vector<std::size_t> variations;
        while (!ahead.empty()) {
            const TLineAhead line = ahead.back();
            ahead.pop_back();
            AddLines(line.Position, line.Depth, line.Variation);
            const std::size_t redo = Kept[line.Position].Redo;
            if (redo != NoPosition)
                ahead.push_back({redo, line.Depth, false});
            variations.clear();
            for (std::size_t child = FirstChild[line.Position]; child != NoPosition; child = NextSibling[child])
                if (child != redo)
                    variations.push_back(child);
            for (std::size_t v = variations.size(); v-- > 0;)
                ahead.push_back({variations[v], line.Depth + 1, true});
        }
    }

    // The lines of a position: a game's first line, the moves of its step, or the one line of
    // moves not known; always one at least.
    void AddLines(std::size_t position, int depth, bool variation)
    {
        const std::size_t first = List.Lines.size();
        const TStep& step = Kept[position].Step;
        TMoveLine base;
        base.Position = position;
        base.Settings = SettingsOf[position];
        base.Depth = depth;
        base.ToRedo = ToRedo[position] != 0;
        base.Last = false;
        base.Before = step.From;  // a game's first line: its first position
        if (step.Kind != TStepKind::Move) {
            TMoveLine line = base;
            line.Kind = step.Kind == TStepKind::Open ? TMoveLineKind::Open : TMoveLineKind::NewGame;
            List.Lines.push_back(line);
        }
        int number = 1;
        if (step.Kind == TStepKind::Move)
            number = Kept[position].Parent == NoPosition ? 0 : LastNumber[Kept[position].Parent] + 1;
        if (number <= 0)
            number = 0;
        TCountPosition counts = step.From;
        for (const TMove& move : step.MovesKnown ? step.Moves : std::vector<TMove>{}) {
            // A move the sowing rule cannot replay (a file's, made by hand) ends the step's lines.
            if (!IsPit(move.Pit) || counts.Counts[move.Pit] == 0)
                break;
            TMoveLine line = base;
            line.Number = number;
            line.Player = move.Player;
            line.Computer = move.Computer;
            line.Pit = move.Pit;
            line.Balls = counts.Counts[move.Pit];
            line.Before = counts;
            line.LastField = PlayOn(counts, move.Pit);
            line.Again = !IsPit(line.LastField);  // only the mover's store takes a last ball
            line.GameOver = RowIsEmpty(counts.PlayerToMove, [&counts](int pit) { return counts.Counts[pit]; });
            line.Stores = {counts.Counts[StoreField(0)], counts.Counts[StoreField(1)]};
            List.Lines.push_back(line);
            if (number > 0)
                ++number;
        }
        if (List.Lines.size() == first) {
            TMoveLine line = base;
            line.Kind = TMoveLineKind::Unknown;
            List.Lines.push_back(line);
        }
        List.Lines[first].Variation = variation;
        List.Lines.back().Last = true;
        if (position == List.Now)
            List.Current = List.Lines.size() - 1;
    }
};

} // namespace

TMoveList TMoveList::Of(const TGameHistory& history, const TMirvelTable& board, const TGameSettings& now)
{
    TMoveList list;
    if (history.Positions.empty()) {
        TMoveLine start;
        start.Kind = TMoveLineKind::NewGame;
        const TCountPosition counts = CountsOf(board);
        start.Before = counts;
        start.GameOver = RowIsEmpty(counts.PlayerToMove, [&counts](int pit) { return counts.Counts[pit]; });
        list.Lines.push_back(start);
        list.Settings = {now};
        return list;
    }
    list.Now = history.Now;
    TListReader reader(history, list, now);
    reader.Read();
    return list;
}
