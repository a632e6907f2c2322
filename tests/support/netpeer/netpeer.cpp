// mirvel-netpeer join HOST:PORT CODE SCENARIO
// mirvel-netpeer host CODE SCENARIO
//
// The other side of a network game, scripted, for the tests: it speaks the protocol with the
// game's own message units and proof (so that it knows what is right) and then does what the
// scenario says, mostly what a game must refuse. It waits for the game's answer (a bye, the
// connection closed) and says on standard output what it got, one line a step; its status is 0
// when the game answered as it should, 1 when it did not, 2 for a usage error. Traffic goes
// only where it is told; a host listens on loopback, on a free port it prints ("listening
// PORT"). Every wait is bounded.
//
// As a guest (join):
//   garbage           a line that is no JSON; the host closes (bye "malformed")
//   long-line         1 MB without a line feed; the host closes
//   flood             through the handshake, then 200 pings at once; bye "flood"
//   out-of-turn       through the handshake, then the first move on its own pit while the host
//                     is to move; bye "out-of-turn"
//   illegal-move      through the handshake, waits for the host's first move, then plays pit 6
//                     (which the test's host refuses); bye "illegal-move"
//   wrong-code-4      four connections with a wrong code: three byes "wrong-code", then the
//                     port closed
//   silent            connects, says "connected", sends nothing and holds the connection open
//                     until the host closes it
//   resume-different  joins, leaves without a word, joins again with another line's hash; bye
//                     "different-games"
//   play              through the handshake, then plays pit 6 whenever it is told a move, and
//                     leaves with bye "quit" after its third
//   empty-pit         through the handshake, follows the game by the sowing rule and, on its
//                     turn, plays one of its pits that is empty (its last non-empty one while
//                     none is): the host's board refuses it; bye "illegal-move"
// As a host (host):
//   wrong-proof       answers the guest's proof with a wrong one; the guest closes
//   garbage           sends a line that is no JSON after its hello; the guest closes
#include "CodeProof.h"
#include "LineReader.h"
#include "Message.h"
#include "PlayedLine.h"
#include "Sowing.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <cstdio>
#include <optional>
#include <string>

