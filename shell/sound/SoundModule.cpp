/*
 * Finds the sound module, loads it, resolves its entry point and makes servers through that
 * pointer. Each failing step says its reason on standard error and yields null, which the caller
 * receives as a null server.
 */
#include "SoundModule.h"

#include "DataFiles.h"

#include <QCoreApplication>
#include <QLibrary>

#include <cstdio>
#include <optional>

const QString SoundModuleName = QStringLiteral("mirvel-sound.so");

namespace {

void SaySilent(const QString& reason)
{
    const QString line = QCoreApplication::translate("SoundModule", "mirvel: %1; a játék hang nélkül folytatódik").arg(reason);
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
}

// The module stays loaded until the process ends: the servers it made run its code.
TNewSoundServer LoadModule(const QStringList& folders)
{
    const std::optional<TDataFile> found = FindDataFile(SoundModuleName, folders);
    if (!found) {
        SaySilent(QCoreApplication::translate("SoundModule", "a hang modulja %1").arg(NotFoundText(SoundModuleName, folders)));
        return nullptr;
    }
    // QLibrary's destructor does not unload, so the entry pointer outlives this local object.
    QLibrary module(found->Path);
    if (!module.load()) {
        // The loader's own reason, which names the file.
        SaySilent(QCoreApplication::translate("SoundModule", "a hang modulja nem tölthető be: %1").arg(module.errorString()));
        return nullptr;
    }
    const auto entry = reinterpret_cast<TNewSoundServer>(module.resolve(NewSoundServerName));
    if (!entry)
        SaySilent(QCoreApplication::translate("SoundModule", "a hang modulja (%1) a játék egy másik változatáé: nincs benne %2")
                      .arg(found->Path, QString::fromLatin1(NewSoundServerName)));
    return entry;
}

} // namespace

std::unique_ptr<TSoundServer> NewSoundServer(const QStringList& folders)
{
    // Initialised once, even if two audio threads arrive together: the second waits for the first.
    // A null result is kept too, so a failed load is not retried and later folders are ignored.
    static const TNewSoundServer entry = LoadModule(folders);
    return std::unique_ptr<TSoundServer>(entry ? entry() : nullptr);
}
