#include "FocusMark.h"

#include <QPainter>
#include <QPen>

namespace {

// A line of the given width whose inner edge runs inset beyond the hollow's rim. A pen strokes
// half its width either side of its path, so the path is the rim grown by inset and half the
// width: a rounded rectangle grown so is again one, each of its points that far beyond the rim.
void Frame(QPainter& painter, const THollow& hollow, double inset, double width, const QColor& colour)
{
    const THollow path = hollow.Grown(inset + width / 2);
    painter.setPen(QPen(colour, width));
    painter.drawRoundedRect(QRectF(path.Left(), path.Top(), path.Width(), path.Height()), path.CornerRadius,
                            path.CornerRadius);
}

} // namespace

void DrawFocusMark(QPainter& painter, const THollow& hollow, double scale)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    Frame(painter, hollow, FocusMarkGap * scale, FocusMarkLightWidth * scale, FocusMarkLight);
    Frame(painter, hollow, (FocusMarkGap + FocusMarkLightWidth) * scale, FocusMarkDarkWidth * scale, FocusMarkDark);
    painter.restore();
}

QRectF FocusMarkPlace(const THollow& hollow, double scale)
{
    const THollow outer = hollow.Grown((FocusMarkGap + FocusMarkLightWidth + FocusMarkDarkWidth) * scale);
    return QRectF(outer.Left(), outer.Top(), outer.Width(), outer.Height());
}
