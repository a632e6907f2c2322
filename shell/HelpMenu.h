// The "Súgó" menu, last in the menu bar: "Szabályok" (F1), the rules beside the board, and
// "Névjegy", the about box. Both can be opened at any time, also during a move.
#pragma once

class TMainForm;
class TRulesForm;

// Adds the menu at the end of the window's menu bar.
void AddHelpMenu(TMainForm& window);
// Shows the window's rules window, made at its first use, in front.
TRulesForm* ShowRules(TMainForm& window);
