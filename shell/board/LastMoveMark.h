// The mark of the last move on the board ("Utolsó lépés jelölése"): a dashed ring round each pit
// the last move played, cool and light where the computer's ring before its move is warm and
// glowing. When the computer's chain of extra turns played several pits, each ring carries its
// place in the chain on a small disc at its top.
#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

// The ring's colour, opaque: the dashes show it exactly.
inline const QColor LastMoveColour(110, 215, 255);

// Draws the mark on the ring's place round a pit; scale is how many pixels one pixel of the
// designed board takes, order the pit's place in the chain (1, 2, ...), or 0 for a move alone.
void DrawLastMoveMark(QPainter& painter, const QRectF& ring, double scale, int order);
// Where that mark may draw: the ring with its line's width and the disc of its place.
QRectF LastMoveMarkPlace(const QRectF& ring, double scale);
