#pragma once

#include <QString>

// Whether a file the generator has just made is what data/ keeps, for the game:
// pictures by their decoded pixels, within what another JPEG or PNG library may
// change; any other file byte for byte. Says on standard error how they differ.
bool sameData(const QString &made, const QString &kept);
