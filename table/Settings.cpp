// Loading the game settings from the settings store and saving them there.
#include "Table.h"

namespace {

// The store's "ProgramOptions" key, or null when the store (or that key) cannot be opened.
std::unique_ptr<TSettingsKey> OpenProgramOptions()
{
    if (!SettingsStore)
        return nullptr;
    std::unique_ptr<TSettingsKey> key = SettingsStore->OpenProgramKey();
    if (!key || !key->OpenKey("ProgramOptions"))
        return nullptr;
    return key;
}

} // namespace

// Each value the store holds replaces its static; a missing one (or one that is not a number
// where a number belongs) takes its default. A store that cannot be opened changes nothing.
// Loading writes nothing.
void TMirvelTable::LoadSettings()
{
    const std::unique_ptr<TSettingsKey> key = OpenProgramOptions();
    if (!key)
        return;
    for (int i = 0; i < 2; ++i) {
        const std::string name = "Name" + std::to_string(i);
        PlayerNames[i] = key->ValueExists(name) ? key->ReadString(name) : DefaultPlayerName(i);
    }
    ComputerPlayerIndex = key->ReadInteger("ComputerPlayerIndex").value_or(DefaultComputerPlayerIndex);
    ComputerPlayerDegree = key->ReadInteger("ComputerPlayerDegree").value_or(DefaultComputerPlayerDegree);
    InitialNumOfPieces = key->ReadInteger("InitialNumOfPieces").value_or(DefaultInitialNumOfPieces);
}

void TMirvelTable::SaveSettings()
{
    const std::unique_ptr<TSettingsKey> key = OpenProgramOptions();
    if (!key)
        return;
    for (int i = 0; i < 2; ++i)
        key->WriteString("Name" + std::to_string(i), PlayerNames[i]);
    key->WriteInteger("ComputerPlayerIndex", ComputerPlayerIndex);
    key->WriteInteger("ComputerPlayerDegree", ComputerPlayerDegree);
    key->WriteInteger("InitialNumOfPieces", InitialNumOfPieces);
}
