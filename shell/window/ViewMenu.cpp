#include "ViewMenu.h"

#include "Table.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include <iterator>

namespace {

QAction* AddSwitch(QMenu* menu, const TFlagSetting& setting, bool& value, TViewMenu* owner)
{
    QAction* item = menu->addAction(QString());
    item->setCheckable(true);
    QObject::connect(item, &QAction::triggered, owner, [&setting, &value, owner](bool checked) {
        value = checked;
        SaveFlagSetting(setting, checked);
        emit owner->Changed();
    });
    return item;
}

} // namespace

TViewMenu::TViewMenu(QMenuBar* bar)
    : QObject(bar), Menu(bar->addMenu(QString()))
{
    ShowCountsItem = AddSwitch(Menu, ShowBallCountsSetting, ShowBallCounts, this);
    FastBallsItem = AddSwitch(Menu, FastBallsSetting, FastBalls, this);
    SoundItem = AddSwitch(Menu, SoundOnSetting, SoundOn, this);
    MarkLastMoveItem = AddSwitch(Menu, MarkLastMoveSetting, MarkLastMove, this);
    MoveListItem = AddSwitch(Menu, ShowMoveListSetting, ShowMoveList, this);
    MoveListItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    Menu->addSeparator();
    LanguageMenu = Menu->addMenu(QString());
    LanguageMenu->setObjectName(QStringLiteral("LanguageMenu"));
    auto* group = new QActionGroup(this);
    for (int choice = 0; choice < int(std::size(LanguageItems)); ++choice) {
        QAction* item = LanguageMenu->addAction(QString());
        item->setCheckable(true);
        group->addAction(item);
        connect(item, &QAction::triggered, this, [this, choice] {
            if (choice == LanguageChoice)
                return;
            LanguageChoice = choice;
            SaveLanguageChoice(choice);
            emit LanguageChosen();
        });
        LanguageItems[choice] = item;
    }
    Name();
    Show();
}

void TViewMenu::Show()
{
    ShowCountsItem->setChecked(ShowBallCounts);
    FastBallsItem->setChecked(FastBalls);
    SoundItem->setChecked(SoundOn);
    MarkLastMoveItem->setChecked(MarkLastMove);
    MoveListItem->setChecked(ShowMoveList);
    LanguageItems[LanguageSetting.FromStored(LanguageChoice)]->setChecked(true);
}

// "Magyar" and "English" stay as they are in every language: a player looks for his own.
void TViewMenu::Name()
{
    Menu->setTitle(tr("&Nézet"));
    ShowCountsItem->setText(tr("&Számok mutatása"));
    FastBallsItem->setText(tr("&Gyors golyók"));
    SoundItem->setText(tr("&Hang"));
    MarkLastMoveItem->setText(tr("&Utolsó lépés jelölése"));
    MoveListItem->setText(tr("&Lépések"));
    LanguageMenu->setTitle(tr("N&yelv"));
    LanguageItems[0]->setText(tr("A &rendszer nyelve"));
    LanguageItems[1]->setText(QStringLiteral("&Magyar"));
    LanguageItems[2]->setText(QStringLiteral("&English"));
}
