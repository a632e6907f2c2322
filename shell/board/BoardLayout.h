// The board in a window of any size: scaled uniformly to the largest size that fits the client
// area, keeping its proportions, and centred in it. The controls over the board (paint boxes,
// name labels) keep their places on it: each is moved and sized with the board, and a label's
// font grows with it. The game itself stays in the designed units of the form layout (a client
// area of 913 x 313); only the window scales.
#pragma once

#include <QPointF>
#include <QRect>
#include <QSize>

class QWidget;

// The size of the client area that the board and its controls are designed for.
constexpr int DesignedClientWidth = 913;
constexpr int DesignedClientHeight = 313;

struct TBoardLayout {
    double Scale = 1;  // window pixels per designed pixel
    QPointF Origin;    // the board's top left corner in the client area

    // The largest board that fits a client area of that size, centred in it.
    static TBoardLayout Fit(QSize client);
    // Where a rectangle of the designed board lies in the client area.
    QRect Place(const QRect& designed) const;
};

// Keeps the designed places of the client area's controls (their geometry as the form layout
// made it; a paint box also holds its own in Designed) and the designed sizes of their fonts;
// call it once, after the layout has been set up. The client area is not made smaller than half its designed size.
void MakeBoardScalable(QWidget* clientArea);
// A control's place on the designed board; its geometry when it has none kept.
QRect DesignedPlace(const QWidget* control);
// The two controls take each other's places on the designed board (a paint box its Designed
// too), from the next LayOutBoard on.
void SwapDesignedPlaces(QWidget* one, QWidget* other);
// Moves and sizes the controls of the client area to their places on the board laid out so.
void LayOutBoard(QWidget* clientArea, const TBoardLayout& layout);
