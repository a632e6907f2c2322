#include "HintMark.h"

#include <QPainter>
#include <QPen>

namespace {

// Sizes in pixels of the window at its designed size; a larger board scales them. The light
// inside is faint enough to show the balls under it; the ring lies over a wider dark line
// that keeps it apart from the light wood.
constexpr double MarkWidth = 3;
constexpr double MarkShadowWidth = 5;
const QColor MarkShadow(10, 60, 25, 150);
const QColor MarkLight(120, 255, 150, 70);

} // namespace

QRectF HintMarkPlace(const QRectF& ring, double scale)
{
    const double line = MarkShadowWidth * scale / 2;
    return ring.adjusted(-line, -line, line, line);
}

void DrawHintMark(QPainter& painter, const QRectF& ring, double scale)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(MarkLight);
    painter.drawEllipse(ring);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(MarkShadow, MarkShadowWidth * scale));
    painter.drawEllipse(ring);
    painter.setPen(QPen(HintColour, MarkWidth * scale));
    painter.drawEllipse(ring);
    painter.restore();
}
