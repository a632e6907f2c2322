// The window's commands on the keyboard, wherever its focus is:
//
//   Ctrl+N, F2   "Új játék"; ignored while a flow runs, as the menu command is
//   Ctrl+Q       quits, as closing the window does, also in the middle of a move
//   F10, Alt     the menu bar from the keyboard: Left and Right go along it, Enter or Down
//                opens a menu or runs a command, a letter picks the entry that has it, Esc
//                gives the keyboard back to the board
//
// Esc (the rest of a move at once) is the window's own; F1 (the rules) is its entry's in the
// "Súgó" menu.
#pragma once

class QAction;
class QMenuBar;
class QWidget;

// Gives the window its keys: newGame is the "Új játék" entry of its menu bar, board the widget
// that takes the keyboard back from the bar.
void AddWindowKeys(QWidget* window, QMenuBar* bar, QAction* newGame, QWidget* board);
// The texts of those commands in the interface's language.
void NameWindowKeys(QWidget* window);

// What a tap of Alt does, for the menu bar of the window: the bar is worked from the keyboard,
// or, when it already is, gives the keyboard back to where it was.
void ToggleMenuBarKeyboard(QWidget* window);
