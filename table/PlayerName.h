// The one rule for a player's name as the game shows it: without the white space around it,
// and blank when nothing else is left, where the window calls the player by his number in its
// own words ("1. játékos", "Player 1"). White space is what Unicode counts as such and
// QString::trimmed takes away: tab, line feed, vertical tab, form feed, carriage return,
// space, next line (U+0085), and the space, line and paragraph separators (U+00A0, U+1680,
// U+2000 to U+200A, U+2028, U+2029, U+202F, U+205F, U+3000).
#pragma once

#include <string>
#include <string_view>

// The name, in UTF-8, without the white space around it; empty when it is blank. Bytes that
// are not UTF-8 are kept as they are.
std::string_view ShownName(std::string_view name);
