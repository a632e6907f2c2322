// What every test of the window starts from: a first start of the program, with a settings
// folder of its own, the default settings and a fixed seed.
#pragma once

#include "SettingsStore.h"
#include "Table.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>
#include <QVariant>

// Runs the program's events until done() holds, at most for the given time; whether it came.
// (QTest::qWait runs the events only once every 10 ms, which would slow a 1 ms animation down
// tenfold.)
template <typename Done>
bool EventsUntil(Done done, int milliseconds = 60000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return done();
}

struct TShellFixture {
    QTemporaryDir SettingsFolder;
    TQSettingsStore Store;

    TShellFixture()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, SettingsFolder.path());
        ResetSettings();
        DrawingEnabled = true;
        ReplaceRandom({});
        SeedRandom(2024);
        SettingsStore = &Store;
    }
    ~TShellFixture() { SettingsStore = nullptr; }
    TShellFixture(const TShellFixture&) = delete;
    TShellFixture& operator=(const TShellFixture&) = delete;

    // The settings file as the program finds it ("ProgramOptions/Name0", "DebugFlags").
    static QSettings File() { return QSettings(QSettings::NativeFormat, QSettings::UserScope, "Quildar", "Mirvel"); }
    static void Write(const QString& key, const QVariant& value) { File().setValue(key, value); }
};
