// The font of the program's windows.
#pragma once

#include <QFont>

// Tahoma where it is installed (as it was at the first call), otherwise the desktop's sans
// serif, pixelSize pixels high.
QFont ProgramFont(int pixelSize);
