// a11yprobe: what a screen reader hears of the game, on the accessibility bus (AT-SPI) of the
// desktop session, for the end-to-end tests.
//
//   a11yprobe enable
//       says on the session bus, as a screen reader does when it starts, that one runs:
//       programs started afterwards hand their accessible objects to the accessibility bus.
//   a11yprobe tree
//       prints every accessible object of every program on the bus, depth first, one line
//       each: ROLE<TAB>NAME<TAB>STATES, where STATES holds "enabled" and "focused" when they
//       are set.
//   a11yprobe boxes [WINDOW]
//       the same objects, each as ROLE<TAB>NAME<TAB>X Y W H: where it lies on the screen, in
//       its pixels (an object that tells no place is left out); with a window's name, only that
//       window and the objects in it.
//   a11yprobe described NAME
//       prints the description of every object of that name, one a line: what a screen reader
//       says of it after its name.
//   a11yprobe listen SECONDS
//       asks for the events a screen reader reads out and prints each as it comes, for the
//       given seconds: "focus<TAB>NAME" (the object of that name has the focus now),
//       "name<TAB>NAME" (an object's name has changed, and is NAME now).
//
// The session bus is the one of DBUS_SESSION_BUS_ADDRESS; the accessibility bus is the one its
// org.a11y.Bus names.

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QList>
#include <QThread>
#include <QTimer>

#include <cstdio>

namespace {

const char* const AccessibleInterface = "org.a11y.atspi.Accessible";
// Bits of an object's state set (AtspiStateType).
constexpr int EnabledBit = 8;
constexpr int FocusedBit = 12;

int Usage()
{
    std::fprintf(stderr,
                 "usage: a11yprobe enable\n"
                 "       a11yprobe tree\n"
                 "       a11yprobe boxes [WINDOW]\n"
                 "       a11yprobe described NAME\n"
                 "       a11yprobe listen SECONDS\n");
    return 2;
}

void Print(const QString& line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

// A call to org.a11y.Bus on the session bus; waits up to two seconds for it to be there.
QDBusMessage CallA11yBus(const QString& interface, const QString& method, const QVariantList& arguments)
{
    QDBusMessage call = QDBusMessage::createMethodCall("org.a11y.Bus", "/org/a11y/bus", interface, method);
    call.setArguments(arguments);
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        const QDBusMessage reply = QDBusConnection::sessionBus().call(call);
        if (reply.type() == QDBusMessage::ReplyMessage || clock.elapsed() > 2000)
            return reply;
        QThread::msleep(50);
    }
}

bool Failed(const QDBusMessage& reply, const char* what)
{
    if (reply.type() == QDBusMessage::ReplyMessage)
        return false;
    std::fprintf(stderr, "a11yprobe: %s: %s\n", what, qPrintable(reply.errorMessage()));
    return true;
}

// An accessible object: the program that has it and its path there.
struct TObject {
    QString Service;
    QString Path;
};

QDBusMessage Call(const QDBusConnection& bus, const TObject& object, const QString& interface, const QString& method,
                  const QVariantList& arguments = {})
{
    QDBusMessage call = QDBusMessage::createMethodCall(object.Service, object.Path, interface, method);
    call.setArguments(arguments);
    return bus.call(call);
}

QString NameOf(const QDBusConnection& bus, const TObject& object)
{
    const QDBusMessage reply = Call(bus, object, "org.freedesktop.DBus.Properties", "Get", {AccessibleInterface, "Name"});
    if (reply.arguments().isEmpty())
        return QString();
    return reply.arguments()[0].value<QDBusVariant>().variant().toString();
}

QList<TObject> ChildrenOf(const QDBusConnection& bus, const TObject& object)
{
    QList<TObject> children;
    const QDBusMessage reply = Call(bus, object, AccessibleInterface, "GetChildren");
    if (reply.arguments().isEmpty())
        return children;
    const QDBusArgument list = reply.arguments()[0].value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) {
        TObject child;
        QDBusObjectPath path;
        list.beginStructure();
        list >> child.Service >> path;
        list.endStructure();
        child.Path = path.path();
        children << child;
    }
    list.endArray();
    return children;
}

QString StatesOf(const QDBusConnection& bus, const TObject& object)
{
    const QDBusMessage reply = Call(bus, object, AccessibleInterface, "GetState");
    if (reply.arguments().isEmpty())
        return QString();
    QList<uint> words;
    reply.arguments()[0].value<QDBusArgument>() >> words;
    const auto has = [&words](int bit) { return words.size() > bit / 32 && (words[bit / 32] >> (bit % 32)) & 1; };
    QStringList states;
    if (has(EnabledBit))
        states << "enabled";
    if (has(FocusedBit))
        states << "focused";
    return states.join(' ');
}

// Where the object lies on the screen (AtspiCoordType 0), or nothing when it tells no place.
// (Qt 6.4 gives a place in the window, type 1, with its size grown by the window's place.)
QString ExtentsOf(const QDBusConnection& bus, const TObject& object)
{
    const QDBusMessage reply = Call(bus, object, "org.a11y.atspi.Component", "GetExtents", {uint(0)});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return QString();
    int x = 0, y = 0, width = 0, height = 0;
    const QDBusArgument box = reply.arguments()[0].value<QDBusArgument>();
    box.beginStructure();
    box >> x >> y >> width >> height;
    box.endStructure();
    return QStringLiteral("%1 %2 %3 %4").arg(x).arg(y).arg(width).arg(height);
}

