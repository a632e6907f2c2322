// The settings store on the settings file ~/.config/Quildar/Mirvel.conf (as QSettings names
// it for the organisation and the program), with the debug flags under [General] and the
// game's values under [ProgramOptions], in the INI format of QSettings (IniFile.h). The program
// reads and writes the file itself: what QSettings writes cannot be trusted on a full disk,
// and a file written by one must be read by the other as it is, which a cache of QSettings'
// own (that goes by the file's size and its time to the millisecond) does not always do.
//
// The settings "cannot be opened" when the file exists and cannot be read (no right to read
// it, a folder, a named pipe), or does not exist and cannot be made. A file that can be read
// is read, whether or not it can be written. A value longer than its bound (a player's name
// MaxNameLength characters, the debug flags MaxDebugFlagsLength) counts as missing, and is
// said once on standard error; the file keeps it.
//
// The values a key was given are written when the key is dropped. Under a lock of the
// program's own (the file's name with ".saving-lock"), the file is read again, and the values
// this program changed replace what it holds; a value this program did not change is written
// only where the file has none, so that what a second instance of the program wrote meanwhile
// stays. The file is written by the checked writer (CheckedWrite.h). A write that fails is
// said on standard error, with the file and the reason, and the values it held are kept by
// the store until a later write takes them with its own: later loads find them here before
// the file. So are the values written while the file cannot be opened, which is said once
// (until it has been opened again).
#pragma once

#include "SettingsKey.h"

#include <QSet>
#include <QString>

#include <map>
#include <optional>

class TQSettingsStore : public TSettingsStore {
public:
    // Null when the settings cannot be opened.
    std::unique_ptr<TSettingsKey> OpenProgramKey() override;
    // A key to write into, whether or not the settings can be opened: where they cannot, the
    // values wait here.
    std::unique_ptr<TSettingsKey> OpenProgramKeyToWrite() override;
    // Says on standard error that the settings, which cannot be opened, were not written.
    void NotWritten() override;

    // The settings file.
    static QString FileName();
    // Removes from the settings' folder what writes ended in the middle left there: the
    // checked writer's temporary files that no writer holds, and those of earlier versions
    // (TemporaryFiles.h).
    static void Tidy();

    // The values that could not be written, by their key in the file ("ProgramOptions/Name0");
    // none for a value that could not be removed.
    std::map<QString, std::optional<QString>> Unsaved;
    // The keys whose values were too long, said once each.
    QSet<QString> TooLongSaid;

private:
    // Whether the file can be opened now (it is a regular file that may be read, or can be
    // made).
    bool CanBeOpened(const QString& fileName);
    // That the settings cannot be opened has been said since they last could.
    bool CannotBeOpenedSaid = false;
};
