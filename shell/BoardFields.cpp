/*
 * Turns field numbers into fields and back: 13 is Stores[1].
 */
#include "BoardFields.h"

const TField& FieldAt(const TMirvelTable& board, int field)
{
    return field < 12 ? board.Pits[field] : board.Stores[field - 12];
}

int FieldNumberOf(const TMirvelTable& board, const TPaintBox* box)
{
    // Null would otherwise match a field without a paint box.
    if (!box)
        return -1;
    for (int field = 0; field < FieldCount; ++field)
        if (FieldAt(board, field).PaintBox == box)
            return field;
    return -1;
}
