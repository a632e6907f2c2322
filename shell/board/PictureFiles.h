// The pictures the board is drawn from, read from their files: the board picture "mirvel.jpg"
// (with "mirvel@2x.jpg" and "mirvel@3x.jpg" beside it when they are there) and the four ball
// pictures "blue.jpg", "yellow.jpg", "red.jpg" and "green.jpg", in that order. Each is looked
// for first in the current folder, then in the program's data folders (DataFiles.h).
#pragma once

#include "Drawing.h"

// Reads the board and the balls now; the larger boards are read by the pictures when a scale
// first needs them (at a scale of 1, never). Throws std::runtime_error, naming the file and the
// reason, when one of the five cannot be loaded; a larger board that cannot is said on standard
// error when it is first needed, and passed over.
TPictures LoadPictures();
