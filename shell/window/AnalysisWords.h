// What the analysis says of a move in the list of moves ("Elemzés"), in the interface's
// language: its grade, and for a move that lost a ball or more the better move and what it
// gains over the one played, as the line's tooltip and the screen reader say it:
//
//     legjobb lépés
//     jó lépés                                 within a ball of the best
//     durva hiba – jobb: 3. gödör, +7 golyó    an inaccuracy, a mistake, a blunder
#pragma once

#include "MoveRating.h"

#include <QString>

QString RatingWords(const TMoveRating& rating);
