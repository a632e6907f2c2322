#include "DebugLog.h"

#include "Centre.h"
#include "DebugFlags.h"

#include <QLocale>
#include <QWidget>

#include <memory>
#include <optional>

TDebugLog::~TDebugLog()
{
    for (TDebugForm* form : Owner->findChildren<TDebugForm*>(Qt::FindDirectChildrenOnly))
        delete form;
    DebugForm = nullptr;
}

void TDebugLog::Open()
{
    DebugFlags.clear();
    FlagsOn.clear();
    if (!Store)
        return;
    {
        const std::unique_ptr<TSettingsKey> key = Store->OpenProgramKey();
        if (!key)
            return;
        if (key->ValueExists(DebugFlagsKey))
            DebugFlags = key->ReadString(DebugFlagsKey);
    }
    if (DebugFlags.empty())
        return;
    DebugForm = new TDebugForm(Owner);
    DebugForm->SaveFlags = [this](const std::string& text) { SaveDebugFlags(text); };
    DebugForm->FormHide = [this] { DebugForm = nullptr; };
    ShowCentredOver(DebugForm, Owner);
    DebugForm->SetFlags(DebugFlags);
}

bool TDebugLog::DebugFlagOn(const std::string& category)
{
    if (const auto known = FlagsOn.find(category); known != FlagsOn.end())
        return known->second;
    if (const std::optional<bool> on = FlagState(DebugFlags, category)) {
        FlagsOn.emplace(category, *on);
        return *on;
    }
    // Nothing is added while debugging is off.
    if (!DebugFlags.empty()) {
        SaveDebugFlags(WithFlagAdded(DebugFlags, category));
        if (DebugForm)
            DebugForm->SetFlags(DebugFlags);
    }
    return false;
}

void TDebugLog::DebugLog(const std::string& text, const std::string& category)
{
    const bool on = DebugFlagOn(category);
    if (on && DebugForm)
        DebugForm->AddMessage(text);
}

// The user's own separator, as the system's locale has it, whatever the interface's language.
std::string TDebugLog::DecimalSeparator() const
{
    return QLocale::system().decimalPoint().toStdString();
}

// When the settings cannot be opened the flags change in memory, and wait for a later write
// where the store keeps them.
void TDebugLog::SaveDebugFlags(const std::string& text)
{
    DebugFlags = text;
    FlagsOn.clear();
    if (!Store)
        return;
    if (const std::unique_ptr<TSettingsKey> key = Store->OpenProgramKeyToWrite())
        key->WriteString(DebugFlagsKey, DebugFlags);
    else
        Store->NotWritten();
}
