// The window's own settings: the switches of "Nézet" and the language of the interface, kept in
// the settings file beside the game's (under ProgramOptionsKey) and declared as the game's are
// (SettingDeclaration.h): a field with its default, and a declaration with its key. A value
// the file holds that its declaration does not take (a switch neither 0 nor 1, a language
// other than 0, 1 or 2) is the default.
//
// They are read once, as the window is made, and each is written alone as the player turns it:
// nothing else the file holds is touched.
#pragma once

#include "SettingDeclaration.h"

struct TViewSettings {
    // Each field's ball count drawn small beside it ("Számok mutatása"); off, the board looks
    // as it always has.
    bool ShowBallCounts = false;
    // Each dropped ball shown for a quarter of its time ("Gyors golyók").
    bool FastBalls = false;
    // A sound for every dropped ball ("Hang").
    bool SoundOn = true;
    // The last move marked on the board until the next one begins ("Utolsó lépés jelölése");
    // off, the board looks as it always has.
    bool MarkLastMove = false;
    // The list of moves beside the board ("Lépések"); off, the window looks as it always has.
    bool ShowMoveList = false;
    // The status line under the board ("Állapotsor"); off, the window looks as it always has.
    bool ShowStatusLine = false;
    // Every move of the game rated by the master, its line in "Lépések" marked and the picture
    // of the game under the list ("Elemzés"); on, it shows "Lépések", and "Lépések" hidden
    // turns it off. Off, nothing is rated.
    bool ShowAnalysis = false;
    // The language of the interface ("Nyelv"), as TLanguageChoice numbers it: 0 the desktop's,
    // 1 Hungarian, 2 English.
    int Language = 0;
};

// The choices of "Nyelv".
constexpr int LanguageChoiceCount = 3;

inline constexpr TSettingDeclaration<TViewSettings> ViewSettingDeclarations[] = {
    SwitchSetting("ShowBallCounts", &TViewSettings::ShowBallCounts),
    SwitchSetting("FastBalls", &TViewSettings::FastBalls),
    SwitchSetting("SoundOn", &TViewSettings::SoundOn),
    SwitchSetting("MarkLastMove", &TViewSettings::MarkLastMove),
    SwitchSetting("ShowMoveList", &TViewSettings::ShowMoveList),
    SwitchSetting("ShowStatusLine", &TViewSettings::ShowStatusLine),
    SwitchSetting("ShowAnalysis", &TViewSettings::ShowAnalysis),
    ChoiceSetting("Language", &TViewSettings::Language, LanguageChoiceCount),
};

// The values the store holds; the defaults where it holds none, or cannot be opened (or there
// is no store).
TViewSettings LoadViewSettings(TSettingsStore* store);
// The language alone, as the start needs it before anything else is said: nothing else is read.
int LoadLanguageChoice(TSettingsStore* store);
// Writes the one value of the field, alone. Where the store cannot be opened, it holds the
// value for a later write, or, when it does not keep values, says that it was not written.
void SaveViewSetting(TSettingsStore* store, const TViewSettings& view, bool TViewSettings::*field);
void SaveViewSetting(TSettingsStore* store, const TViewSettings& view, int TViewSettings::*field);
