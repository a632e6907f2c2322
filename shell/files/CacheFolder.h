// What the game keeps in the user's cache folder: things it can make again, kept so that it
// need not.
#pragma once

#include <QString>

// The file of the master's endgame table (EndgameLoader.h): endgame.table in the cache folder
// of the organisation and the application (XDG_CACHE_HOME, or ~/.cache; in Qt's test mode
// ~/.qttest/cache). MIRVEL_ENDGAME_TABLE, when set, names another file, or "none" for no table
// at all: the tests that run the program set it, so that none of them builds the table.
QString EndgameTableFile();
