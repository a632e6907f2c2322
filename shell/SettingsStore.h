// The settings store on QSettings: on Linux the file ~/.config/Quildar/Mirvel.conf, with the
// debug flags under [General] and the game's values under [ProgramOptions]; on Windows the
// registry key HKEY_CURRENT_USER\Software\Quildar\Mirvel.
#pragma once

#include "Table.h"

class TQSettingsStore : public TSettingsStore {
public:
    // Null when the settings cannot be opened (no folder for them, or not writable).
    std::unique_ptr<TSettingsKey> OpenProgramKey() override;
};
