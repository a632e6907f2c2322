#include "SettingsFile.h"

#include <utility>

std::string TSettingsFile::DefaultName(int player) const
{
    return DefaultNames ? DefaultNames(player) : DefaultPlayerName(player);
}

// Each value the store holds replaces the one in settings; a missing name is the default one.
bool TSettingsFile::Load(TSettings& settings)
{
    if (Waiting) {
        const bool held = std::exchange(Held, false);
        Save(*std::exchange(Waiting, std::nullopt));
        Held = held;
    }
    const std::unique_ptr<TSettingsKey> key = OpenProgramOptions(Store);
    if (!key) {
        // Nothing is loaded; the names that are not held to be written stay the defaults, in
        // the interface's language.
        FollowDefaultNames(settings);
        return false;
    }
    for (int i = 0; i < PlayerCount; ++i) {
        const std::string name = PlayerNameKey(i);
        settings.PlayerNames[i] = key->ValueExists(name) ? key->ReadString(name) : DefaultName(i);
    }
    LoadDeclared(*key, settings, GameSettingDeclarations);
    Synced = settings;
    return true;
}

void TSettingsFile::Save(const TSettings& settings)
{
    if (Held) {
        Waiting = settings;
        return;
    }
    Write(settings);
}

void TSettingsFile::ReleaseSaves()
{
    Held = false;
    if (Waiting)
        Save(*std::exchange(Waiting, std::nullopt));
}

// After a first start every value counts as changed. A default name unchanged since it was
// loaded is removed only where the store still holds it as this program last saw it (an older
// version stored the default names): another instance's name stays.
void TSettingsFile::Write(const TSettings& settings)
{
    const std::unique_ptr<TSettingsKey> key = OpenProgramOptionsToWrite(Store);
    if (!key)
        return;
    for (int i = 0; i < PlayerCount; ++i) {
        const std::string& name = settings.PlayerNames[i];
        const bool changed = !Synced || Synced->PlayerNames[i] != name;
        if (name == DefaultName(i) && changed)
            key->RemoveValue(PlayerNameKey(i));
        else if (name == DefaultName(i))
            key->RemoveUnchangedValue(PlayerNameKey(i), name);
        else if (changed)
            key->WriteString(PlayerNameKey(i), name);
        else
            key->WriteUnchangedString(PlayerNameKey(i), name);
    }
    SaveDeclared(*key, settings, Synced ? &*Synced : nullptr, GameSettingDeclarations);
    Synced = settings;
}

// A name that the store does not hold was the default when it was loaded, and is again now;
// the values last loaded or saved take it too, so that it does not count as changed. A name
// held to be written is the player's own.
void TSettingsFile::FollowDefaultNames(TSettings& settings)
{
    std::unique_ptr<TSettingsKey> key = OpenProgramOptions(Store);
    if (!key && Store && (key = Store->OpenProgramKeyToWrite()) && !key->OpenKey(ProgramOptionsKey))
        key.reset();
    if (!key)
        return;
    for (int i = 0; i < PlayerCount; ++i) {
        if (key->ValueExists(PlayerNameKey(i)))
            continue;
        settings.PlayerNames[i] = DefaultName(i);
        if (Synced)
            Synced->PlayerNames[i] = settings.PlayerNames[i];
    }
}
