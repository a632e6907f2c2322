#include "Centre.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

// Waits for the owner's first show, then shows the window centred over it, and goes.
class TShowWhenShown : public QObject {
public:
    TShowWhenShown(QWidget* window, QWidget* owner) : QObject(owner), Window(window) { owner->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            if (Window)
                ShowCentredOver(Window, static_cast<QWidget*>(watched));
            deleteLater();
        }
        return false;
    }

private:
    QPointer<QWidget> Window;
};

} // namespace

void CentreOver(QWidget* window, const QWidget* owner)
{
    // A window not shown yet has no frame: it will get one like its owner's.
    QSize size = window->frameGeometry().size();
    if (!window->isVisible())
        size = window->size() + (owner->frameGeometry().size() - owner->size());
    QRect place(QPoint(0, 0), size);
    place.moveCenter(owner->frameGeometry().center());
    if (const QScreen* screen = owner->screen()) {
        const QRect room = screen->availableGeometry();
        place.moveLeft(std::max(room.left(), std::min(place.left(), room.right() + 1 - place.width())));
        place.moveTop(std::max(room.top(), std::min(place.top(), room.bottom() + 1 - place.height())));
    }
    // move() places the frame's top left corner.
    window->move(place.topLeft());
}

void ShowCentredOver(QWidget* window, QWidget* owner)
{
    if (!owner->isVisible()) {
        new TShowWhenShown(window, owner);
        return;
    }
    CentreOver(window, owner);
    window->show();
}
