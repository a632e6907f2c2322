// The Hungarian text of a line of the list of moves, as the list shows it and the screen reader
// reads it:
//
//     3. Anna (számítógép): 4. gödör, 5 golyó, az utolsó a tárba – újra lép
//     4. Anna: 1. gödör, 2 golyó, az utolsó Béla 1. gödrébe
//     5. Béla: 6. gödör, 12 golyó, az utolsó az 5. gödrébe        (his own 5th pit)
//     12. Béla: 6. gödör, 1 golyó, az utolsó a tárba – Vége: Anna nyert, 25 : 11
//     Új játék / Megnyitott játszma / Ismeretlen lépések (a file of version 1 kept none)
//
// A move that ends the game tells the result after it ("Vége: döntetlen" for a draw).
// A pit is counted as the keys 1-6 play it, in its own row; a player without a name is called
// by his number, as the title calls him.
#pragma once

#include "MoveList.h"

#include <string>

// The player's name as the settings have it, or "1. játékos", "2. játékos" where it is blank.
std::string SpokenName(const TGameSettings& settings, int player);

// The line's text, in UTF-8.
std::string MoveLineText(const TMoveList& list, const TMoveLine& line);
