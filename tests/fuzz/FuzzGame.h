// What the fuzz targets of the game files share: the board's fields as the window has them,
// and whether two games are the same.
#pragma once

#include "GameFile.h"

// The fields' sizes in the game's window, which a game's balls are checked against.
inline TFieldSizes WindowFields()
{
    TFieldSizes fields;
    for (int f = 0; f < FieldCount; ++f) {
        fields.Width[f] = IsPit(f) ? 74 : 80;
        fields.Height[f] = IsPit(f) ? 100 : 220;
    }
    return fields;
}

inline bool SameGame(const TSavedGame& a, const TSavedGame& b)
{
    if (a.Current != b.Current || !(a.Settings == b.Settings) || a.Positions.size() != b.Positions.size())
        return false;
    for (std::size_t i = 0; i < a.Positions.size(); ++i)
        if (!(a.Positions[i] == b.Positions[i]))
            return false;
    return true;
}
