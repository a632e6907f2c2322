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

// The same words and choices again keep their buttons, so that a click under way is not lost.
void TOfferBar::Offer(const QString& text, const std::vector<TChoice>& choices)
{
    bool same = text == Words->text() && choices.size() == Shown.size() && !isHidden();
    for (std::size_t i = 0; same && i < choices.size(); ++i)
        same = Shown[i]->text() == choices[i].Text;
    Choices = choices;
    if (same)
        return;
    for (QPushButton* button : Shown) {
        button->hide();
        button->deleteLater();  // the one chosen may be asking for this
    }
    Shown.clear();
    Words->setText(text);
    for (std::size_t i = 0; i < choices.size(); ++i) {
        auto* button = new QPushButton(choices[i].Text, this);
        button->setAutoDefault(false);
        // A copy runs: the choice may offer anew, and so replace it.
        connect(button, &QPushButton::clicked, this, [this, i] {
            if (i >= Choices.size())
                return;
            const std::function<void()> chosen = Choices[i].Chosen;
            chosen();
        });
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
    Choices.clear();
    Words->clear();
    hide();
}

QString TOfferBar::Text() const
{
    return Words->text();
}
