#include "CommandLine.h"

#include "FileName.h"
#include "Language.h"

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

// The texts are printed before the application exists: in the language of the interface
// through its translations themselves (TInterfaceTexts::Early).
const char* const Context = "CommandLine";

QString Text(const char* source)
{
    return InterfaceTexts().Early(Context, source);
}

const char* const HelpText = QT_TRANSLATE_NOOP(
    "CommandLine",
    "Használat: mirvel [kapcsolók] [JÁTSZMA.mirvel]\n"
    "Mirvel: mankala-féle táblajáték két játékosnak.\n"
    "A JÁTSZMA.mirvel fájlban mentett játszmát nyitja meg, nélküle új játékot kezd.\n"
    "\n"
    "Kapcsolók:\n"
    "  -h, --help     kiírja ezt a súgót\n"
    "  -v, --version  kiírja a program változatát\n"
    "\n"
    "A Qt kapcsolói (például -platform, -style, -display) is használhatók.\n");

// The name of the option an argument gives ("platform" of "-platform" and of "--platform=x"),
// or empty for an argument that is not an option.
QString OptionName(const QString& argument)
{
    if (!argument.startsWith(QLatin1Char('-')))
        return {};
    const QString option = argument.section(QLatin1Char('='), 0, 0);
    return option.mid(option.startsWith(QStringLiteral("--")) ? 2 : 1);
}

bool TakesValue(const QString& name)
{
    for (const char* option : QtOptionsWithValue)
        if (name == QLatin1String(option))
            return true;
    return false;
}

// Why the parser refused the arguments: an option it does not know, an option that takes a
// value without one (only the last argument can be that), or a value for an option that
// takes none.
QString ParseError(const QCommandLineParser& parser, const QStringList& arguments)
{
    const QStringList unknown = parser.unknownOptionNames();
    const QStringList given = arguments.mid(1);
    if (!unknown.isEmpty())
        for (const QString& argument : given)
            if (OptionName(argument) == unknown.first())
                return Text(QT_TRANSLATE_NOOP("CommandLine", "ismeretlen kapcsoló: %1")).arg(argument.section(QLatin1Char('='), 0, 0));
    if (!given.isEmpty() && TakesValue(OptionName(given.last())) && !given.last().contains(QLatin1Char('=')))
        return Text(QT_TRANSLATE_NOOP("CommandLine", "érték nélküli kapcsoló: %1")).arg(given.last());
    for (const QString& argument : given)
        if (!OptionName(argument).isEmpty() && !TakesValue(OptionName(argument)) && argument.contains(QLatin1Char('=')))
            return Text(QT_TRANSLATE_NOOP("CommandLine", "a kapcsoló nem kap értéket: %1")).arg(argument);
    return parser.errorText();
}

// After an error, where the options are told.
QString SeeHelp()
{
    return Text(QT_TRANSLATE_NOOP("CommandLine", " (a kapcsolókat a mirvel --help írja ki)"));
}

// Where the first argument that is not an option stands, as the parser takes them: after "--"
// every argument, before it any but a word that begins with a dash (a lone "-" is a name), and
// not the value that follows an option that takes one without "="; 0 when there is none.
int FirstNameAt(const QStringList& arguments)
{
    bool optionsEnded = false;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (!optionsEnded && argument == QStringLiteral("--")) {
            optionsEnded = true;
        } else if (!optionsEnded && argument.size() > 1 && argument.startsWith(QLatin1Char('-'))) {
            if (TakesValue(OptionName(argument)) && !argument.contains(QLatin1Char('=')))
                ++i;
        } else {
            return i;
        }
    }
    return 0;
}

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
    for (const char* name : QtOptionsWithValue)
        parser.addOption(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
    for (const char* name : QtFlags)
        parser.addOption(QCommandLineOption(QString::fromLatin1(name)));

    if (!parser.parse(arguments))
        return {TCommandLine::TAction::Error, ParseError(parser, arguments) + SeeHelp(), {}};
    if (parser.isSet(help))
        return {TCommandLine::TAction::Help, Text(HelpText), {}};
    if (parser.isSet(version))
        return {TCommandLine::TAction::Version, QStringLiteral("mirvel %1\n").arg(QStringLiteral(MIRVEL_VERSION)), {}};
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        return {TCommandLine::TAction::Error, Text(QT_TRANSLATE_NOOP("CommandLine", "nem várt argumentum: %1")).arg(files[1]) + SeeHelp(), {}};
    return {TCommandLine::TAction::Play, {}, files.value(0)};
}

TCommandLine ReadCommandLine(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    TCommandLine line = ReadCommandLine(arguments);
    const int at = FirstNameAt(arguments);
    if (line.Action == TCommandLine::TAction::Play && at > 0 && arguments[at] == line.GameFile)
        line.GameFile = FileNameText(QByteArray(argv[at]));
    return line;
}
