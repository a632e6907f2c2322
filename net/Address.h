// Addresses as a player writes them: the port a host offers, the host and port a guest joins
// ("name:port", "192.168.1.5:24680", "[::1]:24680"), and the addresses of this machine that a
// host tells its guest. The command line and the dialog read them alike.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

struct THostPort {
    QString Host;
    quint16 Port = 0;
};

// A port, 1 .. 65535 in decimal; nothing when the text is none.
std::optional<quint16> ReadPort(const QString& text);
// A host name or an IPv4 address, or an IPv6 address in brackets, then ":" and a port; nothing
// when the text is none of these (an IPv6 address without its brackets among them: its last
// part could be the port).
std::optional<THostPort> ReadHostPort(const QString& text);
// The host and port as a player writes them: an IPv6 address in brackets.
QString WrittenHostPort(const THostPort& address);
// This machine's addresses with the port, as a guest writes them: the ones other machines may
// reach first, loopback last, none that needs an interface named with it (IPv6 link-local).
QStringList LocalAddresses(quint16 port);
