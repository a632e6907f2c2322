// The board's fields by one number, as the window's controls know them: 0 .. 11 the pits,
// 12 and 13 the stores of players 0 and 1 (a paint box's tag less one).
#pragma once

#include "History.h"
#include "Table.h"

constexpr int FieldCount = TBoardState::FieldCount;

// The field of that number (0 .. 13).
const TField& FieldAt(const TMirvelTable& board, int field);
// The number of the field bound to the paint box; -1 when none is, or box is null.
int FieldNumberOf(const TMirvelTable& board, const TPaintBox* box);
