// A bar above the board that says something to the player and offers him a few choices as
// buttons, without stopping the game: the window goes on painting and playing while it shows,
// and the player answers when he likes (or not at all). The text is plain text: a name or a
// reason from outside shows as it stands. Hidden while it has nothing to say.
#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QHBoxLayout;
class QLabel;
class QPushButton;

class TOfferBar : public QWidget {
    Q_OBJECT

public:
    struct TChoice {
        QString Text;                  // the button's text, with its letter
        std::function<void()> Chosen;  // what the choice does; the bar stays as it is
    };

    explicit TOfferBar(QWidget* parent = nullptr);

    // Says the text with these choices, in place of what it said before, and shows itself.
    void Offer(const QString& text, const std::vector<TChoice>& choices);
    // Says nothing any more, and hides.
    void Withdraw();

    // What it says now, and its buttons (for the keyboard and the tests).
    QString Text() const;
    const std::vector<QPushButton*>& Buttons() const { return Shown; }

private:
    QLabel* Words;
    QHBoxLayout* Row;
    std::vector<QPushButton*> Shown;
    std::vector<TChoice> Choices;  // what each button does
};
