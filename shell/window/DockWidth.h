// A panel beside the main window's board keeps the width the player gives it: the board takes
// the rest of the window. The main window's own layout gives every pixel the window gains to
// its central widget, so that a panel squeezed by a narrow window stayed narrow when the window
// grew again; here the panel gets its width back after every resize of the window, as far as
// the board's smallest size lets it. The width is the player's when he has dragged the line
// between the board and the panel: the panel's width as he lets the line go.
#pragma once

#include <QObject>

class QDockWidget;
class QMainWindow;
class QPoint;

class TDockWidth : public QObject {
public:
    // The panel of the window, to be kept at the width.
    TDockWidth(QMainWindow* window, QDockWidget* dock, int width);

    // The panel's width, in window pixels.
    int Width;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Gives the panel its width, where the window has room for it.
    void Restore();
    // The point of the window lies on the line between the board and the panel.
    bool OnTheLine(const QPoint& point) const;

    QMainWindow* Window;
    QDockWidget* Dock;
    bool Dragging = false;  // the line is held
};
