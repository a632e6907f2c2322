// The focus mark: the frame round the pit that Enter or Space would play.
#pragma once

#include "Hollows.h"

#include <QColor>
#include <QRectF>

class QPainter;

// The frame's lines, in pixels of the designed board (a larger board scales them): a light one
// a little beyond the pit's hollow with a dark one round it, so that it shows on the light and
// the dark grain of the wood alike. It lies wholly on the wood round the hollow, where no ball
// ever lies (Hollows.h), and follows the hollow's rounded rim.
constexpr double FocusMarkGap = 2;  // from the hollow's rim to the light line's inner edge
constexpr double FocusMarkLightWidth = 2;
constexpr double FocusMarkDarkWidth = 3;
inline const QColor FocusMarkDark(40, 24, 8);
inline const QColor FocusMarkLight(255, 250, 235);

// Draws the mark round the hollow, both in the painter's coordinates; scale is how many of
// its pixels one pixel of the designed board takes.
void DrawFocusMark(QPainter& painter, const THollow& hollow, double scale);
// Where the mark may draw.
QRectF FocusMarkPlace(const THollow& hollow, double scale);
