// The settings store as the game sees it: a key of named values, opened for one use, as a
// registry key is. The window's store keeps them in the settings file (shell/files/
// SettingsStore.h); a test keeps them in memory.
#pragma once

#include <memory>
#include <optional>
#include <string>

// One use of the settings store, open at the program's key. Made for one use and dropped
// right after, like a registry object.
struct TSettingsKey {
    virtual ~TSettingsKey() = default;
    // Opens (creating it when missing) the named key below the current one and makes it current.
    virtual bool OpenKey(const std::string& name) = 0;
    virtual bool ValueExists(const std::string& name) = 0;
    virtual std::string ReadString(const std::string& name) = 0;
    // The integer value, or nothing when it is missing or does not hold an integer.
    virtual std::optional<int> ReadInteger(const std::string& name) = 0;
    virtual void WriteString(const std::string& name, const std::string& value) = 0;
    virtual void WriteInteger(const std::string& name, int value) = 0;
    // Writes a value that this program has not changed since it last loaded or saved it. A
    // store that another instance of the program may write too keeps what that one has
    // written since, and writes the value only where it holds none; this one writes it.
    virtual void WriteUnchangedString(const std::string& name, const std::string& value) { WriteString(name, value); }
    virtual void WriteUnchangedInteger(const std::string& name, int value) { WriteInteger(name, value); }
    // Removes the value, where there is one.
    virtual void RemoveValue(const std::string& name) = 0;
    // Removes a value that this program has not changed since it last loaded or saved it, and
    // that held this text then: a store that another instance of the program may write too
    // keeps what that one has written since.
    virtual void RemoveUnchangedValue(const std::string& name, const std::string& value)
    {
        if (ValueExists(name) && ReadString(name) == value)
            RemoveValue(name);
    }
};

struct TSettingsStore {
    virtual ~TSettingsStore() = default;
    // Opens the program's key, creating it when missing; null when it cannot be opened.
    virtual std::unique_ptr<TSettingsKey> OpenProgramKey() = 0;
    // Opens the program's key to write values into. A store that keeps the values it could not
    // write, until a later write takes them, gives such a key even where the key cannot be
    // opened: it says why they were not written, and holds them meanwhile (a value it holds
    // exists, and reads as it was written). Any other store gives what OpenProgramKey gives.
    virtual std::unique_ptr<TSettingsKey> OpenProgramKeyToWrite() { return OpenProgramKey(); }
    // Values to be written found the key that cannot be opened, so they stay in memory only:
    // a store that can tell why says so.
    virtual void NotWritten() {}
};

// The key below the program's key that holds the settings of the game and of its window.
inline constexpr const char* ProgramOptionsKey = "ProgramOptions";
// The value of the program's key that holds the debug window's flags (the window's own).
inline constexpr const char* DebugFlagsKey = "DebugFlags";

// The store's ProgramOptionsKey, or null when there is no store, or it (or that key) cannot be
// opened.
inline std::unique_ptr<TSettingsKey> OpenProgramOptions(TSettingsStore* store)
{
    if (!store)
        return nullptr;
    std::unique_ptr<TSettingsKey> key = store->OpenProgramKey();
    if (!key || !key->OpenKey(ProgramOptionsKey))
        return nullptr;
    return key;
}

// The same to write values into (TSettingsStore::OpenProgramKeyToWrite); null, after the store
// has said that nothing could be written, when it gives none.
inline std::unique_ptr<TSettingsKey> OpenProgramOptionsToWrite(TSettingsStore* store)
{
    if (!store)
        return nullptr;
    std::unique_ptr<TSettingsKey> key = store->OpenProgramKeyToWrite();
    if (!key || !key->OpenKey(ProgramOptionsKey)) {
        store->NotWritten();
        return nullptr;
    }
    return key;
}
