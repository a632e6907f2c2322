// A line of the list of moves ("Lépések") in the interface's language, as the list shows it
// and the screen reader reads it:
//
//     3. Anna (számítógép): 4. gödör, 5 golyó, az utolsó a tárba – újra lép
//     4. Anna: 1. gödör, 2 golyó, az utolsó Béla 1. gödrébe
//
// Each line is one whole sentence of the translation, its names and numbers put in.
#pragma once

#include "MoveList.h"

#include <QString>

QString MoveLineWords(const TMoveList& list, const TMoveLine& line);
// A player's name as the line's settings have it, as the list says it (the default name in the
// language shown).
QString MoveLinePlayerName(const TMoveList& list, const TMoveLine& line, int player);
// What the screen reader hears of the line of the position on the board.
QString CurrentLineWords(const QString& line);
