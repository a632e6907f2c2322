// The hint's line of why ("Tipp"), in the interface's language: the pit, what the move does,
// and what the master expects it to gain. The hinted pit's tooltip and a screen reader's
// description of it say it so:
//
//     Tipp: 3. gödör – az utolsó golyó a tárba esik: újra lépsz; várhatóan +2 golyó
//     Tipp: 5. gödör – ezzel vége a játszmának; tökéletes játékkal +1 golyó
//     Tipp: 2. gödör – várhatóan −1 golyó
//
// and the status line, when it is shown, after whose turn it is (StatusLine.h):
//
//     Anna lép – tipp: a 3. gödör (az utolsó golyó a tárba esik: újra lépsz; várhatóan +2 golyó)
//
// "Tökéletes játékkal" where the value is exact (every line to the end of the game or into the
// endgame table), "várhatóan" where it is the search's estimate.
#pragma once

#include "HintReason.h"

#include <QString>

// A gain in whole balls, its sign written: "+2 golyó", "−1 golyó", "0 golyó" ("+2 balls",
// "−1 ball").
QString GainWords(int balls);
// Why, without the pit: "az utolsó golyó a tárba esik: újra lépsz; várhatóan +2 golyó". Empty
// when there is no hint.
QString HintWhyWords(const THintReason& reason);
// The line of the tooltip: "Tipp: 3. gödör – …". Empty when there is no hint.
QString HintLineWords(const THintReason& reason);
