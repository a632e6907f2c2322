// The result of a game as the window tells it, in the interface's language: in Hungarian
// "Anna nyert, 25 : 11" or "Döntetlen", as the board's ResultText has it; and the "Eredmény"
// box's line under it of the balls left in the pits, which count for nobody.
#pragma once

#include "Settings.h"
#include "Table.h"

#include <QString>

// The winner called by his name.
QString ResultWords(const TGameResult& result, const TPlayerNames& names);
// "A gödrökben maradt: 3 golyó"; empty when no ball was left there.
QString LeftInPitsWords(const TGameResult& result);
