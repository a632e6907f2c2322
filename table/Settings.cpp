// Loading the game settings from the settings store and saving them there, as Settings.h
// declares them.
#include "Table.h"

#include <iterator>
#include <string_view>
#include <utility>

namespace {

// The settings' values, as this program last loaded or saved them.
struct TSettingsValues {
    std::string Names[2];
    int Numbers[std::size(NumberSettings)];
    bool Flags[std::size(FlagSettings)];
    int Language;

    static TSettingsValues Now()
    {
        TSettingsValues values;
        for (int i = 0; i < 2; ++i)
            values.Names[i] = PlayerNames[i];
        for (std::size_t i = 0; i < std::size(NumberSettings); ++i)
            values.Numbers[i] = NumberSettings[i].Value;
        for (std::size_t i = 0; i < std::size(FlagSettings); ++i)
            values.Flags[i] = FlagSettings[i].Value;
        values.Language = LanguageChoice;
        return values;
    }
};

// None before the first load or save.
std::optional<TSettingsValues> Synced;

// HoldSettingsSaves is in force; a save has been asked for meanwhile.
bool SavesHeld = false;
bool SaveWaits = false;

// The store's ProgramOptionsKey, or null when the store (or that key) cannot be opened.
std::unique_ptr<TSettingsKey> OpenProgramOptions()
{
    if (!SettingsStore)
        return nullptr;
    std::unique_ptr<TSettingsKey> key = SettingsStore->OpenProgramKey();
    if (!key || !key->OpenKey(ProgramOptionsKey))
        return nullptr;
    return key;
}

// The same to write values into (TSettingsStore::OpenProgramKeyToWrite); null, after the store
// has said that nothing could be written, when it gives none.
std::unique_ptr<TSettingsKey> OpenProgramOptionsToWrite()
{
    if (!SettingsStore)
        return nullptr;
    std::unique_ptr<TSettingsKey> key = SettingsStore->OpenProgramKeyToWrite();
    if (!key || !key->OpenKey(ProgramOptionsKey)) {
        SettingsStore->NotWritten();
        return nullptr;
    }
    return key;
}

} // namespace

void ResetSettings()
{
    for (int i = 0; i < 2; ++i)
        PlayerNames[i] = DefaultPlayerName(i);
    for (const TNumberValue& number : NumberSettings)
        number.Value = number.Setting.Default;
    for (const TFlagValue& flag : FlagSettings)
        flag.Value = flag.Setting.Default;
    LanguageChoice = LanguageSetting.Default;
    Synced.reset();
    SavesHeld = false;
    SaveWaits = false;
}

void HoldSettingsSaves()
{
    SavesHeld = true;
}

void ReleaseSettingsSaves()
{
    SavesHeld = false;
    if (std::exchange(SaveWaits, false))
        TMirvelTable::SaveSettings();
}

// Each value the store holds replaces its static; a missing one (or one that is not a number
// where a number belongs, or neither 0 nor 1 where a switch belongs) takes its default. A store that cannot be opened changes nothing.
// Loading writes nothing but a save that waits (HoldSettingsSaves).
void TMirvelTable::LoadSettings()
{
    // A save that waits goes first; the hold stays.
    if (std::exchange(SaveWaits, false)) {
        const bool held = std::exchange(SavesHeld, false);
        SaveSettings();
        SavesHeld = held;
    }
    const std::unique_ptr<TSettingsKey> key = OpenProgramOptions();
    if (!key) {
        // Nothing is loaded; the names that are not held to be written stay the defaults, in
        // the interface's language.
        FollowDefaultNames();
        return;
    }
    for (int i = 0; i < 2; ++i) {
        const std::string name = PlayerNameKey(i);
        PlayerNames[i] = key->ValueExists(name) ? key->ReadString(name) : DefaultPlayerName(i);
    }
    for (const TNumberValue& number : NumberSettings)
        number.Value = key->ReadInteger(number.Setting.Key).value_or(number.Setting.Default);
    for (const TFlagValue& flag : FlagSettings)
        flag.Value = flag.Setting.FromStored(key->ReadInteger(flag.Setting.Key));
    LanguageChoice = LanguageSetting.FromStored(key->ReadInteger(LanguageSetting.Key));
    Synced = TSettingsValues::Now();
}

void TMirvelTable::SaveSettings()
{
    if (SavesHeld) {
        SaveWaits = true;
        return;
    }
    const std::unique_ptr<TSettingsKey> key = OpenProgramOptionsToWrite();
    if (!key)
        return;
    const TSettingsValues now = TSettingsValues::Now();
    const auto writeText = [&key](bool changed, const std::string& name, const std::string& value) {
        changed ? key->WriteString(name, value) : key->WriteUnchangedString(name, value);
    };
    const auto writeNumber = [&key](bool changed, const std::string& name, int value) {
        changed ? key->WriteInteger(name, value) : key->WriteUnchangedInteger(name, value);
    };
    for (int i = 0; i < 2; ++i)
        writeText(!Synced || Synced->Names[i] != now.Names[i], PlayerNameKey(i), now.Names[i]);
    for (std::size_t i = 0; i < std::size(NumberSettings); ++i)
        writeNumber(!Synced || Synced->Numbers[i] != now.Numbers[i], NumberSettings[i].Setting.Key, now.Numbers[i]);
    for (std::size_t i = 0; i < std::size(FlagSettings); ++i)
        writeNumber(!Synced || Synced->Flags[i] != now.Flags[i], FlagSettings[i].Setting.Key, now.Flags[i] ? 1 : 0);
    writeNumber(!Synced || Synced->Language != now.Language, LanguageSetting.Key, now.Language);
    Synced = now;
}

void SaveFlagSetting(const TFlagSetting& setting, bool value)
{
    const std::unique_ptr<TSettingsKey> key = OpenProgramOptionsToWrite();
    if (!key)
        return;
    key->WriteInteger(setting.Key, value ? 1 : 0);
    for (std::size_t i = 0; i < std::size(FlagSettings); ++i)
        if (Synced && std::string_view(FlagSettings[i].Setting.Key) == setting.Key)
            Synced->Flags[i] = value;
}

void LoadLanguageChoice()
{
    if (const std::unique_ptr<TSettingsKey> key = OpenProgramOptions())
        LanguageChoice = LanguageSetting.FromStored(key->ReadInteger(LanguageSetting.Key));
}

void SaveLanguageChoice(int choice)
{
    const std::unique_ptr<TSettingsKey> key = OpenProgramOptionsToWrite();
    if (!key)
        return;
    key->WriteInteger(LanguageSetting.Key, choice);
    if (Synced)
        Synced->Language = choice;
}

// A name that the store does not hold was the default when it was loaded, and is again now;
// the values last loaded or saved take it too, so that it does not count as changed. A name
// held to be written is the player's own.
void FollowDefaultNames()
{
    std::unique_ptr<TSettingsKey> key = OpenProgramOptions();
    if (!key && SettingsStore)
        if ((key = SettingsStore->OpenProgramKeyToWrite()) && !key->OpenKey(ProgramOptionsKey))
            key.reset();
    if (!key)
        return;
    for (int i = 0; i < 2; ++i) {
        if (key->ValueExists(PlayerNameKey(i)))
            continue;
        PlayerNames[i] = DefaultPlayerName(i);
        if (Synced)
            Synced->Names[i] = PlayerNames[i];
    }
}
