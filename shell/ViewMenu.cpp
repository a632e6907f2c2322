/*
 * Fills a menu with checkable items, each tied to a flag and its setting. A click sets the flag,
 * saves it, then emits Changed; Show goes the other way, from flags to check marks.
 */
#include "ViewMenu.h"

#include "Table.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace {

QAction* AddSwitch(QMenu* menu, const char* text, const TFlagSetting& setting, bool& value, TViewMenu* owner)
{
    QAction* item = menu->addAction(QString::fromUtf8(text));
    item->setCheckable(true);
    // Unlike toggled, triggered does not fire on setChecked, so Show neither saves nor emits
    // Changed. The lambda keeps references: setting and value must outlive the connection.
    QObject::connect(item, &QAction::triggered, owner, [&setting, &value, owner](bool checked) {
        value = checked;
        SaveFlagSetting(setting, checked);
        emit owner->Changed();
    });
    return item;
}

} // namespace

TViewMenu::TViewMenu(QMenuBar* bar)
    : QObject(bar), Menu(bar->addMenu(QStringLiteral("&Nézet")))
{
    ShowCountsItem = AddSwitch(Menu, "&Számok mutatása", ShowBallCountsSetting, ShowBallCounts, this);
    FastBallsItem = AddSwitch(Menu, "&Gyors golyók", FastBallsSetting, FastBalls, this);
    SoundItem = AddSwitch(Menu, "&Hang", SoundOnSetting, SoundOn, this);
    MarkLastMoveItem = AddSwitch(Menu, "&Utolsó lépés jelölése", MarkLastMoveSetting, MarkLastMove, this);
    MoveListItem = AddSwitch(Menu, "&Lépések", ShowMoveListSetting, ShowMoveList, this);
    MoveListItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    // New items start unchecked, so the flags' current values are put in here.
    Show();
}

void TViewMenu::Show()
{
    ShowCountsItem->setChecked(ShowBallCounts);
    FastBallsItem->setChecked(FastBalls);
    SoundItem->setChecked(SoundOn);
    MarkLastMoveItem->setChecked(MarkLastMove);
    MoveListItem->setChecked(ShowMoveList);
}