// The object and those in it; with a window's name, only once within the window of that name
// (printing says whether it is).
void PrintBoxes(const QDBusConnection& bus, const TObject& object, const QString& window, bool printing)
{
    const QString name = NameOf(bus, object);
    printing = printing || window.isEmpty() || name == window;
    const QString extents = printing ? ExtentsOf(bus, object) : QString();
    if (!extents.isEmpty()) {
        const QDBusMessage role = Call(bus, object, AccessibleInterface, "GetRoleName");
        Print(QStringLiteral("%1\t%2\t%3").arg(role.arguments().isEmpty() ? QString() : role.arguments()[0].toString(), name, extents));
    }
    for (const TObject& child : ChildrenOf(bus, object))
        PrintBoxes(bus, child, window, printing);
}

void PrintDescriptions(const QDBusConnection& bus, const TObject& object, const QString& name)
{
    if (NameOf(bus, object) == name) {
        const QDBusMessage reply =
            Call(bus, object, "org.freedesktop.DBus.Properties", "Get", {AccessibleInterface, "Description"});
        Print(reply.arguments().isEmpty() ? QString() : reply.arguments()[0].value<QDBusVariant>().variant().toString());
    }
    for (const TObject& child : ChildrenOf(bus, object))
        PrintDescriptions(bus, child, name);
}

void PrintTree(const QDBusConnection& bus, const TObject& object)
{
    const QDBusMessage role = Call(bus, object, AccessibleInterface, "GetRoleName");
    Print(QStringLiteral("%1\t%2\t%3")
              .arg(role.arguments().isEmpty() ? QString() : role.arguments()[0].toString(), NameOf(bus, object),
                   StatesOf(bus, object)));
    for (const TObject& child : ChildrenOf(bus, object))
        PrintTree(bus, child);
}

// Receives the events of the accessibility bus and prints those a screen reader reads out.
class TListener : public QObject {
    Q_OBJECT

public:
    explicit TListener(const QDBusConnection& bus) : Bus(bus) {}

public slots:
    void Focus(const QDBusMessage& event) { Print("focus\t" + NameOf(Bus, {event.service(), event.path()})); }
    // The event names the object whose name changed; a reader asks it for the new one.
    void PropertyChange(const QDBusMessage& event)
    {
        if (!event.arguments().isEmpty() && event.arguments()[0].toString() == "accessible-name")
            Print("name\t" + NameOf(Bus, {event.service(), event.path()}));
    }

private:
    QDBusConnection Bus;
};

int Listen(QDBusConnection bus, int seconds)
{
    TListener listener(bus);
    bus.connect(QString(), QString(), "org.a11y.atspi.Event.Focus", "Focus", &listener, SLOT(Focus(QDBusMessage)));
    bus.connect(QString(), QString(), "org.a11y.atspi.Event.Object", "PropertyChange", &listener,
                SLOT(PropertyChange(QDBusMessage)));
    // Programs send only the events some listener has asked the registry for.
    const TObject registry{"org.a11y.atspi.Registry", "/org/a11y/atspi/registry"};
    for (const char* event : {"focus:", "object:property-change:accessible-name"})
        if (Failed(Call(bus, registry, "org.a11y.atspi.Registry", "RegisterEvent", {QString(event), QStringList(), QString()}),
                   "registering for events"))
            return 1;
    Print("listening");
    QTimer::singleShot(seconds * 1000, qApp, &QCoreApplication::quit);
    return QCoreApplication::exec();
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.isEmpty())
        return Usage();
    const QString command = arguments[0];

    if (command == "enable" && arguments.size() == 1) {
        const QDBusMessage reply = CallA11yBus("org.freedesktop.DBus.Properties", "Set",
                                               {"org.a11y.Status", "ScreenReaderEnabled", QVariant::fromValue(QDBusVariant(true))});
        return Failed(reply, "saying that a screen reader runs") ? 1 : 0;
    }

    const QDBusMessage address = CallA11yBus("org.a11y.Bus", "GetAddress", {});
    if (Failed(address, "finding the accessibility bus"))
        return 1;
    QDBusConnection bus = QDBusConnection::connectToBus(address.arguments()[0].toString(), "a11y");
    if (!bus.isConnected()) {
        std::fprintf(stderr, "a11yprobe: cannot connect to the accessibility bus: %s\n", qPrintable(bus.lastError().message()));
        return 1;
    }

    const TObject desktop{"org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root"};
    if (command == "tree" && arguments.size() == 1) {
        for (const TObject& program : ChildrenOf(bus, desktop))
            PrintTree(bus, program);
        return 0;
    }
    if (command == "boxes" && arguments.size() <= 2) {
        for (const TObject& program : ChildrenOf(bus, desktop))
            PrintBoxes(bus, program, arguments.value(1), false);
        return 0;
    }
    if (command == "described" && arguments.size() == 2) {
        for (const TObject& program : ChildrenOf(bus, desktop))
            PrintDescriptions(bus, program, arguments[1]);
        return 0;
    }
    bool ok = false;
    if (command == "listen" && arguments.size() == 2) {
        const int seconds = arguments[1].toInt(&ok);
        if (ok && seconds > 0)
            return Listen(bus, seconds);
    }
    return Usage();
}

#include "a11yprobe.moc"
