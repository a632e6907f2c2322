// "Szabályok": the rules of the game in a short window beside the board, with a small picture
// of the board showing the pits' numbers, the stores and the direction of sowing. It does not
// stop the game: it can stay open while one plays. It fits the screen at any scale: where the
// screen is too small for it, it scrolls.
#pragma once

#include "Geometry.h"

#include <QDialog>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>
#include <functional>

class QLabel;
class QPushButton;
class QScrollArea;

// The rules as the window shows them (rich text): the sowing direction, whose store is where,
// the last ball into one's store giving another turn, no captures, the end of the game, and
// that only the stores count; then the keys.
QString RulesText();

// Where the fields lie on the board picture, in its pixels.
struct TBoardPlaces {
    std::array<QRect, PitCount> Pits;
    std::array<QRect, StoreCount> Stores;
};

// The picture is the board at this part of its size.
constexpr double SketchScale = 0.5;

// The board picture, scaled down, with each pit's number in its owner's row (1 .. 6 in sowing
// order), each store's owner, and the round of sowing drawn over it.
QImage BoardSketch(const QImage& board, const TBoardPlaces& places);

class TRulesForm : public QDialog {
    Q_OBJECT

public:
    // sketch draws the picture of the board (BoardSketch), again whenever the language changes.
    TRulesForm(QWidget* owner, std::function<QImage()> sketch);

    std::function<QImage()> Sketch;

    QLabel* Picture;
    QLabel* Text;
    // The picture and the text, scrolled when the window is smaller than they are.
    QScrollArea* Scroll;

    // The largest size the window may open at beside the owner: the room of its screen, less
    // the frame the desktop gives its windows.
    static QSize Room(const QWidget* owner);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ShowTexts();

    QPushButton* CloseButton = nullptr;
    bool Sized = false;  // the window has had its first size
};
