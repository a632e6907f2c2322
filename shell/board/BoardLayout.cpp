#include "BoardLayout.h"

#include "PaintBox.h"

#include <QLabel>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

const char* const DesignedGeometry = "designedGeometry";
const char* const DesignedPixelSize = "designedPixelSize";

} // namespace

// With the client area W x H, the board 913 x 313 fits at any scale up to W / 913 across and
// H / 313 down; the smaller of the two fits both ways. What it leaves over is shared equally
// by the two sides.
TBoardLayout TBoardLayout::Fit(QSize client)
{
    TBoardLayout layout;
    layout.Scale = std::min(double(client.width()) / DesignedClientWidth, double(client.height()) / DesignedClientHeight);
    layout.Origin = QPointF((client.width() - DesignedClientWidth * layout.Scale) / 2,
                            (client.height() - DesignedClientHeight * layout.Scale) / 2);
    return layout;
}

// Both corners are rounded to whole pixels, so that rectangles side by side on the designed
// board stay side by side.
QRect TBoardLayout::Place(const QRect& designed) const
{
    auto x = [this](int u) { return int(std::lround(Origin.x() + Scale * u)); };
    auto y = [this](int v) { return int(std::lround(Origin.y() + Scale * v)); };
    return QRect(QPoint(x(designed.left()), y(designed.top())),
                 QPoint(x(designed.left() + designed.width()) - 1, y(designed.top() + designed.height()) - 1));
}

void MakeBoardScalable(QWidget* clientArea)
{
    for (QWidget* control : clientArea->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        control->setProperty(DesignedGeometry, control->geometry());
        if (auto* box = qobject_cast<TPaintBoxWidget*>(control))
            box->Designed = control->geometry();
        if (qobject_cast<QLabel*>(control) && control->font().pixelSize() > 0)
            control->setProperty(DesignedPixelSize, control->font().pixelSize());
    }
    clientArea->setMinimumSize(DesignedClientWidth / 2, DesignedClientHeight / 2);
}

QRect DesignedPlace(const QWidget* control)
{
    const QVariant designed = control->property(DesignedGeometry);
    return designed.isValid() ? designed.toRect() : control->geometry();
}

void SwapDesignedPlaces(QWidget* one, QWidget* other)
{
    const QRect first = DesignedPlace(one);
    one->setProperty(DesignedGeometry, DesignedPlace(other));
    other->setProperty(DesignedGeometry, first);
    auto* oneBox = qobject_cast<TPaintBoxWidget*>(one);
    auto* otherBox = qobject_cast<TPaintBoxWidget*>(other);
    if (oneBox && otherBox)
        std::swap(oneBox->Designed, otherBox->Designed);
}

void LayOutBoard(QWidget* clientArea, const TBoardLayout& layout)
{
    for (QWidget* control : clientArea->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QVariant designed = control->property(DesignedGeometry);
        if (!designed.isValid())
            continue;
        control->setGeometry(layout.Place(designed.toRect()));
        const QVariant pixelSize = control->property(DesignedPixelSize);
        if (pixelSize.isValid()) {
            QFont font = control->font();
            font.setPixelSize(std::max(1, int(std::lround(pixelSize.toInt() * layout.Scale))));
            control->setFont(font);
        }
    }
}
