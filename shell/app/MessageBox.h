// A message box of the program, its text plain (PlainText.h): over the middle of its owner
// while the owner is shown, as Qt places a dialog, and in the middle of the screen when there
// is no window to show it over (an error at start-up, before the main window is there). Without
// a window manager's frame yet, Qt guesses one when it centres a box on the screen; this box is
// centred by its own size.
#pragma once

#include <QMessageBox>

class TMessageBox : public QMessageBox {
public:
    // The owner may be null, or not shown yet: the box then belongs to no window.
    TMessageBox(Icon icon, const QString& title, const QString& text, StandardButtons buttons, QWidget* owner = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
};
