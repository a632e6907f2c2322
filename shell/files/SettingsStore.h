// The settings store on QSettings: on Linux the file ~/.config/Quildar/Mirvel.conf, with the
// debug flags under [General] and the game's values under [ProgramOptions]; on Windows the
// registry key HKEY_CURRENT_USER\Software\Quildar\Mirvel.
//
// The settings "cannot be opened" when the file exists and cannot be read (no right to read
// it, a folder, a named pipe), or does not exist and cannot be made. A file that can be read
// is read, whether or not it can be written. A write that fails is said on standard error,
// with the file and the reason, and the values it held are kept by the store for the rest of
// the run: later loads find them here before the file.
#pragma once

#include "Table.h"

#include <QString>
#include <QVariant>

#include <map>

class TQSettingsStore : public TSettingsStore {
public:
    // Null when the settings cannot be opened.
    std::unique_ptr<TSettingsKey> OpenProgramKey() override;
    // Says on standard error that the settings, which cannot be opened, were not written.
    void NotWritten() override;

    // The settings file (on Linux).
    static QString FileName();

    // The values that could not be written, by their key in the file ("ProgramOptions/Name0").
    std::map<QString, QVariant> Unsaved;
};
