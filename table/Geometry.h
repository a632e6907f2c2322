// The board's geometry: how many pits and stores it has, who owns which, how they are numbered
// and in which order the balls are sown. Every count and numbering of fields in the program
// derives from here.
//
//   pits 0 .. 5    player 0, bottom row, left to right
//   pits 6 .. 11   player 1, top row, right to left
//   field 12       store 0, player 0's, at the right edge (between pit 5 and pit 6)
//   field 13       store 1, player 1's, at the left edge (between pit 11 and pit 0)
//
// Sowing runs 0, 1, ..., 11, 0: along a player's row, then along the other's, passing the
// stores by.
#pragma once

constexpr int PlayerCount = 2;
constexpr int PitsPerRow = 6;
constexpr int PitCount = PlayerCount * PitsPerRow;  // 12
constexpr int StoreCount = PlayerCount;              // one for each player
// The fields are numbered pits first, then the stores: 0 .. PitCount - 1, then PitCount + player.
constexpr int FieldCount = PitCount + StoreCount;    // 14

// A player's row holds the pits FirstPit(player) .. LastPit(player), in sowing order.
constexpr int FirstPit(int player) { return player * PitsPerRow; }
constexpr int LastPit(int player) { return FirstPit(player) + PitsPerRow - 1; }
// The player whose row holds the pit.
constexpr int OwnerOf(int pit) { return pit / PitsPerRow; }
// The pit's number in its owner's row, 1 .. PitsPerRow in sowing order: the digit key that
// plays it.
constexpr int DigitOf(int pit) { return pit - FirstPit(OwnerOf(pit)) + 1; }
// The pit that the digit (1 .. PitsPerRow) plays for the player.
constexpr int PitOfDigit(int player, int digit) { return FirstPit(player) + digit - 1; }

// The pit after this one in sowing order: the next one, and the first after the last.
constexpr int PitAfter(int pit) { return pit == PitCount - 1 ? 0 : pit + 1; }

// The fields: a pit's number is its field's; the stores follow the pits.
constexpr bool IsPit(int field) { return field >= 0 && field < PitCount; }
constexpr int StoreField(int player) { return PitCount + player; }
// The player who owns the field, pit or store.
constexpr int OwnerOfField(int field) { return IsPit(field) ? OwnerOf(field) : field - PitCount; }

// A player's store lies after his row, so the first pit after his store is the one after his
// last pit: the pit whose last ball of a move goes into his store instead.
constexpr int PitAfterStore(int player) { return PitAfter(LastPit(player)); }
