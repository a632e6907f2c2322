#pragma once

#include <QImage>

// The sizes of the icon, in pixels, as the desktops' icon themes want them.
inline constexpr int iconSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};

// The game's icon, size x size pixels: a rounded tile of the board's wood with
// one round bowl carved in it as the pits are, holding one ball of each colour.
// Outside the tile it is transparent.
QImage makeIcon(int size);
