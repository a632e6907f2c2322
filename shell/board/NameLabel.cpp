#include "NameLabel.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

QString TNameLabel::ShownText() const
{
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

// A name is plain text on one line (the form layout says so): drawn as the label would draw
// it, only shortened.
void TNameLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                          isEnabled(), ShownText(), foregroundRole());
}

// The tooltip is asked for when the pointer rests on the label: the whole name while it is
// shortened, nothing while it shows whole.
bool TNameLabel::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        if (IsShortened())
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QLabel::event(event);
}
