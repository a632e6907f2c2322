/*
 * Lays out a text, one button per action and a close button in a row, and trades height with the
 * window around them. Show replaces the text and buttons, and on a hidden bar also grows the
 * window, noting the amount in RoomTaken. Close and Withdraw both end in Leave, which hides the
 * bar and takes that amount off again; Close then emits Closed as well.
 */
#include "MessageBar.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <utility>

namespace {

// The bar's paper, a light shade of the board's wood, and the line that parts it from the
// board below it.
const QColor Paper(0xf7, 0xee, 0xdc);
const QColor Line(0xc9, 0xa8, 0x74);
const QColor Ink(0x3a, 0x2a, 0x14);

// Around the bar's contents and between them, in window pixels.
constexpr int Margin = 6;
constexpr int Spacing = 8;

} // namespace

TMessageBar::TMessageBar(QWidget* parent)
    : QFrame(parent)
    , Text(new QLabel(this))
    , CloseButton(new QToolButton(this))
    , Row(new QHBoxLayout(this))
{
    setObjectName(QStringLiteral("MessageBar"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, Ink);
    Text->setPalette(palette);
    // What comes from outside (a name in a proposal) is shown as it stands.
    Text->setTextFormat(Qt::PlainText);
    Text->setWordWrap(true);
    Row->setContentsMargins(Margin * 2, Margin, Margin, Margin + 1);  // the line below
    Row->setSpacing(Spacing);
    Row->addWidget(Text, 1);
    CloseButton->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton, nullptr, this));
    CloseButton->setAutoRaise(true);
    CloseButton->setFocusPolicy(Qt::TabFocus);
    Row->addWidget(CloseButton);
    NameCloseButton();
    connect(CloseButton, &QToolButton::clicked, this, &TMessageBar::Close);
    // An explicit hide keeps the bar from appearing along with its parent.
    hide();
}

void TMessageBar::Show(const QString& text, const QList<QAction*>& actions)
{
    Text->setText(text);
    for (QToolButton* button : Buttons)
        delete button;
    Buttons.clear();
    for (QAction* action : actions) {
        auto* button = new QToolButton(this);
        button->setDefaultAction(action);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setFocusPolicy(Qt::TabFocus);
        // The close button stays last: with two items in the row the first action goes in at 1,
        // the next at 2, so the actions keep their order.
        Row->insertWidget(Row->count() - 1, button);
        Buttons << button;
    }
    // A bar already showing has taken its room; growing again would overwrite RoomTaken and lose
    // the first amount.
    if (!isHidden())
        return;
    show();
    QWidget* window = this->window();
    // RoomTaken stays 0 here, so Leave will not shrink the window later.
    if (window == this || window->isMaximized() || window->isFullScreen())
        return;
    // The text wraps: the bar is as high as its width makes it.
    RoomTaken = hasHeightForWidth() ? heightForWidth(parentWidget()->width()) : sizeHint().height();
    window->resize(window->width(), window->height() + RoomTaken);
}

void TMessageBar::SetText(const QString& text)
{
    Text->setText(text);
}

void TMessageBar::Close()
{
    if (isHidden())
        return;
    Leave();
    emit Closed();
}

void TMessageBar::Withdraw()
{
    if (!isHidden())
        Leave();
}

void TMessageBar::Leave()
{
    hide();
    QWidget* window = this->window();
    // Cleared even when the window is now maximised, so an old amount is never given back twice.
    const int room = std::exchange(RoomTaken, 0);
    if (room == 0 || window == this || window->isMaximized() || window->isFullScreen())
        return;
    // With 40 taken, a window 640 high returns to 600; one since lowered to 420, with a minimum of
    // 400, stops at 400.
    window->resize(window->width(), std::max(window->height() - room, window->minimumSizeHint().height()));
}

void TMessageBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Paper);
    painter.fillRect(QRect(0, height() - 1, width(), 1), Line);
}

void TMessageBar::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        NameCloseButton();
}

void TMessageBar::NameCloseButton()
{
    const QString name = tr("Bezárás");
    CloseButton->setToolTip(name);
    CloseButton->setAccessibleName(name);
}
