// The result of a game as the window tells it, in the interface's language: in Hungarian
// "Anna nyert, 25 : 11" or "Döntetlen", as the board's ResultText has it.
#pragma once

#include "Settings.h"
#include "Table.h"

#include <QString>

// The winner called by his name.
QString ResultWords(const TGameResult& result, const TPlayerNames& names);
