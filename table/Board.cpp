// The board: its fields, a new game, its controls and its view.
#include "Table.h"

TMirvelTable::TMirvelTable()
{
    LoadSettings();
}

void TMirvelTable::NewGame()
{
    const int pieces = InitialNumOfPiecesSetting.Played(InitialNumOfPieces);
    for (TField& pit : Pits)
        pit.Fill(pieces);
    for (TField& store : Stores)
        store.Clear();
    PlayerToMove = 0;
    History.Clear();
}

void TMirvelTable::BindControls(const std::vector<TTaggedControl>& controls)
{
    for (const TTaggedControl& control : controls) {
        const int tag = control.Tag;
        if (tag >= 1 && tag <= 12 && control.PaintBox)
            Pits[tag - 1].Bind(control.PaintBox, control.Width, control.Height);
        else if (tag >= 13 && tag <= 14 && control.PaintBox)
            Stores[tag - 13].Bind(control.PaintBox, control.Width, control.Height);
        else if (tag >= 15 && tag <= 16 && control.Label)
            PlayerLabels[tag - 15] = control.Label;
    }
}

void TMirvelTable::UpdateView()
{
    DrawAll();
    for (int player = 0; player < 2; ++player)
        if (PlayerLabels[player])
            PlayerLabels[player]->SetBold(player == PlayerToMove);
}

int TMirvelTable::FieldNumberOf(const TPaintBox* box) const
{
    if (!box)
        return -1;
    for (int f = 0; f < FieldCount; ++f)
        if (Field(f).PaintBox == box)
            return f;
    return -1;
}

void TMirvelTable::DrawAll()
{
    for (TField& pit : Pits)
        pit.Draw();
    for (TField& store : Stores)
        store.Draw();
}
