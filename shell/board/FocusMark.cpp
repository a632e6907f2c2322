#include "FocusMark.h"

#include <QPainter>
#include <QPen>

namespace {

// A rounded frame whose line of the given width lies inside the box, inset pixels in from its
// edge: a pen strokes half its width either side of the path, so the path runs half the width
// further in.
void Frame(QPainter& painter, const QRect& box, double inset, int width, const QColor& colour)
{
    const double middle = inset + width / 2.0;
    painter.setPen(QPen(colour, width));
    painter.drawRoundedRect(QRectF(box).adjusted(middle, middle, -middle, -middle), FocusMarkCornerRadius - middle,
                            FocusMarkCornerRadius - middle);
}

} // namespace

void DrawFocusMark(QPainter& painter, const QRect& box)
{
    painter.save();
    painter.resetTransform();
    painter.setClipping(false);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    Frame(painter, box, FocusMarkInset, FocusMarkDarkWidth, FocusMarkDark);
    Frame(painter, box, FocusMarkInset + FocusMarkDarkWidth, FocusMarkLightWidth, FocusMarkLight);
    painter.restore();
}
