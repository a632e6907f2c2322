// The computer's strengths as a player reads them: the degrees the options dialog offers by
// their names, weakest first ("Kezdő", "Könnyű", "Közepes", "Nehéz", "Erős"), a degree a
// hand-edited settings file gives beyond them by its number, and the master ("Mester").
#pragma once

#include <QString>

QString DegreeName(int degree);
QString MasterName();
