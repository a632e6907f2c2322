/*
 * Carries messages over one TCP socket: Send encodes a message to a line, and ReadSome feeds the
 * bytes that come to the line reader and passes each whole line to Line, which counts it, decodes
 * it and emits Arrived. A fault found on the way goes through Fail, which ends the connection and
 * then emits Ended; SocketFailed does the like for a socket that went by itself. Open guards them
 * all: it is cleared before the socket is closed, so the signals the closing socket raises find it
 * false and Ended is told at most once.
 */
#include "Connection.h"

#include <QCoreApplication>
#include <QHostAddress>

namespace {

// What is read from the socket at once: the line being read and this, at most, are held.
constexpr qint64 ReadPiece = 16 * 1024;
// What Qt holds for the socket beyond that, before it stops reading from the system.
constexpr qint64 SocketBuffer = 64 * 1024;
// What came, as far as a message names it.
constexpr std::size_t ExcerptBytes = 240;

} // namespace

TConnection::TConnection(QTcpSocket* socket, std::function<qint64()> clock, QObject* parent)
    : QObject(parent), Socket(socket), Clock(std::move(clock))
{
    Socket->setParent(this);
    Socket->setReadBufferSize(SocketBuffer);
    Made = LastHeard = LastSent = Clock();
    const auto connected = [this] {
        Reached = true;
        // Moves go as soon as they are written.
        Socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    };
    // A socket handed over already connected raises no connected signal any more, so its setup
    // runs here.
    if (IsConnected())
        connected();
    connect(Socket, &QTcpSocket::connected, this, [this, connected] {
        connected();
        if (Open)
            emit Connected();
    });
    connect(Socket, &QTcpSocket::readyRead, this, &TConnection::ReadSome);
    connect(Socket, &QTcpSocket::errorOccurred, this, &TConnection::SocketFailed);
    connect(Socket, &QTcpSocket::disconnected, this, &TConnection::SocketFailed);
}

QString TConnection::PeerAddress() const
{
    const QHostAddress address = Socket->peerAddress();
    const QString host = address.protocol() == QAbstractSocket::IPv6Protocol && !address.toIPv4Address()
                             ? QStringLiteral("[%1]").arg(address.toString())
                             : QHostAddress(address.toIPv4Address()).toString();
    return QStringLiteral("%1:%2").arg(host).arg(Socket->peerPort());
}

void TConnection::Send(const TMessage& message)
{
    if (!Open)
        return;
    // Bytes pile up here when the other side stops reading; without the limit the buffer would
    // grow with each message.
    if (Socket->bytesToWrite() > MaxUnsentBytes) {
        Fail({TLinkEnd::TKind::NotReading});
        return;
    }
    const std::string line = Encoded(message);
    Socket->write(line.data(), static_cast<qint64>(line.size()));
    LastSent = Clock();
}

void TConnection::End(const TLinkEnd& end)
{
    if (!Open)
        return;
    Open = false;
    if (const char* reason = end.ByeReason(); reason && IsConnected()) {
        const std::string line = Encoded(TBye{reason});
        Socket->write(line.data(), static_cast<qint64>(line.size()));
        // Into the system's hands now, so that it goes even if the program ends at once.
        Socket->flush();
        Socket->disconnectFromHost();
    } else {
        Socket->abort();
    }
}

void TConnection::ReadSome()
{
    char piece[ReadPiece];
    std::string line;
    // A listener to Arrived may end the connection, so Open is tested before each piece and each
    // line.
    while (Open && Socket->bytesAvailable() > 0) {
        const qint64 read = Socket->read(piece, sizeof piece);
        if (read <= 0)
            break;
        Reader.Feed(std::string_view(piece, static_cast<std::size_t>(read)));
        while (Open && Reader.Next(line))
            Line(line);
        if (Open && Reader.Overlong()) {
            TLinkEnd end{TLinkEnd::TKind::Oversized};
            end.Excerpt = std::string(Reader.Held().substr(0, ExcerptBytes));
            Fail(end);
        }
    }
}

void TConnection::Line(const std::string& line)
{
    const qint64 now = Clock();
    // Counted before decoding, so a flood is stopped without parsing the line that exceeds the
    // rate.
    if (!Rate.Arrived(now)) {
        Fail({TLinkEnd::TKind::Flood});
        return;
    }
    LastExcerpt = line.substr(0, ExcerptBytes);
    TLineFault fault;
    const std::optional<TMessage> message = Decoded(line, fault);
    if (!message) {
        TLinkEnd end{TLinkEnd::TKind::Malformed};
        end.Fault = fault;
        end.Excerpt = LastExcerpt;
        Fail(end);
        return;
    }
    // Set only for a line that decoded, and before Arrived, so that its listeners see the new
    // time.
    LastHeard = now;
    emit Arrived(*message);
}

void TConnection::Fail(const TLinkEnd& end)
{
    if (!Open)
        return;
    End(end);
    emit Ended(end);
}

void TConnection::SocketFailed()
{
    if (!Open)
        return;
    // What came before the connection went is still read: a goodbye, say.
    ReadSome();
    if (!Open)
        return;
    // Reached tells a connection that was lost from one that was never made.
    TLinkEnd end{Reached ? TLinkEnd::TKind::Dropped : TLinkEnd::TKind::ConnectFailed};
    switch (Socket->error()) {
    case QAbstractSocket::RemoteHostClosedError:
        end.Detail = QCoreApplication::translate("LinkEnd", "a másik fél bezárta a kapcsolatot.");
        break;
    case QAbstractSocket::ConnectionRefusedError:
        end.Detail = QCoreApplication::translate("LinkEnd", "a gazda nem fogad kapcsolatot ezen a címen.");
        break;
    case QAbstractSocket::HostNotFoundError:
        end.Detail = QCoreApplication::translate("LinkEnd", "nincs ilyen nevű gép.");
        break;
    // This is also what error() gives when no error was set, so there is no detail to tell.
    case QAbstractSocket::UnknownSocketError:
        break;
    default:
        end.Detail = Socket->errorString();
        break;
    }
    Open = false;
    Socket->abort();
    emit Ended(end);
}
