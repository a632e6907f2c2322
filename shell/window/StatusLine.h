// The status line under the board ("Nézet" › "Állapotsor", off unless the player turns it on):
// whose turn it is, and what goes on besides, in one line a screen reader hears as it changes.
//
//     Anna lép                                       whose turn, as the title says it
//     Gép (számítógép) lép – a számítógép gondolkodik…   while the computer searches
//     Anna újra lép – tipp: a 3. gödör (várhatóan +2 golyó)   the hint and why, until a
//                                                    move begins
//     Anna lép – az 5. gödör üres                    a pit clicked or keyed that cannot be
//                                                    played, and why, until the game goes on
//     Bemutató: Béla lép – egy billentyű vagy kattintás megállítja
//     Anna nyert, 25 : 11                            after the result box
//
// After them, when there is one, the state of a network peer's link (the network game says it).
// The window tells the line what changed; the line words it.
#pragma once

#include "HintReason.h"
#include "Refusal.h"

#include <QObject>
#include <QString>

#include <optional>

class QLabel;
class QMainWindow;
class QStatusBar;

// Whose turn it is, as the title says it; or the result.
struct TTurn {
    QString Player;      // the name of the player to move, as the window says it
    bool Computer = false;
    bool Network = false;  // the other side of a network game
    bool Again = false;   // after a last ball into his store
    bool Thinking = false;
    bool Demo = false;
    bool Over = false;    // the game is over, its result not told yet
    std::optional<QString> Result;  // the result told, which the title keeps

    bool operator==(const TTurn&) const = default;
};

class TStatusLine : public QObject {
    Q_OBJECT

public:
    // The line in the window's status bar, which it makes the first time it is shown.
    explicit TStatusLine(QMainWindow* window);

    // Shows the bar, or hides it; the window keeps the board's size (ViewActions.cpp).
    void SetShown(bool shown);
    bool Shown() const;
    // The bar's height when shown, to be added to the window's.
    int Height() const;

    void ShowTurn(const TTurn& turn);
    // The hint: its pit, named in its owner's row, and why (HintWords.h); Pit -1 when the hint
    // is gone.
    void ShowHint(const THintReason& reason);
    // The pit, named in its owner's row, that cannot be played, and why; the owner's name when
    // it is the other player's. Stays until Clear.
    void ShowRefusal(TRefusal why, int digit, const QString& owner);
    // The game has gone on: the refusal goes.
    void ClearRefusal();
    // The network peer's link, in words; empty when there is no link.
    void ShowLink(const QString& state);
    // Every text again in the interface's language.
    void Retranslate();

    // What the line says now.
    QString Text() const;

private:
    void Update();
    QStatusBar* Bar();

    QMainWindow* Window;
    QLabel* Label = nullptr;
    TTurn Turn;
    THintReason Hint;
    TRefusal Refused = TRefusal::None;
    int RefusedDigit = 0;
    QString RefusedOwner;
    QString Link;
};
