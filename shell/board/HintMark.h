// The hint's mark ("Tipp"): the pit the master's search would play, filled with a soft green
// light inside a solid green ring, unlike the computer's warm glowing ring before its move and
// the cool dashes of the last move. It stays until a move begins.
#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

// The ring's colour, opaque.
inline const QColor HintColour(60, 200, 100);

// Draws the mark on the ring's place round a pit; scale is how many pixels one pixel of the
// designed board takes.
void DrawHintMark(QPainter& painter, const QRectF& ring, double scale);
// Where the mark may draw: the ring with its line's width.
QRectF HintMarkPlace(const QRectF& ring, double scale);
