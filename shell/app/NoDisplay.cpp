/*
 * Prepares one line about the display in advance, then catches Qt's messages while the application
 * object is being made. A Qt message handler is a plain function, so the watch and Hold share
 * their state through file-wide variables, which leaves room for one watch at a time. The
 * constructor fills Line and installs Hold; from there either a fatal message prints Line and ends
 * the process, or the destructor puts the former handler back and replays what was held.
 */
#include "NoDisplay.h"

#include "Language.h"

#include <QMessageLogContext>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// A message of Qt's, kept until it can be written.
struct THeldMessage {
    QtMsgType Type;
    // Copies, because the context's pointers need not outlive the handler's call.
    QByteArray File, Function, Category;
    int Line;
    QString Text;
};

QtMessageHandler Previous = nullptr;
std::vector<THeldMessage> Held;
QByteArray Line;  // said when the window system cannot start

void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtFatalMsg) {
        Held.push_back({type, context.file, context.function, context.category, context.line, text});
        return;
    }
    std::fputs(Line.constData(), stderr);
    std::fflush(stderr);
    // Leaves without running destructors or exit handlers, as the application object may be half
    // built; hence the explicit flush before it.
    std::_Exit(1);
}

// The value of a Qt option of the command line ("-display :1", "--display=:1"), or empty.
QByteArray OptionValue(int argc, char* argv[], const QByteArray& name)
{
    for (int i = 1; i < argc; ++i) {
        QByteArray argument(argv[i]);
        if (argument == "--")
            break;
        // One dash is dropped so that both spellings compare alike: "--display=:1" becomes
        // "-display=:1".
        if (argument.startsWith("--"))
            argument.remove(0, 1);
        if (argument == "-" + name && i + 1 < argc)
            return argv[i + 1];
        // The 2 covers the dash and the "=": for "display" the value starts at 7 + 2 = 9, giving
        // ":1".
        if (argument.startsWith("-" + name + "="))
            return argument.mid(name.size() + 2);
    }
    return {};
}

} // namespace

namespace {

// Said before the application exists (TInterfaceTexts::Early).
QString Text(const char* source)
{
    return InterfaceTexts().Early("NoDisplay", source);
}

} // namespace

QByteArray NoDisplayLine(int argc, char* argv[])
{
    QByteArray platform = OptionValue(argc, argv, "platform");
    QByteArray platformFrom = "-platform";
    if (platform.isEmpty()) {
        platform = qgetenv("QT_QPA_PLATFORM");
        platformFrom = "QT_QPA_PLATFORM";
    }
    const QString need = Text(QT_TRANSLATE_NOOP("NoDisplay", "; a játék ablakához grafikus kijelző kell")) + QLatin1Char('\n');
    if (!platform.isEmpty() && !platform.startsWith("xcb"))
        return Text(QT_TRANSLATE_NOOP("NoDisplay", "mirvel: nem indítható el a(z) %1 ablakrendszer (%2)"))
                   .arg(QString::fromLocal8Bit(platform), QString::fromLatin1(platformFrom))
                   .append(need)
                   .toLocal8Bit();

    QStringList tried;
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    // With a platform named, here one beginning with "xcb", the Wayland display is left out of the
    // line.
    if (!wayland.isEmpty() && platform.isEmpty())
        tried << QStringLiteral("%1 (WAYLAND_DISPLAY)").arg(QString::fromLocal8Bit(wayland));
    QByteArray display = OptionValue(argc, argv, "display");
    QByteArray displayFrom = "-display";
    if (display.isEmpty()) {
        display = qgetenv("DISPLAY");
        displayFrom = "DISPLAY";
    }
    if (!display.isEmpty())
        tried << QStringLiteral("%1 (%2)").arg(QString::fromLocal8Bit(display), QString::fromLatin1(displayFrom));
    if (tried.isEmpty())
        return Text(QT_TRANSLATE_NOOP("NoDisplay", "mirvel: nincs megadva kijelző (a DISPLAY változó üres)")).append(need).toLocal8Bit();
    return Text(QT_TRANSLATE_NOOP("NoDisplay", "mirvel: nem érhető el a kijelző: %1"))
        .arg(tried.join(QStringLiteral(", ")))
        .append(need)
        .toLocal8Bit();
}

TDisplayWatch::TDisplayWatch(int argc, char* argv[])
{
    // Built before Hold is installed, since a fatal message can need it at once.
    Line = NoDisplayLine(argc, argv);
    Previous = qInstallMessageHandler(Hold);
}

TDisplayWatch::~TDisplayWatch()
{
    // Restored first, so that messages raised during the replay are not added to Held while it is
    // being walked.
    qInstallMessageHandler(Previous);
    for (const THeldMessage& message : Held) {
        const QMessageLogContext context(message.File.constData(), message.Line, message.Function.constData(),
                                         message.Category.constData());
        Previous(message.Type, context, message.Text);
    }
    Held.clear();
}
