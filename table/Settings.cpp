// Loading the game settings from the settings store and saving them there, as Settings.h
// declares them.
#include "Table.h"

namespace {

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

} // namespace

void ResetSettings()
{
    for (int i = 0; i < 2; ++i)
        PlayerNames[i] = DefaultPlayerName(i);
    for (const TNumberValue& number : NumberSettings)
        number.Value = number.Setting.Default;
    for (const TFlagValue& flag : FlagSettings)
        flag.Value = flag.Setting.Default;
}

// Each value the store holds replaces its static; a missing one (or one that is not a number
// where a number belongs, or neither 0 nor 1 where a switch belongs) takes its default. A store that cannot be opened changes nothing.
// Loading writes nothing.
void TMirvelTable::LoadSettings()
{
    const std::unique_ptr<TSettingsKey> key = OpenProgramOptions();
    if (!key)
        return;
    for (int i = 0; i < 2; ++i) {
        const std::string name = PlayerNameKey(i);
        PlayerNames[i] = key->ValueExists(name) ? key->ReadString(name) : DefaultPlayerName(i);
    }
    for (const TNumberValue& number : NumberSettings)
        number.Value = key->ReadInteger(number.Setting.Key).value_or(number.Setting.Default);
    for (const TFlagValue& flag : FlagSettings)
        flag.Value = flag.Setting.FromStored(key->ReadInteger(flag.Setting.Key));
}

void TMirvelTable::SaveSettings()
{
    const std::unique_ptr<TSettingsKey> key = OpenProgramOptions();
    if (!key)
        return;
    for (int i = 0; i < 2; ++i)
        key->WriteString(PlayerNameKey(i), PlayerNames[i]);
    for (const TNumberValue& number : NumberSettings)
        key->WriteInteger(number.Setting.Key, number.Value);
    for (const TFlagValue& flag : FlagSettings)
        key->WriteInteger(flag.Setting.Key, flag.Value ? 1 : 0);
}

void SaveFlagSetting(const TFlagSetting& setting, bool value)
{
    if (const std::unique_ptr<TSettingsKey> key = OpenProgramOptions())
        key->WriteInteger(setting.Key, value ? 1 : 0);
}
