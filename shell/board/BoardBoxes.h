// The window's own table of its fourteen paint boxes, by the number of the field each shows
// (Geometry.h): found once among the client area's controls by their tags, so that nobody has
// to turn the board's pointers back into widgets.
#pragma once

#include "Geometry.h"

#include <array>

class QWidget;
class TPaintBoxWidget;

struct TBoardBoxes {
    std::array<TPaintBoxWidget*, FieldCount> Fields{};

    // The paint boxes among the client area's children, each at the field of its tag.
    static TBoardBoxes Of(const QWidget* clientArea);

    // The box of the field, or null (no such field, or no box for it).
    TPaintBoxWidget* Field(int field) const { return field >= 0 && field < FieldCount ? Fields[field] : nullptr; }
    TPaintBoxWidget* Pit(int pit) const { return IsPit(pit) ? Fields[pit] : nullptr; }
    // The field whose box this is; -1 for any other widget.
    int FieldOf(const QWidget* box) const;
};
