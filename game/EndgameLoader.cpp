/*
 * Gets the endgame table on a background thread and shares it by reference-counted pointer. Need
 * starts Load there; Load publishes the result under Lock, then queues Ready to the object's own
 * thread. Destruction raises Cancel first, then joins.
 */
#include "EndgameLoader.h"

#include "EndgameFile.h"

#include <QFile>

#include <cstdio>

namespace {

// One line on standard error, as the program says what it cannot do.
void Say(const QString& text)
{
    std::fprintf(stderr, "mirvel: %s\n", text.toLocal8Bit().constData());
}

} // namespace

TEndgameLoader::TEndgameLoader(int balls) : Balls(balls) {}

TEndgameLoader::~TEndgameLoader()
{
    // Raised before the join, which would otherwise last as long as a whole build.
    Cancel = true;
    Wait();
}

void TEndgameLoader::SetFile(const QString& file)
{
    File = file;
}

void TEndgameLoader::Need()
{
    // A finished thread stays joinable until Wait joins it, so repeated calls before then start no
    // second load.
    if (File.isEmpty() || Thread.joinable())
        return;
    // The name is copied, so the thread never reads File.
    Thread = std::thread([this, file = File] { Load(file); });
}

std::shared_ptr<const TEndgameTable> TEndgameLoader::Table() const
{
    const std::lock_guard<std::mutex> locked(Lock);
    // The pointer is copied before the lock is released; the caller's copy keeps the table alive.
    return Loaded;
}

void TEndgameLoader::Wait()
{
    if (Thread.joinable())
        Thread.join();
}

void TEndgameLoader::Load(const QString& name)
{
    using TStatus = TEndgameFileRead::TStatus;
    TEndgameLoad load = ReadOrBuildEndgameFile(QFile::encodeName(name).toStdString(), {Balls, 1, &Cancel});
    if (!load.Table)
        return;  // cancelled
    if (load.Read == TStatus::Damaged)
        Say(tr("a végjátéktábla sérült volt, újra elkészült: %1").arg(name));
    else if (load.Read == TStatus::OtherVersion)
        Say(tr("a végjátéktábla más változatú volt, újra elkészült: %1").arg(name));
    else if (load.Read == TStatus::Unreadable)
        Say(tr("a végjátéktábla nem olvasható, újra elkészült: %1: %2").arg(name, qt_error_string(load.ReadError)));
    if (load.WriteFailure)
        Say(tr("a végjátéktábla nem tartható meg: %1: %2")
                .arg(QFile::decodeName(QByteArray::fromStdString(load.WriteFailure->File)),
                     qt_error_string(load.WriteFailure->Error)));
    // Set before the table is published, so whoever sees the table finds this already settled.
    WasBuilt = load.Read != TStatus::Read;
    {
        const std::lock_guard<std::mutex> locked(Lock);
        Loaded = std::make_shared<const TEndgameTable>(std::move(*load.Table));
    }
    // Queued, so a loader destroyed first never emits it.
    QMetaObject::invokeMethod(this, [this] { emit Ready(); }, Qt::QueuedConnection);
}
