// The window's commands on the keyboard, wherever its focus is:
//
//   Ctrl+N, F2   "Új játék"; ignored while a flow runs, as the menu command is
//   F10, Alt     the menu bar from the keyboard: Left and Right go along it, Enter or Down
//                opens a menu or runs a command, a letter picks the entry that has it, Esc
//                gives the keyboard back to the board
//
// Esc (the rest of a move at once) is the window's own; Ctrl+Q (quitting, as closing the window
// does, also in the middle of a move) is its entry's in "Játszma", F1 (the rules) its entry's in
// "Súgó".
#pragma once

class QAction;
class QMenuBar;
class QWidget;

// Gives the window its keys: newGame is the "Új játék" entry of its menu bar, board the widget
// that takes the keyboard back from the bar.
void AddWindowKeys(QWidget* window, QMenuBar* bar, QAction* newGame, QWidget* board);

// What a tap of Alt does, for the menu bar of the window: the bar is worked from the keyboard,
// or, when it already is, gives the keyboard back to where it was.
void ToggleMenuBarKeyboard(QWidget* window);
