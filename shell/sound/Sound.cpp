#include "Sound.h"

#include "SoundOutput.h"

#include "MessageLog.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using namespace std::chrono_literals;

// A server that answers at all answers within milliseconds; after this long the audio thread
// is taken to be kept waiting.
constexpr auto HungAfter = 2s;
// The sound library gives up a request after 30 s without an answer; by this time a thread
// still kept is kept for good.
constexpr auto KeptForGoodAfter = 35s;
// How many threads are left to the server before the game stays silent: each costs a thread
// that waits for ever.
constexpr int MostThreadsLeft = 3;
// At the end the audio thread closes its stream within this time, unless the server keeps it:
// a server that answers lets it go within milliseconds, and the process is to end within 0.3 s
// of its window's close whatever the server does.
constexpr int EndWaitMs = 100;
// The message log's category of what the sound tells.
const char* const SoundCategory = "Sound";

// The audio threads that the server kept: left running (and reachable from here) until the
// process ends, which does not wait for them.
std::vector<QThread*>& ThreadsKeptByTheServer()
{
    static std::vector<QThread*> threads;
    return threads;
}

} // namespace

TSoundPlayer::TSoundPlayer(QStringList moduleFolders)
    : Folders(std::move(moduleFolders))
{
}

TSoundPlayer::~TSoundPlayer()
{
    if (!AudioThread)
        return;
    Output->Quit();
    if (AudioThread->wait(QDeadlineTimer(EndWaitMs)))
        delete AudioThread;
    else
        LeaveAudioThread();
}

void TSoundPlayer::Start()
{
    if (!AudioThread)
        StartAudioThread();
}

void TSoundPlayer::StartAudioThread()
{
    Output = std::make_shared<TSoundOutput>(Folders);
    AudioThread = QThread::create([output = Output] { output->Run(); });
    AudioThread->setObjectName(QStringLiteral("Mirvel sound"));
    AudioThread->start();
}

void TSoundPlayer::LeaveAudioThread()
{
    Output->Quit();
    ThreadsKeptByTheServer().push_back(AudioThread);
    AudioThread = nullptr;
}

// A file is read once: one that cannot be played stays silent for the whole run.
std::shared_ptr<const TWavSound> TSoundPlayer::Sound(const QString& path)
{
    const auto found = Sounds.find(path);
    if (found != Sounds.end())
        return found->second;
    TWavReading reading = ReadWavFile(path.toStdString());
    // Its silent end is not written to the server.
    reading.Sound.Samples.resize(AudibleFrames(reading.Sound) * reading.Sound.Channels);
    std::shared_ptr<const TWavSound> sound;
    if (reading.Error.empty() && !reading.Sound.Empty())
        sound = std::make_shared<const TWavSound>(std::move(reading.Sound));
    Sounds.emplace(path, sound);
    return sound;
}

void TSoundPlayer::Preload(const QString& path)
{
    Sound(path);
}

void TSoundPlayer::Ask(TSoundRequest request)
{
    Start();
    const auto busy = Output->Busy();
    if (busy >= HungAfter && !HangSaid) {
        HangSaid = true;
        const QString text = QCoreApplication::translate(
            "Sound", "mirvel: a hangkiszolgáló nem válaszol; amíg nem válaszol, a játék hang nélkül folytatódik");
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    }
    if (Output->ServerGone() && !GoneSaid) {
        GoneSaid = true;
        const QString text = QCoreApplication::translate(
            "Sound", "mirvel: a hangkiszolgáló nem érhető el; amíg vissza nem tér, a játék hang nélkül folytatódik");
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        if (Log)
            Log->DebugLog(text.toStdString(), SoundCategory);
    }
    if (busy >= KeptForGoodAfter && ThreadsLeft < MostThreadsLeft) {
        LeaveAudioThread();
        ++ThreadsLeft;
        StartAudioThread();
    }
    Output->Ask(std::move(request));
}

void TSoundPlayer::Play(const QString& path)
{
    Ask({Sound(path), TSoundRequest::TClock::now()});
}

// Before the thread has started nothing plays.
void TSoundPlayer::Stop()
{
    if (AudioThread)
        Ask({nullptr, TSoundRequest::TClock::now()});
}
