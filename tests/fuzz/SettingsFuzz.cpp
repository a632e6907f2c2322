// Any bytes may stand in the settings file (an editor, another program, a disk that failed):
// the store reads the game's values from them, none beyond its bound, and the values it writes
// into the text read back as written, every other value of the text as it was.
#include "IniFile.h"
#include "IniValue.h"
#include "NameLength.h"
#include "SettingsFile.h"
#include "SettingsStore.h"
#include "TemporaryFiles.h"
#include "ViewSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

std::unique_ptr<QTemporaryDir> Folder;
std::unique_ptr<TQSettingsStore> Store;

// The keys the program reads.
QStringList Keys()
{
    QStringList keys{QString::fromLatin1(DebugFlagsKey)};
    const QString options = QString::fromLatin1(ProgramOptionsKey) + u'/';
    for (int i = 0; i < PlayerCount; ++i)
        keys << options + QString::fromStdString(PlayerNameKey(i));
    for (const TSettingDeclaration<TSettings>& setting : GameSettingDeclarations)
        keys << options + QString::fromLatin1(setting.Key);
    for (const TSettingDeclaration<TViewSettings>& setting : ViewSettingDeclarations)
        keys << options + QString::fromLatin1(setting.Key);
    return keys;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Folder = std::make_unique<QTemporaryDir>();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, Folder->path());
    Store = std::make_unique<TQSettingsStore>();
    QDir().mkpath(QFileInfo(TQSettingsStore::FileName()).absolutePath());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    // The store, on a file of these bytes.
    QFile file(TQSettingsStore::FileName());
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        std::abort();
    file.close();
    TSettingsFile settingsFile;
    settingsFile.Store = Store.get();
    TSettings settings;
    settingsFile.Load(settings);
    LoadViewSettings(Store.get());
    for (const std::string& name : settings.PlayerNames)
        if (QString::fromStdString(name).size() > MaxNameLength)
            std::abort();

    // Whether the bytes begin as a settings file does, as the start asks of an earlier
    // version's leftovers.
    BeginsAsSettings(QByteArrayView(text).first(std::min<qsizetype>(text.size(), 4096)));

    // The text with two values written into it. The store writes it only when they read back
    // as written (a NUL in the text, say, hides what follows it from every reader); then every
    // other value reads as it did.
    const QStringList keys = Keys();
    const TIniFile before(text, keys);
    const std::vector<std::pair<QString, QString>> written = {
        {keys[1], QStringLiteral("Kiss, \"Péter\"; \\ \n@x")}, {keys[0], QStringLiteral("Ball=1;")}};
    const TIniFile after(before.With(written), keys);
    for (const auto& [key, value] : written)
        if (!after.Contains(key) || ReadIniValue(after.ValueBytes(key)) != value)
            return 0;
    for (const QString& key : keys.mid(2))
        if (before.Contains(key) != after.Contains(key) ||
            (before.Contains(key) && ReadIniValue(before.ValueBytes(key)) != ReadIniValue(after.ValueBytes(key))))
            std::abort();
    return 0;
}
