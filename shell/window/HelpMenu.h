// The "Súgó" menu, last in the menu bar: "Szabályok" (F1), the rules beside the board, and
// "Névjegy", the about box. Both can be opened at any time, also during a move.
#pragma once

#include <QImage>

#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;
class TRulesForm;

struct THelpMenu {
    QMenu* Menu = nullptr;
    QAction* RulesMenuItem = nullptr;  // "Szabályok", F1
    QAction* AboutMenuItem = nullptr;  // "Névjegy"
};

// Adds the menu at the end of the menu bar.
THelpMenu AddHelpMenu(QMenuBar* bar);
// Gives the menu's entries their texts in the interface's language.
void NameHelpMenu(const THelpMenu& menu);
// Shows the owner's rules window in front; made at its first use, with the picture of the
// board that sketch draws.
TRulesForm* ShowRules(QWidget* owner, const std::function<QImage()>& sketch);
