// The "Játszma" menu, third in the menu bar after the two commands "Új játék" and
// "Beállítások": taking a move back and forward again, saving the game and opening one, with
// the file dialogs they ask through, a hint of the best move, the demo, a game over the network,
// the statistics, and last, after a line, quitting. Entries added later go before that line.
#pragma once

#include "History.h"

#include <QString>

#include <optional>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

struct TGameMenu {
    QMenu* Menu = nullptr;
    QAction* UndoMenuItem = nullptr;  // "Visszavonás: lépés", "... új játék", "... megnyitás", Ctrl+Z
    QAction* RedoMenuItem = nullptr;  // "Újra: lépés" and so on, Ctrl+Shift+Z and Ctrl+Y, both shown
    QAction* SaveMenuItem = nullptr;  // "Mentés…", Ctrl+S
    QAction* OpenMenuItem = nullptr;  // "Megnyitás…", Ctrl+O
    QAction* HintMenuItem = nullptr;  // "Tipp", Ctrl+T
    QAction* DemoMenuItem = nullptr;  // "Bemutató", checked while the demo plays
    QAction* NetworkMenuItem = nullptr;  // "Hálózati játék…"
    QAction* StatisticsMenuItem = nullptr;  // "Statisztika…"
    // "Kilépés", Ctrl+Q from any of the game's windows that is not behind a dialog: closes the
    // main window, also in the middle of a move.
    QAction* QuitMenuItem = nullptr;
};

// Adds the menu at the end of the menu bar.
TGameMenu AddGameMenu(QMenuBar* bar);
// Gives the menu's entries their texts in the interface's language.
void NameGameMenu(const TGameMenu& menu);
// Names in the entries what undo would take back and redo bring again ("Visszavonás: új
// játék"); with nothing to take back or bring, the entry is the bare "Visszavonás", "Újra".
void ShowSteps(const TGameMenu& menu, std::optional<TStepKind> undo, std::optional<TStepKind> redo);

// The extension of a game file, without its dot.
inline const char* const GameFileSuffix = "mirvel";

// Asks where to save the game, suggesting the file; empty when the player cancels. A name
// typed without an extension gets ".mirvel"; an existing file is replaced only when the
// player confirms it.
QString AskFileToSave(QWidget* parent, const QString& suggested);
// Asks which game to open, starting in the folder of the file; empty when the player cancels.
QString AskFileToOpen(QWidget* parent, const QString& near);
