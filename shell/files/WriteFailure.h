// What a write of a file could not do, and why: the checked writer's answer (CheckedWrite.h).
#pragma once

#include <QString>

struct TWriteFailure {
    QString File;   // the file, or the folder it was to go into when that is what refused
    int Error = 0;  // the system's error number (errno), or one of the program's own (SystemError.h)
};
