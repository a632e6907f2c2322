// What the controller's tests share: a store of games in memory, and a wait on the events.
#pragma once

#include "GameStore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>

#include <map>
#include <optional>

// A store of games in memory: a file name holds a saved game; one named "full" cannot be
// written, one named "silent" fails without saying why.
struct TMemoryGames : TGameStore {
    std::map<QString, TSavedGame> Files;
    bool Write(const QString& file, const TSavedGame& game, QString& reason) override
    {
        if (file == "silent")
            return false;
        if (file == "full") {
            reason = "A lemez megtelt.";
            return false;
        }
        Files[file] = game;
        return true;
    }
    std::optional<TSavedGame> Read(const QString& file, const TMirvelTable&, QString& reason) override
    {
        const auto found = Files.find(file);
        if (found == Files.end()) {
            reason = "Nincs ilyen fájl.";
            return std::nullopt;
        }
        return found->second;
    }
};

// Handles the events until done holds or the time is over; whether it holds.
template <typename Done>
bool EventsUntil(Done done, int milliseconds = 20000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    return done();
}
