#include "LastMoveMark.h"

#include "Font.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace {

// Sizes in pixels of the window at its designed size; a larger board scales them. The dashes
// lie over a wider dark line that keeps them apart from the light wood.
constexpr double MarkWidth = 3;
constexpr double MarkShadowWidth = 5;
const QColor MarkShadow(20, 50, 70, 150);
// Dashes and gaps in multiples of the line's width.
constexpr double Dash = 3;
constexpr double Gap = 2;
// The disc with the pit's place in a chain, and its number's size.
constexpr double OrderRadius = 8;
constexpr int OrderTextSize = 11;
const QColor OrderLetters(10, 35, 50);

} // namespace

QRectF LastMoveMarkPlace(const QRectF& ring, double scale)
{
    const double line = MarkShadowWidth * scale / 2;
    const double disc = OrderRadius * scale + (MarkShadowWidth - MarkWidth) * scale / 2;
    return ring.adjusted(-line, -std::max(line, disc), line, line);
}

void DrawLastMoveMark(QPainter& painter, const QRectF& ring, double scale, int order)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(MarkShadow, MarkShadowWidth * scale));
    painter.drawEllipse(ring);
    QPen dashes(LastMoveColour, MarkWidth * scale, Qt::CustomDashLine, Qt::FlatCap);
    dashes.setDashPattern({Dash, Gap});
    painter.setPen(dashes);
    painter.drawEllipse(ring);
    if (order > 0) {
        // The disc sits on the ring's top, where the ring crosses the pit's middle line.
        const double radius = OrderRadius * scale;
        const QRectF disc(ring.center().x() - radius, ring.top() - radius, 2 * radius, 2 * radius);
        painter.setPen(QPen(MarkShadow, (MarkShadowWidth - MarkWidth) * scale));
        painter.setBrush(LastMoveColour);
        painter.drawEllipse(disc);
        QFont font = ProgramFont(std::max(1, int(std::lround(OrderTextSize * scale))));
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(OrderLetters);
        painter.drawText(disc, Qt::AlignCenter, QString::number(order));
    }
    painter.restore();
}
