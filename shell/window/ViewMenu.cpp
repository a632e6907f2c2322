/*
 * Builds a menu of check marks over the window's settings, which it holds by reference, so menu
 * and window read the same values. A triggered item writes its field, saves it and then emits a
 * signal, by which time the settings already hold the new state. Marks and texts are set apart
 * from the building, by Show and Name, so that either can be run again after a change of settings
 * or language.
 */
#include "ViewMenu.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include <iterator>

QAction* TViewMenu::AddSwitch(bool TViewSettings::*field)
{
    QAction* item = Menu->addAction(QString());
    item->setCheckable(true);
    // Bound to triggered, not toggled: setChecked in Show emits only toggled, so refreshing the
    // marks never comes back here to save. A trigger() from code, as when the list's dock asks to
    // close, does run this.
    connect(item, &QAction::triggered, this, [this, field](bool checked) {
        View.*field = checked;
        SaveViewSetting(Store, View, field);
        // The analysis is shown in the list of moves: on, it shows the list; the list hidden
        // takes the analysis with it.
        if (field == &TViewSettings::ShowAnalysis && checked && !View.ShowMoveList) {
            // With both off, turning the analysis on leaves both true: two saves, but a single
            // Changed below.
            View.ShowMoveList = true;
            SaveViewSetting(Store, View, &TViewSettings::ShowMoveList);
        } else if (field == &TViewSettings::ShowMoveList && !checked && View.ShowAnalysis) {
            View.ShowAnalysis = false;
            SaveViewSetting(Store, View, &TViewSettings::ShowAnalysis);
        }
        // Qt has flipped only the chosen item's mark; the other one of the pair gets its mark
        // here.
        Show();
        emit Changed();
    });
    return item;
}

TViewMenu::TViewMenu(QMenuBar* bar, TViewSettings& view, TSettingsStore* store)
    : QObject(bar), Menu(bar->addMenu(QString())), View(view), Store(store)
{
    ShowCountsItem = AddSwitch(&TViewSettings::ShowBallCounts);
    FastBallsItem = AddSwitch(&TViewSettings::FastBalls);
    SoundItem = AddSwitch(&TViewSettings::SoundOn);
    MarkLastMoveItem = AddSwitch(&TViewSettings::MarkLastMove);
    MoveListItem = AddSwitch(&TViewSettings::ShowMoveList);
    MoveListItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    StatusLineItem = AddSwitch(&TViewSettings::ShowStatusLine);
    AnalysisItem = AddSwitch(&TViewSettings::ShowAnalysis);
    Menu->addSeparator();
    LanguageMenu = Menu->addMenu(QString());
    LanguageMenu->setObjectName(QStringLiteral("LanguageMenu"));
    auto* group = new QActionGroup(this);
    for (int choice = 0; choice < int(std::size(LanguageItems)); ++choice) {
        QAction* item = LanguageMenu->addAction(QString());
        item->setCheckable(true);
        group->addAction(item);
        connect(item, &QAction::triggered, this, [this, choice] {
            // Choosing the language already marked still triggers its item; nothing is saved or
            // announced then.
            if (choice == View.Language)
                return;
            View.Language = choice;
            SaveViewSetting(Store, View, &TViewSettings::Language);
            emit LanguageChosen();
        });
        LanguageItems[choice] = item;
    }
    // Both go through the whole LanguageItems array, so they must come after the loop that fills
    // it.
    Name();
    Show();
}

void TViewMenu::Show()
{
    ShowCountsItem->setChecked(View.ShowBallCounts);
    FastBallsItem->setChecked(View.FastBalls);
    SoundItem->setChecked(View.SoundOn);
    MarkLastMoveItem->setChecked(View.MarkLastMove);
    MoveListItem->setChecked(View.ShowMoveList);
    StatusLineItem->setChecked(View.ShowStatusLine);
    AnalysisItem->setChecked(View.ShowAnalysis);
    // The language as its declaration takes it: the window's settings hold no other.
    const TSettingDeclaration<TViewSettings>* language = DeclarationOf(&TViewSettings::Language, ViewSettingDeclarations);
    // The value is an index into the items; the group is exclusive, so checking one unchecks the
    // one before.
    LanguageItems[language->FromStored(View.Language, TViewSettings{})]->setChecked(true);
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
    StatusLineItem->setText(tr("&Állapotsor"));
    AnalysisItem->setText(tr("&Elemzés"));
    LanguageMenu->setTitle(tr("N&yelv"));
    LanguageItems[0]->setText(tr("A &rendszer nyelve"));
    LanguageItems[1]->setText(QStringLiteral("&Magyar"));
    LanguageItems[2]->setText(QStringLiteral("&English"));
}
