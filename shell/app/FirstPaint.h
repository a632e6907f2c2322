// What waits for the window's first paint: work that the first sight of the board need not
// wait for (the window's icon, the sound), done once the board is on the screen.
#pragma once

#include <QWidget>

#include <functional>

// Calls then once, after the window's first paint event and the copy of the painted window
// to the screen that follows it within the same turn of the event loop. Nothing is called
// when the window goes before it has been painted.
void AfterFirstPaint(QWidget& window, std::function<void()> then);
