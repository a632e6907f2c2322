/*
 * Moves view settings between the settings store and TViewSettings through the table
 * ViewSettingDeclarations, which gives each field its key and its conversion to and from a stored
 * integer.
 */
#include "ViewSettings.h"

namespace {

template <class TField>
void SaveOne(TSettingsStore* store, const TViewSettings& view, TField TViewSettings::*field)
{
    const TSettingDeclaration<TViewSettings>* declaration = DeclarationOf(field, ViewSettingDeclarations);
    const std::unique_ptr<TSettingsKey> key = OpenProgramOptionsToWrite(store);
    // Without a declaration or an open key nothing is written; otherwise only this field is, so
    // the view's other fields may differ from the stored ones.
    if (declaration && key)
        key->WriteInteger(declaration->Key, declaration->Get(view));
}

} // namespace

TViewSettings LoadViewSettings(TSettingsStore* store)
{
    TViewSettings view;
    if (const std::unique_ptr<TSettingsKey> key = OpenProgramOptions(store))
        LoadDeclared(*key, view, ViewSettingDeclarations);
    return view;
}

int LoadLanguageChoice(TSettingsStore* store)
{
    const TViewSettings defaults;
    const TSettingDeclaration<TViewSettings>* language = DeclarationOf(&TViewSettings::Language, ViewSettingDeclarations);
    const std::unique_ptr<TSettingsKey> key = OpenProgramOptions(store);
    if (!key)
        return defaults.Language;
    // A stored 2 is below LanguageChoiceCount and stands; a stored 3 gives the default, 0.
    return language->FromStored(key->ReadInteger(language->Key), defaults);
}

void SaveViewSetting(TSettingsStore* store, const TViewSettings& view, bool TViewSettings::*field)
{
    SaveOne(store, view, field);
}

void SaveViewSetting(TSettingsStore* store, const TViewSettings& view, int TViewSettings::*field)
{
    SaveOne(store, view, field);
}
