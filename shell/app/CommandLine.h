// The command line: read before any window opens, so that --help and --version work without
// a display.
//
//   mirvel [-h | --help] [-v | --version] [Qt's options] [GAME.mirvel]
//   mirvel [Qt's options] --host PORT [--code CODE]
//   mirvel [Qt's options] --join HOST:PORT --code CODE
//
// Qt's own options (-platform, -style, -display ...) are let through for the application
// object to take. Any other option is an error. One argument that is not an option is a saved
// game to open (after "--", one that begins with a dash too); a second one is an error.
// --host offers a network game on the port (with the code given, or a fresh one), --join joins
// the host's (an IPv6 address in brackets: [::1]:24680); either with a game file, or both
// together, is an error.
#pragma once

#include <QString>
#include <QStringList>

struct TCommandLine {
    enum class TAction {
        Play,     // start the game
        Help,     // print Text and end
        Version,  // print Text and end
        Error     // print Text, one line, on standard error and end with ExitUsage
    };
    TAction Action = TAction::Play;
    QString Text;
    QString GameFile;  // Play: the saved game to open, or empty for a new game
    // Play: a network game to host on Port, or to join at HostName and Port, with the code
    // (a host's may be empty: a fresh one is made).
    enum class TNetwork { None, Host, Join };
    TNetwork Network = TNetwork::None;
    quint16 Port = 0;
    QString HostName;
    QString Code;
};

// The exit status of a command line that cannot be used.
constexpr int ExitUsage = 2;

// Reads the program's arguments (the program's name first, as in argv).
TCommandLine ReadCommandLine(const QStringList& arguments);
// The same from main()'s arguments. The game's name keeps the very bytes given (FileName.h): a
// name that is not UTF-8 (a Latin-2 name from an old disk) opens as it is.
TCommandLine ReadCommandLine(int argc, char* argv[]);
