#include "NameLabel.h"

#include "BoardLayout.h"
#include "PlainText.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <utility>

void TNameLabel::SetRoom(const QRect& room, Qt::Alignment corner)
{
    NameBox = geometry().translated(-room.topLeft());
    RoomHeight = room.height();
    Corner = corner;
    DesignedText = text();
    setGeometry(room);
}

void TNameLabel::SwapRooms(TNameLabel& other)
{
    std::swap(NameBox, other.NameBox);
    std::swap(RoomHeight, other.RoomHeight);
    std::swap(Corner, other.Corner);
    std::swap(DesignedText, other.DesignedText);
    SwapDesignedPlaces(this, &other);
    update();
    other.update();
}

// The label scales with the board: its name box and the designed text with it, at the label's
// height over the room's designed height. A name as wide as the box or narrower shows in it as
// the form lays it out. A wider one begins where the designed text would, centred in the box,
// begin (its width w in the label's font, without bold, leaves (box - w) / 2 at each side) and
// runs toward the board's middle: on to the room's end from a label at a left corner, back to
// the room's start from one at a right corner; it lies at the room's top at a top corner, at
// its bottom at a bottom corner.
TNameLabel::TPlace TNameLabel::Place() const
{
    const QRect whole = contentsRect();
    if (NameBox.isNull() || RoomHeight <= 0)
        return {whole, QStyle::visualAlignment(layoutDirection(), alignment())};
    const double scale = double(height()) / RoomHeight;
    auto at = [scale](int designed) { return int(std::lround(designed * scale)); };
    const QRect box(QPoint(at(NameBox.left()), at(NameBox.top())),
                    QPoint(at(NameBox.left() + NameBox.width()) - 1, at(NameBox.top() + NameBox.height()) - 1));
    if (fontMetrics().horizontalAdvance(text()) <= box.width())
        return {box, QStyle::visualAlignment(layoutDirection(), alignment())};
    QFont plain = font();
    plain.setBold(false);
    const int inset = std::max(0, (box.width() - QFontMetrics(plain).horizontalAdvance(DesignedText)) / 2);
    const Qt::Alignment edge = Corner & Qt::AlignBottom ? Qt::AlignBottom : Qt::AlignTop;
    if (Corner & Qt::AlignRight)
        return {QRect(whole.topLeft(), QPoint(box.right() - inset, whole.bottom())), Qt::AlignRight | edge};
    return {QRect(QPoint(box.left() + inset, whole.top()), whole.bottomRight()), Qt::AlignLeft | edge};
}

QString TNameLabel::ShownText() const
{
    return fontMetrics().elidedText(text(), Qt::ElideRight, Place().Rect.width());
}

// A name is plain text on one line (the form layout says so): drawn as the label would draw
// it, at its place, only shortened.
void TNameLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const TPlace place = Place();
    style()->drawItemText(&painter, place.Rect, place.Alignment, palette(), isEnabled(), ShownText(), foregroundRole());
}

// The tooltip is asked for when the pointer rests on the label: the whole name while it is
// shortened, nothing while it shows whole.
bool TNameLabel::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        if (IsShortened())
            ShowPlainToolTip(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QLabel::event(event);
}
