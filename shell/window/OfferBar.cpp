#include "OfferBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

TOfferBar::TOfferBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("OfferBar"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase);
    setForegroundRole(QPalette::ToolTipText);
    Row = new QHBoxLayout(this);
    Row->setContentsMargins(8, 4, 8, 4);
    Words = new QLabel(this);
    Words->setTextFormat(Qt::PlainText);
    Words->setWordWrap(true);
    Words->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Words->setForegroundRole(QPalette::ToolTipText);
    Row->addWidget(Words, 1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    hide();
}

void TOfferBar::Offer(const QString& text, const std::vector<TChoice>& choices)
{
    for (QPushButton* button : Shown) {
        button->hide();
        button->deleteLater();  // the one chosen may be asking for this
    }
    Shown.clear();
    Words->setText(text);
    for (const TChoice& choice : choices) {
        auto* button = new QPushButton(choice.Text, this);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, choice.Chosen);
        Row->addWidget(button);
        Shown.push_back(button);
    }
    show();
}

void TOfferBar::Withdraw()
{
    for (QPushButton* button : Shown) {
        button->hide();
        button->deleteLater();  // the one chosen may be asking for this
    }
    Shown.clear();
    Words->clear();
    hide();
}

QString TOfferBar::Text() const
{
    return Words->text();
}
