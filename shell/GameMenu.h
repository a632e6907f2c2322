// The "Játszma" menu, third in the menu bar after the two commands "Új játék" and
// "Beállítások": taking a move back and forward again, saving the game and opening one, with
// the file dialogs they ask through.
#pragma once

#include <QString>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

struct TGameMenu {
    QMenu* Menu = nullptr;
    QAction* UndoMenuItem = nullptr;  // "Visszavonás", Ctrl+Z
    QAction* RedoMenuItem = nullptr;  // "Újra", Ctrl+Shift+Z and Ctrl+Y, both shown
    QAction* SaveMenuItem = nullptr;  // "Mentés…", Ctrl+S
    QAction* OpenMenuItem = nullptr;  // "Megnyitás…", Ctrl+O
};

// Adds the menu at the end of the menu bar.
TGameMenu AddGameMenu(QMenuBar* bar);

// The extension of a game file, without its dot.
inline const char* const GameFileSuffix = "mirvel";

// Asks where to save the game, suggesting the file; empty when the player cancels. A name
// typed without an extension gets ".mirvel"; an existing file is replaced only when the
// player confirms it.
QString AskFileToSave(QWidget* parent, const QString& suggested);
// Asks which game to open, starting in the folder of the file; empty when the player cancels.
QString AskFileToOpen(QWidget* parent, const QString& near);
