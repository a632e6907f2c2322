#include "DockWidth.h"

#include <QDockWidget>
#include <QEvent>
#include <QMainWindow>
#include <QMouseEvent>

#include <utility>

TDockWidth::TDockWidth(QMainWindow* window, QDockWidget* dock, int width)
    : QObject(dock)
    , Width(width)
    , Window(window)
    , Dock(dock)
{
    window->installEventFilter(this);
}

// The main window moves the line itself, from the presses on it, which no widget takes; its
// layout follows a resize after the event's filters, so the panel is looked at once it has.
bool TDockWidth::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != Window || !Dock->isVisible())
        return false;
    switch (event->type()) {
    case QEvent::Resize:
        QMetaObject::invokeMethod(this, [this] { Restore(); }, Qt::QueuedConnection);
        break;
    case QEvent::MouseButtonPress: {
        const auto* press = static_cast<QMouseEvent*>(event);
        Dragging = press->button() == Qt::LeftButton && OnTheLine(press->position().toPoint());
        break;
    }
    case QEvent::MouseButtonRelease:
        if (std::exchange(Dragging, false))
            Width = Dock->width();
        break;
    default:
        break;
    }
    return false;
}

bool TDockWidth::OnTheLine(const QPoint& point) const
{
    const QWidget* board = Window->centralWidget();
    const QRect dock = Dock->geometry();
    return board && !Window->childAt(point) && point.x() > board->geometry().right() && point.x() < dock.left() &&
           point.y() >= dock.top() && point.y() <= dock.bottom();
}

void TDockWidth::Restore()
{
    if (Dock->isVisible() && !Dock->isFloating() && !Dragging && Dock->width() != Width)
        Window->resizeDocks({Dock}, {Width}, Qt::Horizontal);
}
