/*
 * Builds the help menu and opens the rules window. The entries are created without texts and named
 * in a separate step, which can be run again on the same menu when the language changes.
 */
#include "HelpMenu.h"

#include "Rules.h"

#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>

THelpMenu AddHelpMenu(QMenuBar* bar)
{
    THelpMenu menu;
    menu.Menu = bar->addMenu(QString());
    menu.Menu->setObjectName(QStringLiteral("HelpMenu"));
    menu.RulesMenuItem = menu.Menu->addAction(QString());
    menu.RulesMenuItem->setObjectName(QStringLiteral("RulesMenuItem"));
    menu.RulesMenuItem->setShortcut(QKeySequence(Qt::Key_F1));
    menu.AboutMenuItem = menu.Menu->addAction(QString());
    menu.AboutMenuItem->setObjectName(QStringLiteral("AboutMenuItem"));
    NameHelpMenu(menu);
    return menu;
}

void NameHelpMenu(const THelpMenu& menu)
{
    menu.Menu->setTitle(QCoreApplication::translate("HelpMenu", "&Súgó"));
    menu.RulesMenuItem->setText(QCoreApplication::translate("HelpMenu", "&Szabályok"));
    menu.AboutMenuItem->setText(QCoreApplication::translate("HelpMenu", "&Névjegy"));
}

TRulesForm* ShowRules(QWidget* owner, const std::function<QImage()>& sketch)
{
    // The owner's child objects are the only record of the window: a later call finds it there,
    // and its sketch is then not used.
    auto* rules = owner->findChild<TRulesForm*>();
    if (!rules)
        rules = new TRulesForm(owner, sketch);
    // Showing a window that is already visible does not bring it forward, hence the two calls
    // after it.
    rules->show();
    rules->raise();
    rules->activateWindow();
    return rules;
}
