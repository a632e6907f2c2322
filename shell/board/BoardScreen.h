// The board on the screen: the window's client area with its fourteen paint boxes, painted from
// the pictures as the game's board holds its fields now, at the layout of the window's size;
// its pits enabled as the rules let them be played, and the pointing hand over those a click
// would play.
//
// Qt paints only inside paint events: a field drawn again asks its box for one (PaintBoxRedraw),
// and the paint event of each box draws its own field as the board holds it now. The client
// area's own paint event draws the board picture around and between the boxes.
#pragma once

#include "BoardBoxes.h"
#include "BoardLayout.h"
#include "Drawing.h"
#include "Table.h"

#include <QObject>
#include <QRegion>

#include <vector>

class QPainter;
class QWidget;
class TGame;
class TPaintBoxWidget;

class TBoardScreen : public QObject {
    Q_OBJECT

public:
    // Takes the client area, made scalable (BoardLayout.h), with its paint boxes, to show the
    // game's board on. No picture is loaded yet: until they are, the boxes paint empty pieces.
    TBoardScreen(QWidget* clientArea, const TGame& game);

    // The board picture and the four ball pictures.
    TPictures Pictures;
    // Where the board lies in the client area, at what scale.
    TBoardLayout Layout;
    // The paint boxes by field.
    TBoardBoxes Boxes;

    // The paint boxes and labels with their tags, in the window's order, for BindControls.
    std::vector<TTaggedControl> TaggedControls() const;
    // Enables exactly the pits the player to move may play (TMirvelTable::IsPlayable): only
    // they take clicks. The stores are left as they are. Done whenever the game tells of a
    // count or of the player to move, before anyone else hears of it.
    void EnablePits();
    // The pointing hand over every pit that a click would play now, the arrow over the others.
    void ShowPlayablePits();
    // The board as player 1 sees it across the table, or as player 0 does (the designed one):
    // turned, player 1's row lies at the bottom, pits 6 .. 11 from left to right, player 0's
    // at the top, and the two stores and the two names change sides. The fields keep their
    // numbers; only their places change.
    void Turn(bool turned);
    bool Turned() const { return IsTurned; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PaintBoxPaint(TPaintBoxWidget* sender, QPainter& painter);
    void PaintBoxRedraw(TPaintBoxWidget* sender);
    void FormPaint(const QRegion& region);
    void FormResize();

    QWidget* ClientArea;
    const TGame& Game;
    std::vector<TBallSpot> Spots;  // room for the spots of a field, kept between uses
    bool IsTurned = false;
};
