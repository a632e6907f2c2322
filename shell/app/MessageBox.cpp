#include "MessageBox.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>

#include <algorithm>

namespace {

QWidget* ShownOrNone(QWidget* owner)
{
    return owner && owner->isVisible() ? owner : nullptr;
}

} // namespace

// A box's text holds names of files and of players, and the system's words: shown as they
// stand (PlainText.h).
TMessageBox::TMessageBox(Icon icon, const QString& title, const QString& text, StandardButtons buttons, QWidget* owner)
    : QMessageBox(icon, title, text, buttons, ShownOrNone(owner))
{
    setTextFormat(Qt::PlainText);
}

// QMessageBox takes its final size as it is shown, and Qt places it then; without an owner it
// goes to the middle of the screen where the pointer is (the one the player looks at), as far
// as its size allows.
void TMessageBox::showEvent(QShowEvent* event)
{
    QMessageBox::showEvent(event);
    if (event->spontaneous() || parentWidget())
        return;
    const QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    QRect place(QPoint(0, 0), frameGeometry().size());
    place.moveCenter(room.center());
    place.moveLeft(std::max(room.left(), place.left()));
    place.moveTop(std::max(room.top(), place.top()));
    move(place.topLeft());
}
