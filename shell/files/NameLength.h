// How long a player's name may be: in the options dialog, in the settings file and in a saved
// game alike, so that every name the program writes opens again, and a file the program
// writes keeps within what its reader takes (GameFile.h works that out).
#pragma once

// In the characters of the name's text as Qt counts them (UTF-16 code units), which is what the
// options dialog's field limits. A name from a file beyond it is not taken: the settings file's
// counts as missing (the default name), a saved game with one is not opened.
constexpr int MaxNameLength = 1000;