namespace {

// The longest any step waits for the other side.
constexpr int WaitMilliseconds = 20000;

void Say(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// One connection, read message by message.
class TPeer {
public:
    explicit TPeer(QTcpSocket* socket) : Socket(socket) {}

    void SendLine(const std::string& line)
    {
        Socket->write(line.data(), static_cast<qint64>(line.size()));
        Socket->flush();
    }
    void Send(const TMessage& message) { SendLine(Encoded(message)); }

    // The next message; nothing when the connection closes, the time runs out or a line is
    // no message. A bye is kept as it comes.
    std::optional<TMessage> Receive(int milliseconds = WaitMilliseconds)
    {
        QElapsedTimer clock;
        clock.start();
        std::string line;
        while (!Reader.Next(line)) {
            if (Socket->state() != QAbstractSocket::ConnectedState && Socket->bytesAvailable() == 0)
                return std::nullopt;
            const int left = milliseconds - static_cast<int>(clock.elapsed());
            if (left <= 0)
                return std::nullopt;
            if (Socket->bytesAvailable() == 0 && !Socket->waitForReadyRead(left) && Socket->bytesAvailable() == 0)
                continue;
            const QByteArray bytes = Socket->readAll();
            Reader.Feed(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        }
        TLineFault fault;
        std::optional<TMessage> message = Decoded(line, fault);
        if (!message)
            Say("a line that is no message: " + line.substr(0, 80));
        else if (const TBye* bye = std::get_if<TBye>(&*message))
            Bye = bye->Reason;
        return message;
    }
    // Reads until the other side closes; true when it does within the time.
    bool UntilClosed(int milliseconds = WaitMilliseconds)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < milliseconds) {
            if (Socket->state() != QAbstractSocket::ConnectedState && Socket->bytesAvailable() == 0)
                return true;
            if (!Receive(milliseconds - static_cast<int>(clock.elapsed())) && Socket->state() != QAbstractSocket::ConnectedState)
                return true;
        }
        return false;
    }

    QTcpSocket* Socket;
    TLineReader Reader;
    std::string Bye;
};

template <typename T>
const T* Expect(TPeer& peer, const char* what)
{
    static std::optional<TMessage> last;
    last = peer.Receive();
    const T* message = last ? std::get_if<T>(&*last) : nullptr;
    if (!message)
        Say(std::string("no ") + what + (last ? std::string(", but ") + TypeName(*last) : std::string(", the connection closed")) +
            (peer.Bye.empty() ? std::string() : " \"" + peer.Bye + "\""));
    return message;
}

// The guest's side of the handshake, through the host's sync; then its own sync, the host's
// line or (when a hash is given) another.
std::optional<TSync> GuestHandshake(TPeer& peer, const QString& code, const TDigest* otherHash = nullptr)
{
    const THello* host = Expect<THello>(peer, "hello");
    if (!host)
        return std::nullopt;
    const TDigest hostNonce = host->Nonce;
    THello hello;
    hello.Role = TRole::Guest;
    hello.Name = "Peer";
    hello.Nonce = NewNonce();
    peer.Send(hello);
    peer.Send(TProof{ProofOf(code, TRole::Guest, hostNonce, hello.Nonce)});
    const TProof* proof = Expect<TProof>(peer, "proof");
    if (!proof)
        return std::nullopt;
    if (!SameDigest(proof->Mac, ProofOf(code, TRole::Host, hostNonce, hello.Nonce)))
        Say("the host's proof is wrong");
    const TSync* sync = Expect<TSync>(peer, "sync");
    if (!sync)
        return std::nullopt;
    TSync own = *sync;
    if (otherHash)
        own.Hash = *otherHash;
    peer.Send(own);
    Say("through the handshake");
    return *sync;
}

bool Connect(QTcpSocket& socket, const QString& host, quint16 port)
{
    socket.connectToHost(host, port);
    if (!socket.waitForConnected(WaitMilliseconds)) {
        Say("cannot connect: " + socket.errorString().toStdString());
        return false;
    }
    Say("connected");
    return true;
}

// The host closes the connection, having said this reason (or any, when none is asked).
bool ClosedWith(TPeer& peer, const std::string& reason)
{
    const bool closed = peer.UntilClosed();
    Say(closed ? "closed, bye \"" + peer.Bye + "\"" : "still open");
    return closed && (reason.empty() || peer.Bye == reason);
}

// Plays as a guest that knows the rules until its turn finds one of its pits empty, then plays
// that one; the host must refuse it.
bool EmptyPit(TPeer& peer, const TSync& sync)
{
    TCountPosition board{sync.Start.Counts, sync.Start.ToMove};
    int number = 0;
    for (int moves = 0; moves < 100; ++moves) {
        while (board.PlayerToMove == 0 && !RowIsEmpty(0, [&](int pit) { return board.Counts[pit]; })) {
            const TMoveMessage* move = Expect<TMoveMessage>(peer, "move");
            if (!move)
                return false;
            number = move->Number;
            PlayOn(board, move->Pit);
        }
        if (RowIsEmpty(1, [&](int pit) { return board.Counts[pit]; })) {
            Say("the game ended first");
            return false;
        }
        int pit = -1;
        for (int each = FirstPit(1); each <= LastPit(1); ++each)
            if (board.Counts[each] == 0)
                pit = each;
        if (pit >= 0) {
            Say("plays the empty pit " + std::to_string(pit));
            peer.Send(TMoveMessage{number + 1, pit});
            return ClosedWith(peer, "illegal-move");
        }
        for (int each = FirstPit(1); each <= LastPit(1); ++each)
            if (board.Counts[each] > 0)
                pit = each;
        peer.Send(TMoveMessage{++number, pit});
        PlayOn(board, pit);
    }
    return false;
}

int Join(const QString& host, quint16 port, const QString& code, const std::string& scenario)
{
    QTcpSocket socket;
    TPeer peer(&socket);
    if (scenario == "wrong-code-4") {
        QString wrong = code;
        wrong[5] = QChar(u'0' + (code[5].digitValue() + 1) % 10);
        bool right = true;
        for (int attempt = 1; attempt <= 4; ++attempt) {
            QTcpSocket again;
            TPeer other(&again);
            again.connectToHost(host, port);
            if (!again.waitForConnected(WaitMilliseconds)) {
                Say("attempt " + std::to_string(attempt) + ": refused");
                right = right && attempt == 4;
                continue;
            }
            // A port that is closed may still take the connection into its queue: the host
            // then closes it at once, without a hello.
            if (!GuestHandshake(other, wrong)) {
                const bool closed = other.UntilClosed();
                Say("attempt " + std::to_string(attempt) + ": bye \"" + other.Bye + "\"");
                right = right && closed && (attempt < 4 ? other.Bye == "wrong-code" : other.Bye.empty());
            } else {
                right = false;
            }
        }
        return right ? 0 : 1;
    }
    if (!Connect(socket, host, port))
        return 1;
    if (scenario == "garbage") {
        peer.Receive();
        peer.SendLine("\x01\xff garbage {{{\n");
        return ClosedWith(peer, "malformed") ? 0 : 1;
    }
    if (scenario == "long-line") {
        const std::string piece(64 * 1024, 'x');
        for (int i = 0; i < 16 && socket.state() == QAbstractSocket::ConnectedState; ++i) {
            socket.write(piece.data(), static_cast<qint64>(piece.size()));
            socket.waitForBytesWritten(1000);
        }
        // The host may close before it has read all of it: its bye may then be lost.
        return ClosedWith(peer, "") ? 0 : 1;
    }
    if (scenario == "silent") {
        return ClosedWith(peer, "") ? 0 : 1;
    }
    if (scenario == "resume-different") {
        if (!GuestHandshake(peer, code))
            return 1;
        socket.abort();
        // The host listens again once it has seen the connection go: until then it closes a
        // new one at once, without a word. A host that had not yet read the first one's sync
        // when this one came takes this one into its handshake, then reads that sync and ends
        // this one ("quit"). Either way this one comes again.
        TDigest otherHash{};
        otherHash.fill(0x5a);
        QElapsedTimer waited;
        waited.start();
        while (true) {
            QTcpSocket again;
            TPeer other(&again);
            again.connectToHost(host, port);
            if (again.waitForConnected(WaitMilliseconds)) {
                Say("connected again");
                if (GuestHandshake(other, code, &otherHash))
                    return ClosedWith(other, "different-games") ? 0 : 1;
                if (!other.Bye.empty() && other.Bye != "quit")
                    return 1;
            }
            if (waited.elapsed() > WaitMilliseconds) {
                Say("cannot connect again: " + again.errorString().toStdString());
                return 1;
            }
            again.abort();
            QThread::msleep(50);
        }
    }
    const std::optional<TSync> sync = GuestHandshake(peer, code);
    if (!sync)
        return 1;
    if (scenario == "flood") {
        std::string pings;
        for (int i = 0; i < 200; ++i)
            pings += Encoded(TPing{});
        peer.SendLine(pings);
        return ClosedWith(peer, "flood") ? 0 : 1;
    }
    if (scenario == "out-of-turn") {
        peer.Send(TMoveMessage{1, 6});
        return ClosedWith(peer, "out-of-turn") ? 0 : 1;
    }
    if (scenario == "illegal-move") {
        const TMoveMessage* move = Expect<TMoveMessage>(peer, "move");
        if (!move)
            return 1;
        peer.Send(TMoveMessage{move->Number + 1, 6});
        return ClosedWith(peer, "illegal-move") ? 0 : 1;
    }
    if (scenario == "empty-pit")
        return EmptyPit(peer, *sync) ? 0 : 1;
    if (scenario == "play") {
        for (int moves = 0; moves < 3;) {
            const std::optional<TMessage> message = peer.Receive();
            if (!message)
                return 1;
            if (const TMoveMessage* move = std::get_if<TMoveMessage>(&*message)) {
                peer.Send(TMoveMessage{move->Number + 1, 6 + moves});
                ++moves;
            }
        }
        peer.Send(TBye{"quit"});
        peer.Socket->waitForBytesWritten(1000);
        return 0;
    }
    Say("no such scenario: " + scenario);
    return 2;
}

int Host(const QString& code, const std::string& scenario)
{
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0)) {
        Say("cannot listen");
        return 1;
    }
    Say("listening " + std::to_string(server.serverPort()));
    if (!server.waitForNewConnection(WaitMilliseconds)) {
        Say("nobody came");
        return 1;
    }
    QTcpSocket* socket = server.nextPendingConnection();
    TPeer peer(socket);
    THello hello;
    hello.Role = TRole::Host;
    hello.Name = "Peer";
    hello.Nonce = NewNonce();
    peer.Send(hello);
    if (scenario == "garbage") {
        peer.SendLine("not json at all\n");
        return ClosedWith(peer, "malformed") ? 0 : 1;
    }
    const THello* guest = Expect<THello>(peer, "hello");
    if (!guest || !Expect<TProof>(peer, "proof"))
        return 1;
    if (scenario == "wrong-proof") {
        TDigest wrong = ProofOf(code, TRole::Guest, hello.Nonce, guest->Nonce);
        peer.Send(TProof{wrong});
        return ClosedWith(peer, "wrong-code") ? 0 : 1;
    }
    Say("no such scenario: " + scenario);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() == 5 && arguments[1] == "join") {
        const QString address = arguments[2];
        const qsizetype colon = address.lastIndexOf(u':');
        bool ok = false;
        const quint16 port = address.mid(colon + 1).toUShort(&ok);
        if (colon > 0 && ok)
            return Join(address.left(colon), port, arguments[3], arguments[4].toStdString());
    }
    if (arguments.size() == 4 && arguments[1] == "host")
        return Host(arguments[2], arguments[3].toStdString());
    std::fprintf(stderr, "usage: mirvel-netpeer join HOST:PORT CODE SCENARIO | host CODE SCENARIO\n");
    return 2;
}
