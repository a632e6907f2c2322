// The hint's line of why ("Tipp"), in the interface's language: the pit, what the move does,
// and what the master expects it to gain, as the status line shows it and, without the status
// line, the hinted pit's tooltip:
//
//     3. gödör – az utolsó golyó a tárba esik: újra lépsz; várhatóan +2 golyó
//     5. gödör – ezzel vége a játszmának; tökéletes játékkal +1 golyó
//     2. gödör – várhatóan −1 golyó
//
// "Tökéletes játékkal" where the value is exact (every line to the end of the game or into the
// endgame table), "várhatóan" where it is the search's estimate. A screen reader hears it in the
// pit's description.
#pragma once

#include "HintReason.h"

#include <QString>

// A gain in whole balls, its sign written: "+2 golyó", "−1 golyó", "0 golyó" ("+2 balls",
// "−1 ball").
QString GainWords(int balls);
// The line of why; empty when there is no hint.
QString HintWords(const THintReason& reason);
// The same after the word "Tipp", as a tooltip or a description says it.
QString HintLineWords(const THintReason& reason);
