// One TCP connection of the link: the socket, the bounded reader of its lines, the bound on
// messages a second, and what was heard and sent when. It reads what comes as it comes, on the
// event loop of its thread, and never waits: each message, read and checked, is told by Arrived;
// the first fault ends it (Ended), after which nothing more of it is read or told.
//
// A fault of what came (a line that is no message, one too long, a flood) is said to the other
// side in a bye before the connection closes; a connection that goes, or takes nothing of what
// is sent, is only closed.
#pragma once

#include "LineReader.h"
#include "LinkEnd.h"
#include "Message.h"
#include "MessageRate.h"

#include <QObject>
#include <QTcpSocket>

#include <functional>

class TConnection : public QObject {
    Q_OBJECT

public:
    // Takes the socket over: one connected, or one under way to its host (a guest's).
    TConnection(QTcpSocket* socket, std::function<qint64()> clock, QObject* parent = nullptr);

    // Sends the message; a connection whose other side takes nothing any more is dropped.
    void Send(const TMessage& message);
    // Ends the connection for the reason: its bye, when it has one, sent and handed to the
    // system before the socket closes. Ended is not told: the caller knows.
    void End(const TLinkEnd& end);

    // Open until it has ended.
    bool IsOpen() const { return Open; }
    bool IsConnected() const { return Socket->state() == QAbstractSocket::ConnectedState; }
    // The other side's address, as the player would write it.
    QString PeerAddress() const;
    // When it was made, and when a whole message last came and one last went (clock times).
    qint64 Made = 0;
    qint64 LastHeard = 0;
    qint64 LastSent = 0;
    // The first bytes of the last line that came, to name it.
    std::string LastExcerpt;

signals:
    // The guest's connection has reached the host.
    void Connected();
    void Arrived(const TMessage& message);
    // It has ended by itself: what came was at fault, or it went.
    void Ended(const TLinkEnd& end);

private:
    void ReadSome();
    void Line(const std::string& line);
    void Fail(const TLinkEnd& end);
    void SocketFailed();

    QTcpSocket* Socket;
    std::function<qint64()> Clock;
    TLineReader Reader;
    TMessageRate Rate;
    bool Open = true;
    // The connection has reached the other side once.
    bool Reached = false;
};
