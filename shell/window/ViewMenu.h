// "Nézet": how the game is shown and heard. Each of its commands is a switch of the window's
// settings (ViewSettings.h): choosing it turns the switch over, keeps it in the settings store
// at once and tells the window, which shows it. After them "Nyelv", the language of the
// interface: the desktop's ("A rendszer nyelve"), "Magyar" or "English", kept in the settings
// too; each language is named in itself.
#pragma once

#include "ViewSettings.h"

#include <QObject>

class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;

class TViewMenu : public QObject {
    Q_OBJECT

public:
    // Adds the menu at the end of the menu bar, its marks as the settings have them. The
    // settings are the window's, which outlive the menu; they are kept in the store (none:
    // they change in memory alone).
    TViewMenu(QMenuBar* bar, TViewSettings& view, TSettingsStore* store);

    QMenu* Menu;
    QAction* ShowCountsItem;  // "Számok mutatása": ShowBallCounts
    QAction* FastBallsItem;   // "Gyors golyók": FastBalls
    QAction* SoundItem;       // "Hang": SoundOn
    QAction* MarkLastMoveItem;  // "Utolsó lépés jelölése": MarkLastMove
    QAction* MoveListItem;      // "Lépések" (Ctrl+L): ShowMoveList
    QAction* StatusLineItem;    // "Állapotsor": ShowStatusLine
    QAction* AnalysisItem;      // "Elemzés": ShowAnalysis, which needs ShowMoveList
    QMenu* LanguageMenu;        // "Nyelv": Language
    QAction* LanguageItems[LanguageChoiceCount];  // by choice (TLanguageChoice): the desktop's, Magyar, English

    // Puts the marks where the settings are now.
    void Show();
    // Gives the entries their texts in the interface's language.
    void Name();

signals:
    // The player has turned a switch over; it is stored.
    void Changed();
    // The player has chosen a language (Language); it is stored.
    void LanguageChosen();

private:
    QAction* AddSwitch(bool TViewSettings::*field);

    TViewSettings& View;
    TSettingsStore* Store;
};
