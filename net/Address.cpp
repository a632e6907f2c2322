/*
 * Turns the text a player types into a port, or a host with its port, and turns addresses back
 * into text. ReadHostPort splits at the last colon, lets ReadPort judge the right part, then tries
 * the left part as a bracketed IPv6 address, an IPv4 address and a host name, in that order. A
 * numeric address is returned as QHostAddress spells it, not as it was typed.
 */
#include "Address.h"

#include <QHostAddress>
#include <QNetworkInterface>

namespace {

// A host name: labels of letters, digits and hyphens joined by dots, as DNS has them.
bool IsHostName(const QString& name)
{
    if (name.isEmpty() || name.size() > 253)
        return false;
    for (const QString& label : name.split(u'.')) {
        if (label.isEmpty() || label.size() > 63 || label.startsWith(u'-') || label.endsWith(u'-'))
            return false;
        for (const QChar c : label)
            if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'-')
                return false;
    }
    return true;
}

QString Written(const QHostAddress& address, quint16 port)
{
    return address.protocol() == QAbstractSocket::IPv6Protocol ? QStringLiteral("[%1]:%2").arg(address.toString()).arg(port)
                                                                : QStringLiteral("%1:%2").arg(address.toString()).arg(port);
}

} // namespace

std::optional<quint16> ReadPort(const QString& text)
{
    // At most five digits, so toInt cannot overflow; 99999 still parses and falls to the range
    // check below. Leading zeros pass: 00080 gives 80.
    if (text.isEmpty() || text.size() > 5)
        return std::nullopt;
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    const int port = text.toInt();
    if (port < 1 || port > 65535)
        return std::nullopt;
    return static_cast<quint16>(port);
}

std::optional<THostPort> ReadHostPort(const QString& text)
{
    const qsizetype colon = text.lastIndexOf(u':');
    // Without a colon this is -1, and 0 means an empty host, as in :24680.
    if (colon <= 0)
        return std::nullopt;
    const std::optional<quint16> port = ReadPort(text.mid(colon + 1));
    if (!port)
        return std::nullopt;
    const QString host = text.left(colon);
    if (host.startsWith(u'[') && host.endsWith(u']')) {
        const QHostAddress address(host.mid(1, host.size() - 2));
        if (address.protocol() != QAbstractSocket::IPv6Protocol)
            return std::nullopt;
        return THostPort{address.toString(), *port};
    }
    // An unbracketed IPv6 text such as ::1:24680 was split at its last colon and still holds
    // others here.
    if (host.contains(u':'))
        return std::nullopt;
    const QHostAddress address(host);
    if (address.protocol() == QAbstractSocket::IPv4Protocol)
        return THostPort{address.toString(), *port};
    // Four dotted numbers that are no IPv4 address (256.1.1.1) are no name either.
    bool number = false;
    host.section(u'.', -1).toInt(&number);
    if (number || !IsHostName(host))
        return std::nullopt;
    return THostPort{host, *port};
}

QString WrittenHostPort(const THostPort& address)
{
    const QHostAddress numeric(address.Host);
    if (numeric.protocol() == QAbstractSocket::IPv6Protocol)
        return QStringLiteral("[%1]:%2").arg(address.Host).arg(address.Port);
    return QStringLiteral("%1:%2").arg(address.Host).arg(address.Port);
}

QStringList LocalAddresses(quint16 port)
{
    QStringList reachable, loopback;
    for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
        if (address.isLinkLocal() && address.protocol() == QAbstractSocket::IPv6Protocol)
            continue;
        (address.isLoopback() ? loopback : reachable) << Written(address, port);
    }
    return reachable + loopback;
}
