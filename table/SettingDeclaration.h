// The values of the settings file's ProgramOptionsKey, declared once each in one place: a
// struct of values (the game's TSettings, Settings.h; the window's TViewSettings,
// shell/files/ViewSettings.h) with a table of declarations beside it, one for
// each field: the key it is kept under, the field, and the stored numbers it takes. A field's
// default is its own initial value, so a struct made afresh holds the defaults. Loading and
// saving go by the table: a new setting is one field and one declaration.
//
// A value is kept in the store as a number: a number as it is, a switch as 1 (on) or 0 (off),
// a choice as its number. A stored number outside the declared bounds, or anything that is not
// a number, or nothing, stands for the default.
#pragma once

#include "SettingsKey.h"

#include <climits>
#include <cstddef>
#include <optional>

template <class TValues>
struct TSettingDeclaration {
    const char* Key;          // its name under ProgramOptionsKey
    int TValues::*Number;     // the field of a number or a choice; null for a switch
    bool TValues::*Switch;    // the field of a switch; null for a number
    int Lowest, Highest;      // the stored numbers it takes

    // The field's value as the store keeps it.
    constexpr int Get(const TValues& values) const { return Number ? values.*Number : values.*Switch ? 1 : 0; }
    constexpr void Set(TValues& values, int value) const
    {
        if (Number)
            values.*Number = value;
        else
            values.*Switch = value != 0;
    }
    // The value that a number read from the store (or nothing) stands for.
    constexpr int FromStored(std::optional<int> stored, const TValues& defaults) const
    {
        return stored && *stored >= Lowest && *stored <= Highest ? *stored : Get(defaults);
    }
    constexpr bool Declares(int TValues::*field) const { return Number == field; }
    constexpr bool Declares(bool TValues::*field) const { return Switch == field; }
};

// A number, taken as it is stored, whatever it is.
template <class TValues>
constexpr TSettingDeclaration<TValues> NumberSetting(const char* key, int TValues::*field)
{
    return {key, field, nullptr, INT_MIN, INT_MAX};
}

// A switch.
template <class TValues>
constexpr TSettingDeclaration<TValues> SwitchSetting(const char* key, bool TValues::*field)
{
    return {key, nullptr, field, 0, 1};
}

// One of count choices, numbered from 0.
template <class TValues>
constexpr TSettingDeclaration<TValues> ChoiceSetting(const char* key, int TValues::*field, int count)
{
    return {key, field, nullptr, 0, count - 1};
}

// Every declared value that the key holds replaces its field; one that it does not hold, or
// holds beyond its bounds, takes its default.
template <class TValues, std::size_t N>
void LoadDeclared(TSettingsKey& key, TValues& values, const TSettingDeclaration<TValues> (&declarations)[N])
{
    const TValues defaults{};
    for (const TSettingDeclaration<TValues>& declaration : declarations)
        declaration.Set(values, declaration.FromStored(key.ReadInteger(declaration.Key), defaults));
}

// Writes every declared value, telling the store which of them changed since synced, the
// values last loaded or saved (all of them without it).
template <class TValues, std::size_t N>
void SaveDeclared(TSettingsKey& key, const TValues& values, const TValues* synced,
                  const TSettingDeclaration<TValues> (&declarations)[N])
{
    for (const TSettingDeclaration<TValues>& declaration : declarations) {
        const int value = declaration.Get(values);
        if (!synced || declaration.Get(*synced) != value)
            key.WriteInteger(declaration.Key, value);
        else
            key.WriteUnchangedInteger(declaration.Key, value);
    }
}

// The declaration of the field; null when the table has none.
template <class TValues, class TField, std::size_t N>
constexpr const TSettingDeclaration<TValues>* DeclarationOf(TField TValues::*field,
                                                            const TSettingDeclaration<TValues> (&declarations)[N])
{
    for (const TSettingDeclaration<TValues>& declaration : declarations)
        if (declaration.Declares(field))
            return &declaration;
    return nullptr;
}
