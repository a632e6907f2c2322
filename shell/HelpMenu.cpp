/*
 * Adds the help entries to a menu bar, leaving it to the caller to connect them, and brings up the
 * rules window.
 */
#include "HelpMenu.h"

#include "Rules.h"

#include <QMenu>
#include <QMenuBar>

THelpMenu AddHelpMenu(QMenuBar* bar)
{
    THelpMenu menu;
    menu.Menu = bar->addMenu(QStringLiteral("&Súgó"));
    menu.Menu->setObjectName(QStringLiteral("HelpMenu"));
    menu.RulesMenuItem = menu.Menu->addAction(QStringLiteral("&Szabályok"));
    menu.RulesMenuItem->setObjectName(QStringLiteral("RulesMenuItem"));
    menu.RulesMenuItem->setShortcut(QKeySequence(Qt::Key_F1));
    menu.AboutMenuItem = menu.Menu->addAction(QStringLiteral("&Névjegy"));
    menu.AboutMenuItem->setObjectName(QStringLiteral("AboutMenuItem"));
    return menu;
}

TRulesForm* ShowRules(QWidget* owner, const std::function<QImage()>& sketch)
{
    // A rules window found among the owner's descendants is used again; sketch is called only when
    // there is none.
    auto* rules = owner->findChild<TRulesForm*>();
    if (!rules)
        rules = new TRulesForm(owner, sketch());
    // show() changes nothing for a window already visible, so the next two calls bring it forward.
    rules->show();
    rules->raise();
    rules->activateWindow();
    return rules;
}
