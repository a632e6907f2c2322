// What a screen reader is told of the board.
//
// Every pit and store has a name and a description that hold its owner's name, its number in
// his row (in sowing order) and its count: "Játékos 1, 3. gödör, 7 golyó". They are put on the
// field's paint box whenever the field's count changes, and Qt tells the screen reader of each
// change.
//
// The board takes the keyboard focus; its current item is the pit under the focus mark (see
// BoardKeys.h). The reader is told when that item changes, and asks the board for it.
#pragma once

#include "BoardBoxes.h"
#include "Settings.h"
#include "Table.h"

#include <QString>

class QWidget;
class TPaintBoxWidget;

struct TFieldTexts {
    QString Name;
    QString Description;
    bool operator==(const TFieldTexts&) const = default;
};

// What the name of the pit that the hint names ends with: "Játékos 1, 3. gödör, 7 golyó, tipp".
QString HintedSuffix();

// The player's name as the window says it: the name as the game shows it (ShownName), or
// "1. játékos" / "2. játékos" when it is blank.
QString SpokenPlayerName(const std::string& name, int player);
// The texts of a pit holding the given number of balls, and of a player's store, with the
// players' names.
TFieldTexts PitTexts(const TPlayerNames& names, int pit, int balls);
TFieldTexts StoreTexts(const TPlayerNames& names, int player, int balls);

// Puts on the field's box the texts of the field, when its count has changed since the texts
// were last made.
void DescribeField(const TMirvelTable& board, const TPlayerNames& names, int field, TPaintBoxWidget* box);
// The texts of every field of the board on its box, made afresh (the names may have changed).
void DescribeBoard(const TMirvelTable& board, const TPlayerNames& names, const TBoardBoxes& boxes);

// Makes the widget the board for screen readers: the fields' boxes on it are its items, and
// the item set with SetCurrentItem is its current one. Sets up the board's own texts.
void MakeAccessibleBoard(QWidget* board);
// The board's own texts, in the interface's language.
void NameBoard(QWidget* board);
// The board's current item, null for none. While the board has the keyboard focus, the reader
// is told that the new item has it.
void SetCurrentItem(QWidget* board, QWidget* item);
QWidget* CurrentItem(const QWidget* board);
// Tells the reader that the current item has the focus (when the board has it).
void AnnounceCurrentItem(QWidget* board);
