// Placing a window of the program centred over the main window, where the player looks, kept
// on the screen.
#pragma once

class QWidget;

// Moves window so that its middle lies over the middle of owner, as far as the screen allows.
void CentreOver(QWidget* window, const QWidget* owner);
// Shows window centred over owner: now when owner is shown, otherwise as soon as it is, when
// the desktop has given it its place.
void ShowCentredOver(QWidget* window, QWidget* owner);
