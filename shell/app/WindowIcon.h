// The program's icon on its windows.
//
// It is the program's own icon files, found beside it as they lie in an icon theme (the
// build's icons/hicolor/<size>x<size>/apps/, or the installed share/icons); where there are
// none, the desktop theme's icon of that name. On X11 a window's icon goes to the X server
// whole, every size it offers decoded at once, and again for every dialog: the window's icon
// offers only the sizes a desktop shows a window's icon at (its title bar, task bar and window
// switcher), not the large ones that launchers read from the files themselves. A size is read
// when it is first asked for, not before.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

// The largest size a window's icon is shown at, in pixels of a screen of scale 1 (a large
// window switcher's); on a denser screen Qt asks for as many more device pixels.
constexpr int LargestWindowIcon = 128;

// Where an icon's pictures come from: the sizes it has (square, in pixels), and how to read
// the picture of one of them.
struct TIconSource {
    std::vector<int> Sizes;
    std::function<QPixmap(int size)> Read;
};

// The icon files of the application id in the first of the folders that has any, each a theme
// folder (hicolor/<size>x<size>/apps/<appId>.png beneath it); no sizes when none has them.
TIconSource IconFiles(const QString& appId, const QStringList& folders);

// An icon of the source's sizes up to LargestWindowIcon, each read at its first use; asked for
// another size, it scales the nearest larger one it has (or its largest). A null icon when the
// source has none of those sizes.
QIcon WindowIconOf(TIconSource source);

// The program's window icon, from its files or else from the desktop's theme.
QIcon WindowIcon(const QString& appId);

// Makes that icon the icon of the program's windows as soon as the window has been painted for
// the first time: the X server is handed every size of it decoded, which the first sight of
// the board need not wait for.
void SetWindowIconAfterFirstPaint(QWidget& window, const QString& appId);
