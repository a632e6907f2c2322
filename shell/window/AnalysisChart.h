// The picture of the game, under the list of moves while "Elemzés" is on: the store difference
// the master expects the game to end with (MoveRating.h, ExpectedLead), from the first player's
// side, before the first move and after every move, one point each:
//
//     Anna várható előnye (golyó)            the first player's name as it stands
//      +4 ┤            ●
//         │  ●──●   ╱    ╲●──●               a point after each move; a move graded an
//       0 ┼──────●─┼───────────╲──           inaccuracy, a mistake or a blunder marks its
//         │        │            ●            point in its colour (GradeMark.h)
//      -4 ┤        │
//         0        10          lépés         the board's position: a line across, its point
//                                            ringed
//
// The lead axis is even about 0, in whole balls, as far as the largest lead needs (at least 2);
// the moves' axis is numbered by moves. A point not rated yet leaves a gap in the line. A click
// chooses the point nearest to it along the moves (PointChosen), as choosing its line does.
//
// Drawn with QPainter at the screen's device pixels: lines across and up lie on whole device
// pixels, so that they are sharp at every scale; the curve and the points are smoothed. The
// marked point and the line of the board's position are drawn in colours of their own, whole
// (MarkColour, MarkLineColour), where nothing else is: a test finds them on a screenshot.
//
// A screen reader hears the chart's name and, as its description, the lead at the board's
// position.
#pragma once

#include "MoveRating.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

struct TChartPoint {
    // The expected store difference at the end, from the first player's side, in balls; none
    // until the position is rated.
    std::optional<double> Lead;
    // The grade of the move that led to the point; none for the game's first position.
    std::optional<TMoveGrade> Grade;

    bool operator==(const TChartPoint&) const = default;
};

// The board's position on the chart: its point, and the line across the chart through it.
inline const QColor MarkColour(0, 84, 190);
inline const QColor MarkLineColour(120, 160, 225);

class TAnalysisChart : public QWidget {
    Q_OBJECT

public:
    // Its height in window pixels; it is as wide as the list above it.
    static constexpr int Height = 130;

    explicit TAnalysisChart(QWidget* parent = nullptr);

    // The points, in the order of the moves from the game's first position; the one of the
    // board's position (-1 for none); and the first player's name, as the axis says it.
    void Show(std::vector<TChartPoint> points, int marked, const QString& firstPlayer);
    const std::vector<TChartPoint>& Points() const { return Shown; }
    int Marked() const { return MarkedPoint; }

    // Where the point is drawn, in the chart's coordinates; a point not rated yet lies on the
    // line of 0.
    QPointF PointPlace(int index) const;
    // The point nearest the place along the moves; -1 when there is none or the place is
    // beside the drawing.
    int PointAt(QPointF place) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // A click on the point.
    void PointChosen(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The frame of the drawing: the rectangle the points lie in, and the lead at its top (the
    // bottom is its negative), with the step of its numbers.
    struct TFrame {
        QRectF Plot;
        int Range = 2;
        int LeadStep = 1;
        int MoveStep = 1;
    };
    TFrame Frame() const;
    // The texts of the axes and the screen reader's, in the interface's language.
    void Describe();

    std::vector<TChartPoint> Shown;
    int MarkedPoint = -1;
    QString FirstPlayer;
};
