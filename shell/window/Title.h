// The main window's title: the program's name, then whose turn it is or how the game ended.
//
//     Mirvel – Anna lép                     Anna is to move
//     Mirvel – Anna újra lép                Anna's last ball went into her store: again
//     Mirvel – Gép (számítógép) lép         the computer's name is followed by what it is
//     Mirvel – Béla lép (hálózat)           and so is the other side of a network game
//     Mirvel – Anna nyert, 25 : 11          after the result box, until another position
//     Mirvel – Bemutató: Anna lép           the demo plays, Anna's side now
//     Mirvel                                nobody is to move, and no result is told yet
#pragma once

#include <QString>

// The title's first part, and all of it while nobody is to move.
inline const QString ProgramTitle = QStringLiteral("Mirvel");

// Who plays a side: a player at this board, the computer, or the other side of a network game.
enum class TPlayerKind { Human, Computer, Network };

// The title while the named player is to move; again: he plays again after his last ball went
// into his store.
QString TurnTitle(const QString& name, TPlayerKind kind, bool again);
// The title after the game, with its result text.
QString ResultTitle(const QString& result);
// The title while the demo plays, the named player's side to move.
QString DemoTitle(const QString& name);
