// The control a field is drawn on and clicked through.
#pragma once

#include "Drawing.h"
#include "HintReason.h"
#include "Table.h"

#include <QWidget>

class QPainter;

class TPaintBoxWidget : public QWidget, public TPaintBox {
    Q_OBJECT

public:
    explicit TPaintBoxWidget(QWidget* parent = nullptr);

    // Qt paints only inside paint events: the window asks for one when the box would show
    // something else than it shows now.
    void Redraw() override { emit RedrawAsked(this); }

    // The box's place on the designed board, kept when the board is made scalable: its field
    // is drawn for that place at any scale of the window.
    QRect Designed;

    // What the box showed at its last paint (Painted is false until the first one): the spots
    // of its field's balls. Drawn over the same piece of the board each time.
    std::vector<TBallSpot> Shown;
    bool Painted = false;
    // The count its accessible texts last told; -1 before they were first made.
    int DescribedCount = -1;
    // The hint names this pit: its accessible name says so, and its description why.
    bool Hinted = false;
    THintReason HintReason;

signals:
    void RedrawAsked(TPaintBoxWidget* sender);
    // A click with the left button, pressed and released over the box. Only an enabled
    // box is clicked.
    void Clicked(TPaintBoxWidget* sender);
    // The box is being painted: whoever draws it paints everything, there is no background.
    void Painting(TPaintBoxWidget* sender, QPainter& painter);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
