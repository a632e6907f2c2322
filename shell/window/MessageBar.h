// A bar above the board that tells the player something without stopping the game: a line of
// text, a button for each thing he can do about it, and a button that closes the bar. The
// window shows one message in it at a time (the game the last run left, offered back); showing
// another replaces it. It is not modal: the board takes clicks and keys while it shows.
//
// The bar takes its room from the window: the window grows by the bar's height as it shows and
// gives that back as it goes, so that the board keeps its size. A maximised or full-screen
// window keeps its size, and the board shrinks by the bar's height meanwhile.
#pragma once

#include <QFrame>
#include <QList>

class QAction;
class QHBoxLayout;
class QLabel;
class QToolButton;

class TMessageBar : public QFrame {
    Q_OBJECT

public:
    // Hidden until a message is shown.
    explicit TMessageBar(QWidget* parent);

    // Shows the text with a button for each action, in place of what the bar showed: a button
    // takes its text, tooltip and greying from its action, and a click on it triggers the action.
    void Show(const QString& text, const QList<QAction*>& actions);
    // Words the message again (the interface's language has changed); the buttons follow their
    // actions by themselves.
    void SetText(const QString& text);
    // The player closes the bar (its button, Esc): it hides, and says so (Closed).
    void Close();
    // What the bar says no longer holds: it hides without a word.
    void Withdraw();

    QLabel* Text;
    QToolButton* CloseButton;

signals:
    void Closed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Hides the bar and gives the window back the room it took.
    void Leave();
    void NameCloseButton();

    QHBoxLayout* Row;
    QList<QToolButton*> Buttons;
    int RoomTaken = 0;  // what the window grew by as the bar showed
};
