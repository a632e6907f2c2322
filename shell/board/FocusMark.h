// The focus mark: the frame around the pit that Enter or Space would play.
#pragma once

#include <QColor>
#include <QRect>

class QPainter;

// The frame's lines, in pixels of the box: a dark one with a light one inside it, so that it
// shows on the light wood and on the dark hollow of a pit alike.
constexpr int FocusMarkInset = 2;       // from the box's edge to the dark line's outer edge
constexpr int FocusMarkDarkWidth = 3;
constexpr int FocusMarkLightWidth = 2;
constexpr int FocusMarkCornerRadius = 10;
inline const QColor FocusMarkDark(40, 24, 8);
inline const QColor FocusMarkLight(255, 250, 235);

// Draws the mark over everything else on the paint box whose rectangle is given, in the box's
// own pixels, whatever the painter's transform was.
void DrawFocusMark(QPainter& painter, const QRect& box);
