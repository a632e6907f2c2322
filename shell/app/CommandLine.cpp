#include "CommandLine.h"

#include "Address.h"
#include "CodeProof.h"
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
// The program's own options that take a value: the network game's.
const char* const NetworkOptions[] = {"host", "join", "code"};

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
    "  --host PORT [--code KÓD]\n"
    "                 hálózati játékot kínál ezen a porton, ezzel a hatjegyű meghívókóddal\n"
    "                 (nélküle újat készít)\n"
    "  --join GÉP:PORT --code KÓD\n"
    "                 csatlakozik egy másik gép hálózati játékához (IPv6-cím\n"
    "                 szögletes zárójelben: [::1]:24680)\n"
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
    for (const char* option : NetworkOptions)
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

// What a command line that does not start the game says.
TCommandLine Said(TCommandLine::TAction action, const QString& text)
{
    TCommandLine line;
    line.Action = action;
    line.Text = text;
    return line;
}

// The network game the options ask for, checked; an error when they ask for none that can be.
TCommandLine NetworkGame(const QCommandLineParser& parser, const QStringList& files)
{
    TCommandLine line;
    const bool host = parser.isSet(QStringLiteral("host")), join = parser.isSet(QStringLiteral("join"));
    const bool code = parser.isSet(QStringLiteral("code"));
    auto error = [](const QString& text) { return Said(TCommandLine::TAction::Error, text + SeeHelp()); };
    if (host && join)
        return error(Text(QT_TRANSLATE_NOOP("CommandLine", "a --host és a --join nem adható meg együtt")));
    if (!host && !join) {
        if (code)
            return error(Text(QT_TRANSLATE_NOOP("CommandLine", "a --code csak a --host vagy a --join mellé adható meg")));
        return line;
    }
    if (!files.isEmpty())
        return error(Text(QT_TRANSLATE_NOOP("CommandLine", "hálózati játék mellé nem adható meg játszmafájl: %1")).arg(files.first()));
    line.Code = parser.value(QStringLiteral("code"));
    if (code && !IsInvitationCode(line.Code))
        return error(Text(QT_TRANSLATE_NOOP("CommandLine", "rossz meghívókód: %1 (hat számjegy kell)")).arg(line.Code));
    if (host) {
        const QString port = parser.value(QStringLiteral("host"));
        const std::optional<quint16> read = ReadPort(port);
        if (!read)
            return error(Text(QT_TRANSLATE_NOOP("CommandLine", "rossz port: %1 (1 és 65535 közötti szám kell)")).arg(port));
        line.Network = TCommandLine::TNetwork::Host;
        line.Port = *read;
        return line;
    }
    if (!code)
        return error(Text(QT_TRANSLATE_NOOP("CommandLine", "a --join mellé a meghívókód is kell (--code KÓD)")));
    const QString address = parser.value(QStringLiteral("join"));
    const std::optional<THostPort> read = ReadHostPort(address);
    if (!read)
        return error(Text(QT_TRANSLATE_NOOP("CommandLine", "rossz cím: %1 (GÉP:PORT kell, IPv6-cím szögletes zárójelben: [::1]:24680)"))
                         .arg(address));
    line.Network = TCommandLine::TNetwork::Join;
    line.HostName = read->Host;
    line.Port = read->Port;
    return line;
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
    for (const char* name : NetworkOptions)
        parser.addOption(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));

    if (!parser.parse(arguments))
        return Said(TCommandLine::TAction::Error, ParseError(parser, arguments) + SeeHelp());
    if (parser.isSet(help))
        return Said(TCommandLine::TAction::Help, Text(HelpText));
    if (parser.isSet(version))
        return Said(TCommandLine::TAction::Version, QStringLiteral("mirvel %1\n").arg(QStringLiteral(MIRVEL_VERSION)));
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        return Said(TCommandLine::TAction::Error, Text(QT_TRANSLATE_NOOP("CommandLine", "nem várt argumentum: %1")).arg(files[1]) + SeeHelp());
    TCommandLine line = NetworkGame(parser, files);
    if (line.Action == TCommandLine::TAction::Play)
        line.GameFile = files.value(0);
    return line;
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
