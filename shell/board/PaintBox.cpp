#include "PaintBox.h"

#include <QMouseEvent>
#include <QPainter>

TPaintBoxWidget::TPaintBoxWidget(QWidget* parent)
    : QWidget(parent)
{
    // The field covers every pixel of the box, so the window need not paint under it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPaintBoxWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    emit Painting(this, painter);
}

void TPaintBoxWidget::mousePressEvent(QMouseEvent* event)
{
    event->setAccepted(event->button() == Qt::LeftButton);
}

void TPaintBoxWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        event->accept();
        emit Clicked(this);
    }
}
