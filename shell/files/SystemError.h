// The system's error numbers (errno) as a player reads them in a message box: the common ones
// in the interface's language, any other in the system's own words. Standard error keeps the system's words
// (qt_error_string), which is what a search or a bug report needs.
#pragma once

#include <QString>

// Errors of the program's own, beside the system's numbers: a file by that name exists, and
// it is not a regular file (a named pipe, a device); a file is too large to be written over
// where it lies (InPlaceJournal.h), and its folder takes no new file.
constexpr int NotARegularFile = -1;
constexpr int TooLargeToWriteInPlace = -2;

// "Nincs elég szabad hely az eszközön" for ENOSPC and so on; no full stop at the end.
QString SystemErrorText(int error);
