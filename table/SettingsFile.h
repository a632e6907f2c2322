// The game's settings as the settings store keeps them: loading them, saving them, and what
// this program last loaded or saved, so that a save tells the store which values it changed
// since (TSettingsKey::WriteUnchangedString) and a second instance's changes to the others
// stay. The controller owns one, beside the settings it loads into and saves from.
//
// Loading takes every value the store's ProgramOptionsKey holds: the names, then the numbers
// and switches as Settings.h declares them. A missing value (or one that is not a number where
// a number belongs, or neither 0 nor 1 where a switch belongs) takes its default; a store that
// cannot be opened changes nothing. Loading writes nothing but a save that waits.
//
// A name left as the default one, as the window words it now ("Játékos 2", "Player 2"), is not
// stored: a save removes it from the store instead, so that the next load gives the default
// again, in the language shown then.
#pragma once

#include "Settings.h"

#include <optional>

class TSettingsFile {
public:
    // The store, not owned; null: nothing is loaded or saved.
    TSettingsStore* Store = nullptr;
    // How the window words a default name; null for the Hungarian ones.
    TNameWording DefaultNames = nullptr;

    // The default name of the player, worded as the window words it.
    std::string DefaultName(int player) const;

    // Replaces the settings by those the store holds; false, changing nothing but the wording
    // of the default names (FollowDefaultNames), when it cannot be opened. A save that waits (HoldSaves) is written first, so that the store never gives
    // back the values the save replaced.
    bool Load(TSettings& settings);
    // Writes the settings to the store, or notes them to be written while saves are held. Where
    // the store cannot be opened, it holds them for a later write, or, when it does not keep
    // values, says that they were not written (TSettingsStore::NotWritten).
    void Save(const TSettings& settings);

    // While saves are held, Save writes nothing and only notes the settings to be saved;
    // ReleaseSaves writes them then, if asked for, and ends the hold. So the start-up, which
    // opens a game named on the command line before the window shows, puts the writing of the
    // settings that opening replaced (a lock, a read, a write and an fsync) after the first
    // paint.
    void HoldSaves() { Held = true; }
    void ReleaseSaves();

    // The players whose names the store does not hold take the default names again, as they
    // are worded now (the window's language has changed); where the store cannot be opened,
    // the players whose names it does not hold for a later write.
    void FollowDefaultNames(TSettings& settings);

private:
    void Write(const TSettings& settings);

    // The settings as this program last loaded or saved them; none before.
    std::optional<TSettings> Synced;
    bool Held = false;
    // The settings a save asked for while saves are held.
    std::optional<TSettings> Waiting;
};
