/*
 * Parses the arguments and turns the outcome into one action with its text, leaving the printing
 * and the exit to the caller. A failed parse is answered first, then help, version and stray
 * arguments: --help with --version gives the help, --help with an unknown option an error. Qt's
 * options are declared only so that the parser accepts them; their values are not read here.
 */
#include "CommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#ifndef MIRVEL_VERSION
#error "MIRVEL_VERSION: the program's version"
#endif

namespace {

// The options that Qt's application objects take from the command line themselves: with a
// value, and without.
const char* const QtOptionsWithValue[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qmljsdebugger", "qwindowgeometry",
    "qwindowicon", "qwindowtitle", "session", "display", "geometry", "name", "style", "stylesheet",
};
const char* const QtFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

const QString HelpText = QStringLiteral(
    "Használat: mirvel [kapcsolók]\n"
    "Mirvel: mankala-féle táblajáték két játékosnak.\n"
    "\n"
    "Kapcsolók:\n"
    "  -h, --help     kiírja ezt a súgót\n"
    "  -v, --version  kiírja a program változatát\n"
    "\n"
    "A Qt kapcsolói (például -platform, -style, -display) is használhatók.\n");

// The unknown option as it was given: --name or -name.
QString AsGiven(const QString& name, const QStringList& arguments)
{
    // The parser reports an unknown name without its dashes, so the arguments after the program's
    // name are searched for it. The part from = on is cut off first: --foo=3 is matched and
    // returned as --foo.
    for (const QString& argument : arguments.mid(1)) {
        const QString option = argument.section(QLatin1Char('='), 0, 0);
        if (option == QLatin1Char('-') + name || option == QStringLiteral("--") + name)
            return option;
    }
    return QStringLiteral("--") + name;
}

const QString SeeHelp = QStringLiteral(" (a kapcsolókat a mirvel --help írja ki)");

} // namespace

TCommandLine ReadCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    // Qt's own options begin with a single dash: so "-platform" is one option, not -p -l ...
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOption(help);
    parser.addOption(version);
    // The value name makes the parser take the next argument as the option's value. Without it,
    // the second word of "-style fusion" would be refused below as a stray argument.
    for (const char* name : QtOptionsWithValue)
        parser.addOption(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
    for (const char* name : QtFlags)
        parser.addOption(QCommandLineOption(QString::fromLatin1(name)));

    // parse() only reports a failure, where process() would print a message and end the program
    // itself.
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty())
            return {TCommandLine::TAction::Error, QStringLiteral("ismeretlen kapcsoló: %1%2").arg(AsGiven(unknown.first(), arguments), SeeHelp)};
        // Otherwise an option that takes a value came last, without one.
        return {TCommandLine::TAction::Error, QStringLiteral("érték nélküli kapcsoló: %1%2").arg(arguments.last(), SeeHelp)};
    }
    if (parser.isSet(help))
        return {TCommandLine::TAction::Help, HelpText};
    // The help and version texts end with a newline of their own; the error texts have none.
    if (parser.isSet(version))
        return {TCommandLine::TAction::Version, QStringLiteral("mirvel %1\n").arg(QStringLiteral(MIRVEL_VERSION))};
    if (!parser.positionalArguments().isEmpty())
        return {TCommandLine::TAction::Error, QStringLiteral("nem várt argumentum: %1%2").arg(parser.positionalArguments().first(), SeeHelp)};
    // The defaults mean Play, with an empty text.
    return {};
}
