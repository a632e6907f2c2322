// The board: its fields, a new game, its controls and its view.
#include "Settings.h"
#include "Table.h"

void TMirvelTable::NewGame(int piecesPerPit, int firstPlayer)
{
    const int pieces = InitialNumOfPiecesRange.Played(piecesPerPit);
    for (TField& pit : Pits)
        pit.Fill(pieces);
    for (TField& store : Stores)
        store.Clear();
    // Any value other than 1 makes player 0 begin; the labels show the new turn only at the next
    // UpdateView.
    PlayerToMove = firstPlayer == 1 ? 1 : 0;
}

void TMirvelTable::BindControls(const std::vector<TTaggedControl>& controls)
{
    for (const TTaggedControl& control : controls) {
        const int field = FieldOfTag(control.Tag);
        const int player = PlayerOfLabelTag(control.Tag);
        // A control counts only when its tag is in range and it carries the matching widget;
        // others are skipped, and a label never bound stays out of UpdateView.
        if (field >= 0 && field < FieldCount && control.PaintBox)
            Field(field).Bind(control.PaintBox, control.Width, control.Height);
        else if (player >= 0 && player < PlayerCount && control.Label)
            PlayerLabels[player] = control.Label;
    }
}

// Only sets the flag that DrawField checks on each field; nothing is repainted here.
void TMirvelTable::SetDrawingEnabled(bool enabled)
{
    for (int f = 0; f < FieldCount; ++f)
        Field(f).DrawingEnabled = enabled;
}

void TMirvelTable::UpdateView()
{
    DrawAll();
    // Both labels are set each time, so the player who has just moved loses the bold.
    for (int player = 0; player < PlayerCount; ++player)
        if (PlayerLabels[player])
            PlayerLabels[player]->SetBold(player == PlayerToMove);
}

void TMirvelTable::DrawAll()
{
    for (TField& pit : Pits)
        pit.Draw();
    for (TField& store : Stores)
        store.Draw();
}
