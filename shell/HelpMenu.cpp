#include "HelpMenu.h"

#include "About.h"
#include "Main.h"
#include "PaintBox.h"
#include "Rules.h"

#include <QMenu>
#include <QMenuBar>

namespace {

// Where the window's fields lie on the board picture: at their paint boxes' designed places,
// whatever the window's scale.
TBoardPlaces PlacesOf(const TMainForm& window)
{
    TBoardPlaces places;
    for (int pit = 0; pit < PitCount; ++pit)
        if (auto* box = dynamic_cast<const TPaintBoxWidget*>(window.Board.Pits[pit].PaintBox))
            places.Pits[pit] = box->Designed;
    for (int player = 0; player < PlayerCount; ++player)
        if (auto* box = dynamic_cast<const TPaintBoxWidget*>(window.Board.Stores[player].PaintBox))
            places.Stores[player] = box->Designed;
    return places;
}

} // namespace

void AddHelpMenu(TMainForm& window)
{
    QMenu* menu = window.Form.MainMenu1->addMenu(QStringLiteral("&Súgó"));
    menu->setObjectName(QStringLiteral("HelpMenu"));
    QAction* rules = menu->addAction(QStringLiteral("&Szabályok"));
    rules->setObjectName(QStringLiteral("RulesMenuItem"));
    rules->setShortcut(QKeySequence(Qt::Key_F1));
    QObject::connect(rules, &QAction::triggered, &window, [&window] { ShowRules(window); });
    QAction* about = menu->addAction(QStringLiteral("&Névjegy"));
    about->setObjectName(QStringLiteral("AboutMenuItem"));
    QObject::connect(about, &QAction::triggered, &window, [&window] { ShowAbout(&window); });
}

TRulesForm* ShowRules(TMainForm& window)
{
    auto* rules = window.findChild<TRulesForm*>();
    if (!rules)
        rules = new TRulesForm(&window, BoardSketch(window.Pictures.Board, PlacesOf(window)));
    rules->show();
    rules->raise();
    rules->activateWindow();
    return rules;
}
