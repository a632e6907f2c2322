/*
 * Matches paint boxes and field numbers both ways: by tag when the table is built, by pointer when
 * a box is looked up.
 */
#include "BoardBoxes.h"

#include "PaintBox.h"
#include "Table.h"

#include <QVariant>

TBoardBoxes TBoardBoxes::Of(const QWidget* clientArea)
{
    TBoardBoxes boxes;
    for (TPaintBoxWidget* box : clientArea->findChildren<TPaintBoxWidget*>(Qt::FindDirectChildrenOnly)) {
        const int field = FieldOfTag(box->property("tag").toInt());
        if (field >= 0 && field < FieldCount)
            boxes.Fields[field] = box;
    }
    return boxes;
}

int TBoardBoxes::FieldOf(const QWidget* box) const
{
    // Fields without a box hold null, so a null box would otherwise match the first of them.
    if (!box)
        return -1;
    for (int field = 0; field < FieldCount; ++field)
        if (Fields[field] == box)
            return field;
    return -1;
}
