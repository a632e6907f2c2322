// The settings store in memory, for the tests of the table and of the controller.
#pragma once

#include "SettingsKey.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

// The settings store in memory. Values are text, as in a settings file.
struct MemoryStore : TSettingsStore {
    // Shared by every key opened on this store, so what one key writes another reads back; a value
    // "Size" under the key "Window" is held as "Window/Size".
    std::map<std::string, std::string> Values;  // "key/name" -> text
    bool CanOpen = true;
    bool CanOpenOptions = true;
    // Counts removals as well as writes, and unchanged values too.
    int Writes = 0;
    std::set<std::string> Unchanged;  // the values written as not changed since the last load or save

    struct Key : TSettingsKey {
        // A reference, not a copy: the store must outlive its keys.
        MemoryStore& Store;
        std::string Path;
        explicit Key(MemoryStore& store) : Store(store) {}

        bool OpenKey(const std::string& name) override
        {
            // A refused open leaves Path as it was; an accepted one appends, so opening "A" and
            // then "B" on the same key leads to "A/B/".
            if (name == "ProgramOptions" && !Store.CanOpenOptions)
                return false;
            Path += name + "/";
            return true;
        }
        bool ValueExists(const std::string& name) override { return Store.Values.count(Path + name) > 0; }
        // A name not yet held is entered with an empty text, so ask ValueExists first where the
        // difference matters.
        std::string ReadString(const std::string& name) override { return Store.Values[Path + name]; }
        std::optional<int> ReadInteger(const std::string& name) override
        {
            const auto it = Store.Values.find(Path + name);
            if (it == Store.Values.end())
                return std::nullopt;
            try {
                size_t used = 0;
                const int value = std::stoi(it->second, &used);
                // The whole text must be the number: "12" gives 12, but "12x" uses only two of its
                // three characters and gives nothing. Text without a number, or one too large for
                // int, throws and ends in the same empty result.
                if (used == it->second.size())
                    return value;
            } catch (const std::exception&) {
            }
            return std::nullopt;
        }
        void WriteString(const std::string& name, const std::string& value) override
        {
            Store.Values[Path + name] = value;
            ++Store.Writes;
        }
        void WriteInteger(const std::string& name, int value) override { WriteString(name, std::to_string(value)); }
        void WriteUnchangedString(const std::string& name, const std::string& value) override
        {
            // Goes through WriteString, so the value is stored and counted once before its path is
            // marked.
            WriteString(name, value);
            Store.Unchanged.insert(Path + name);
        }
        void WriteUnchangedInteger(const std::string& name, int value) override
        {
            WriteUnchangedString(name, std::to_string(value));
        }
        void RemoveValue(const std::string& name) override
        {
            Store.Values.erase(Path + name);
            // Counted even when there was no such value to erase.
            ++Store.Writes;
        }
    };

    std::unique_ptr<TSettingsKey> OpenProgramKey() override
    {
        if (!CanOpen)
            return nullptr;
        // Each key starts with an empty path, at the root of the shared values.
        return std::make_unique<Key>(*this);
    }
};
