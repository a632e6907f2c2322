// The command line: read before any window opens, so that --help and --version work without
// a display.
//
//   mirvel [-h | --help] [-v | --version] [Qt's options]
//
// Qt's own options (-platform, -style, -display ...) are let through for the application
// object to take. Any other option, and any argument that is not an option, is an error.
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
};

// The exit status of a command line that cannot be used.
constexpr int ExitUsage = 2;

// Reads the program's arguments (the program's name first, as in argv).
TCommandLine ReadCommandLine(const QStringList& arguments);
