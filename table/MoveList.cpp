// The list of moves, read from the history by replaying each step's moves on its counts.
#include "MoveList.h"

#include "History.h"
#include "Sowing.h"
#include "Table.h"

#include <optional>

namespace {

TCountPosition CountsOf(const TMirvelTable& board)
{
    TCountPosition counts;
    for (int field = 0; field < FieldCount; ++field)
        counts.Counts[field] = board.Field(field).Count();
    counts.PlayerToMove = board.PlayerToMove;
    return counts;
}

// The settings of each stretch of the history between openings. Undo and redo across an
// opening bring back its settings before or after it: the stretch the board lies in has the
// game's now, a stretch before it the settings the next opening replaced, one after it
// the settings that the opening before it brought.
std::vector<TGameSettings> StretchSettings(const TGameHistory& history, const TGameSettings& now)
{
    std::vector<const TOpening*> openings;
    std::size_t beforeNow = 0;
    for (std::size_t i = 0; i < history.Positions.size(); ++i)
        if (const TOpening* opening = history.Positions[i].Next.Opening.get()) {
            openings.push_back(opening);
            if (i < history.Now)
                ++beforeNow;
        }
    std::vector<TGameSettings> settings;
    for (std::size_t stretch = 0; stretch <= openings.size(); ++stretch) {
        if (stretch < beforeNow)
            settings.push_back(openings[stretch]->Before);
        else if (stretch == beforeNow)
            settings.push_back(now);
        else
            settings.push_back(openings[stretch - 1]->After);
    }
    return settings;
}

} // namespace

TMoveList TMoveList::Of(const TGameHistory& history, const TMirvelTable& board, const TGameSettings& now)
{
    const std::vector<TKeptPosition>& kept = history.Positions;
    TMoveList list;
    list.Settings = StretchSettings(history, now);
    list.Now = history.Now;

    // The positions, with the board's own at the end when it has moved on from the last kept.
    const std::size_t positions = kept.size() + (history.Now == kept.size() ? 1 : 0);
    std::size_t stretch = 0;
    int number = 1;  // of the next move in its game; 0 once it is not known
    // Where the last step's moves lead, when every one of them replays.
    std::optional<TCountPosition> replayed;
    for (std::size_t position = 0; position < kept.size(); ++position) {
        const TStep& step = kept[position].Next;
        if (step.Kind != TStepKind::Move) {
            TMoveLine line;
            line.Kind = step.Kind == TStepKind::Open ? TMoveLineKind::Open : TMoveLineKind::NewGame;
            line.Position = position;
            line.Settings = stretch;
            list.Lines.push_back(line);
            number = 1;
            if (step.Opening)
                ++stretch;
        }
        if (!step.MovesKnown)
            number = 0;
        TCountPosition counts = step.From;
        replayed.reset();
        bool replays = step.MovesKnown;
        for (const TMove& move : step.Moves) {
            // A move the sowing rule cannot replay (a file's, made by hand) ends the step's lines.
            if (!IsPit(move.Pit) || counts.Counts[move.Pit] == 0) {
                replays = false;
                break;
            }
            TMoveLine line;
            line.Position = position;
            line.Settings = stretch;
            line.Number = number;
            line.Player = move.Player;
            line.Computer = move.Computer;
            line.Pit = move.Pit;
            line.Balls = counts.Counts[move.Pit];
            line.Before = counts;
            line.LastField = PlayOn(counts, move.Pit);
            line.Again = !IsPit(line.LastField);  // only the mover's store takes a last ball
            list.Lines.push_back(line);
            if (number > 0)
                ++number;
        }
        if (replays)
            replayed = counts;
    }

    TMoveLine end;
    end.Kind = TMoveLineKind::End;
    end.Position = positions - 1;
    end.Settings = stretch;
    // The board moved on is where the last step's moves lead: in the middle of a move the board
    // holds some of its balls apart, and its mover's row may lie empty with balls still to come.
    TCountPosition counts;
    if (end.Position < kept.size())
        counts = TCountPosition::Of(*kept[end.Position].Board);
    else
        counts = replayed ? *replayed : CountsOf(board);
    end.Before = counts;
    end.Player = counts.PlayerToMove;
    end.Computer = list.Settings[stretch].ComputerPlayer == end.Player;
    const TMoveLine* last = list.Lines.empty() ? nullptr : &list.Lines.back();
    end.Again = last && last->Kind == TMoveLineKind::Move && last->Again && last->Player == end.Player;
    end.GameOver = RowIsEmpty(end.Player, [&counts](int pit) { return counts.Counts[pit]; });
    end.Stores = {counts.Counts[StoreField(0)], counts.Counts[StoreField(1)]};
    list.Lines.push_back(end);

    list.Current = list.Lines.size() - 1;
    for (std::size_t i = 0; i < list.Lines.size(); ++i)
        if (list.Lines[i].Position >= list.Now) {
            list.Current = i;
            break;
        }
    return list;
}
