// The program's icon on its windows.
//
// It is the desktop theme's icon of the program, or where the desktop does not know it (the
// build, a tree unpacked elsewhere) the icon files found beside the program. On X11 a window's
// icon goes to the X server whole, every size it offers decoded at once, and again for every
// dialog: the window's icon offers only the sizes a desktop shows a window's icon at (its title
// bar, task bar and window switcher), not the large ones that launchers read from the files
// themselves. Nothing is decoded before it is asked for.
#pragma once

#include <QIcon>
#include <QString>

// The largest size a window's icon is shown at, in pixels of a screen of scale 1 (a large
// window switcher's); on a denser screen Qt asks for as many more device pixels.
constexpr int LargestWindowIcon = 128;

// The icon of the program whose application id is appId, with the sizes above.
QIcon WindowIcon(const QString& appId);

// The same sizes of any icon, its pictures read from it only when asked for.
QIcon WithWindowIconSizes(const QIcon& icon);
