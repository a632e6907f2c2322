// How a move's grade (MoveRating.h) is shown: a colour for each, and a small round mark with
// the sign chess players know, which the list of moves puts before a line and the chart puts
// on the point the move led to:
//
//     best         a green disc with a tick
//     inaccuracy   a yellow one, "?!"
//     mistake      an orange one, "?"
//     blunder      a red one, "??"
#pragma once

#include "MoveRating.h"

#include <QColor>
#include <QIcon>
#include <QString>

QColor GradeColour(TMoveGrade grade);
// The sign on the mark.
QString GradeSign(TMoveGrade grade);
// The mark, size pixels wide and high, drawn for device pixel ratios 1, 2 and 3 so that it is
// sharp at every scale.
QIcon GradeIcon(TMoveGrade grade, int size);
