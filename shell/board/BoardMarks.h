// What the window marks on the board beyond the fields themselves: each field's ball count,
// always as the tooltip of its box ("7 golyó") and, when the player asks for it ("Számok
// mutatása"), drawn small beside the field; the last move, when the player asks for it
// ("Utolsó lépés jelölése", LastMoveMark.h); the pit of a hint ("Tipp", HintMark.h), its line of
// why in the pit's tooltip (HintWords.h); a soft
// ring round the pit the computer is about to play, for the length of its pause, over the rest;
// and, under them all, the keyboard's frame round the pit Enter would play (FocusMark.h, put
// there by the board's keys).
//
// The counts and the ring are drawn on a see-through layer over the whole client area, which
// takes no mouse events (clicks, tooltips and the pointer belong to the boxes under it) and is
// hidden while there is nothing to draw: then the board looks exactly as the fields draw it.
// Qt shows the tooltip of an enabled box itself; that of a disabled box, which Qt gives no
// mouse events, is shown from the client area's hover events.
#pragma once

#include "BoardBoxes.h"
#include "HintReason.h"
#include "Hollows.h"
#include "Table.h"

#include <QString>
#include <QTimer>
#include <QRegion>
#include <QWidget>

#include <array>
#include <vector>

// The tooltip of a field holding that many balls: "7 golyó" (a Hungarian noun after a number
// stays singular: "1 golyó", "0 golyó"; the English has "1 ball", "7 balls").
QString BallCountText(int count);

class TBoardMarks : public QWidget {
    Q_OBJECT

public:
    // A layer over the client area, following its size, showing the board's fields on their
    // boxes.
    TBoardMarks(QWidget* clientArea, const TBoardBoxes& boxes, const TMirvelTable& board);

    // Draws the count beside each field, or none.
    void ShowCounts(bool shown);
    bool CountsShown() const { return Counts; }
    // Rings the pit (0 .. 11); -1 takes the ring away.
    void MarkPit(int pit);
    int MarkedPit() const { return Marked; }
    // Marks the pits of the last move, in the order they were played; none when empty.
    void MarkLastMove(const std::vector<int>& pits);
    const std::vector<int>& LastMovePits() const { return LastMove; }
    // Marks the pit (0 .. 11) that the hint names, and says why in its tooltip (HintWords.h);
    // -1 takes the mark away.
    void MarkHint(int pit, const THintReason& reason = {});
    int HintedPit() const { return Hinted; }
    // The hint's line of why in the hinted pit's tooltip (as it is unless the status line says
    // it), or not.
    void ShowHintInTooltip(bool shown);
    // Frames the pit (0 .. 11) for the keyboard; -1 takes the frame away.
    void MarkFocus(int pit);
    int FocusedPit() const { return Focused; }
    // The field's count has changed: its tooltip, and its count where it is drawn, follow it.
    void FieldChanged(int field);

    // Where a field's count is drawn, in the layer's coordinates: a band as wide as the field,
    // just above a field of the top row (and store 1, at the top row's end), just below one of
    // the bottom row (and store 0). Empty when the field has no box.
    QRect CountPlace(int field) const;
    // Where the ring round a pit is drawn: the pit's box, a little inside its edges.
    QRect RingPlace(int pit) const;
    // Where the field's hollow lies on the board picture under the layer (Hollows.h), in the
    // layer's coordinates.
    THollow HollowPlace(int field) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The field's box, in the layer's coordinates, and how many of its pixels one pixel of
    // the field takes (1 at the window's designed size).
    QRect BoxPlace(int field) const;
    double Scale(int field) const;
    // The box of a field under the point of the screen, or null.
    QWidget* BoxAt(QPoint global) const;
    void DrawCount(QPainter& painter, int field) const;
    void DrawRing(QPainter& painter) const;
    // The part of the layer the marks of these pits lie on.
    QRegion PitsPlace(const std::vector<int>& pits) const;
    // Shown while there is something to draw, drawn again.
    void Refresh();
    bool HasMarks() const;
    // The part of the layer the hint's mark of the pit lies on (-1: none).
    QRect HintPlace(int pit) const;
    // The part of the layer the keyboard's frame round the pit lies on (-1: none).
    QRect FocusPlace(int pit) const;
    // The pointer is at that point of the screen: the tooltip of a disabled box under it.
    void Hovered(QPoint global);
    void ShowTip();

    const TBoardBoxes& Boxes;
    const TMirvelTable& Board;
    bool Counts = false;
    int Marked = -1;
    std::vector<int> LastMove;
    int Hinted = -1;
    THintReason HintWhy;        // of the hinted pit
    bool HintInTooltip = true;
    int Focused = -1;
    QWidget* TipBox = nullptr;         // the disabled box under the pointer, or null
    QTimer TipTimer;                   // until its tooltip shows
    bool TipShown = false;             // its tooltip is up
};
