// The network game's link, as the game sees it: host a game or join one, send one's moves,
// hear the other side's, propose and answer, and hear when the link is lost, resumed or over
// (docs/network.md is the protocol it speaks).
//
//   commands in              state         signals out
//   Host, Join, Rejoin,      Idle          Started, Resumed,
//   SendMove, Laid,          Listening     MoveArrived,
//   ProposeUndo,             Locked        ProposalArrived, ProposalAgreed,
//   ProposeNewGame,          Connecting    ProposalDeclined,
//   ProposeOpen, Answer,     Playing       LinkLost, Notice
//   RefuseMove, Close,       Dropped
//   Tick                     Ended
//
// It runs on the event loop of its thread and never waits: sockets, their reading and every
// timer are Qt's, each message is checked as it comes. The rules stay the board's: the session
// checks the form of what comes, its numbering and the turn, and the game checks each move it is
// told on its own board (RefuseMove ends the link on one its board does not allow). Which player
// moves after a move is the rules' too: the game tells it (Laid) once its board has played the
// move, and a move of the other side that comes before is held until then.
//
// Whatever comes that is malformed, too long, too much, out of its place, out of turn or
// wrongly numbered ends the link with LinkLost, worded for the player and naming what came;
// nothing of it reaches the game as a move. A link that goes without a goodbye (silence, a
// reset) is dropped: the game and its line are kept, the host listens again with the same port
// and code, and the guest may come back (Rejoin).
//
// The signals are emitted last in what emits them: a slot may call any command, Close
// included; one that would delete the session uses deleteLater.
#pragma once

#include "Connection.h"
#include "Handshake.h"
#include "LinkEnd.h"
#include "Message.h"
#include "PlayedLine.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The session's own timer: the pings, the silence, the handshakes' time and the host's lock are
// looked at this often.
constexpr int SessionTickMilliseconds = 250;

class TSession : public QObject {
    Q_OBJECT

public:
    enum class TState {
        Idle,        // nothing yet
        Listening,   // the host waits for its guest (again, after a drop)
        Locked,      // the host's port is closed after wrong codes, until the lock ends
        Connecting,  // the guest reaches the host and comes through the handshake
        Playing,     // the link stands
        Dropped,     // the guest's link has dropped: the game waits for Rejoin
        Ended,       // over for good
    };

    explicit TSession(QObject* parent = nullptr);
    ~TSession() override;

    // The clock of every time the session looks at, in milliseconds, monotonic; a test sets one
    // of its own and calls Tick itself.
    std::function<qint64()> Clock;
    // Calls Tick every SessionTickMilliseconds while a link or a port is open.
    QTimer Ticks;

    // The commands.
    // Hosts a game from the start: listens on the port (0: any free one) of every address of
    // this machine for a guest with the code. False, with the reason, when it cannot; the code
    // must be six digits (CodeProof.h).
    bool Host(quint16 port, const QString& code, const QString& name, const TStart& start, QString& reason);
    // Joins the host's game with the code; LinkLost tells when it fails. The host may be a name,
    // an IPv4 or an IPv6 address.
    void Join(const QString& host, quint16 port, const QString& code, const QString& name);
    // The guest's link has dropped: it joins again, for the same game.
    bool Rejoin();
    // Our move, on our turn, on one of our pits: sent, and the turn unknown until Laid. A
    // proposal of the other side that waits is declined first. False, and nothing sent, when it
    // is not ours to make now.
    bool SendMove(int pit);
    // The game's board has played the last move (ours or theirs) or laid the undo agreed: the
    // player to move now, -1 when the game is over.
    void Laid(int toMove);
    // Proposals, each with the next id: the line cut back to its first moves; a new game from
    // the start; a game opened, from the position on our board. 0, and nothing sent, when one of
    // ours waits already or the link does not stand.
    int ProposeUndo(int moves);
    int ProposeNewGame(const TStart& start);
    int ProposeOpen(const TStart& start);
    // Answers the other side's proposal; false when none waits.
    bool Answer(bool accept);
    // The move last told by MoveArrived is not allowed on our board: the link ends.
    void RefuseMove();
    // Says goodbye and closes everything: the link, the port.
    void Close();
    // Looks at the times: a ping due, a link silent, a handshake too long, the lock over.
    void Tick();

    // What it holds.
    TState State() const { return Now; }
    TRole Role() const { return OwnRole; }
    int Me() const { return PlayerOf(OwnRole); }
    // The port the host listens on (the one chosen, when 0 was asked).
    quint16 Port() const { return ListenPort; }
    // The other side's name, as its hello gave it: plain text.
    const QString& PeerName() const { return Peer; }
    const TPlayedLine& Line() const { return Played; }
    // It is our turn, and nothing stops a move of ours now.
    bool MayMove() const;
    // Why the link, or the last attempt at the host, ended last.
    const TLinkEnd& LastEnd() const { return Last; }

signals:
    // The other side has proven the code, and the game begins from the start (the host's).
    void Started(const QString& peerName, const TStart& start);
    // The dropped link stands again, the two lines compared alike.
    void Resumed(const QString& peerName);
    // The other side's move, checked for its form, number and turn: the game plays it, after
    // checking it is allowed on its board, and then says who moves (Laid).
    void MoveArrived(int number, int pit);
    // The other side proposes: the game asks its player and answers.
    void ProposalArrived(const TProposal& proposal);
    // A proposal, either side's, is agreed: the game lays it on its board (and, for an undo,
    // says who moves).
    void ProposalAgreed(const TProposal& proposal);
    // Our proposal is declined, or void (a move crossed it).
    void ProposalDeclined(const TProposal& proposal);
    // The link is down: over, or dropped and resumable. The reason is plain text.
    void LinkLost(const QString& reason, bool resumable);
    // What the host's player may want to know while it waits: a wrong code tried, the port
    // closed and opened again, an attempt that failed. Plain text.
    void Notice(const QString& text);

private:
    // A connection under way through its handshake.
    struct TAttempt {
        TConnection* Link = nullptr;
        THandshake Shake;
        bool Proven = false;
    };
    // A message held until it is its turn to be taken, and what it came as.
    struct THeld {
        TMessage Message;
        std::string Excerpt;
    };

    void Reset(TRole role, const QString& code, const QString& name);
    bool Listen(QString& reason);
    void Accept();
    void Connect();
    TConnection* AddAttempt(QTcpSocket* socket);
    TAttempt* AttemptOf(TConnection* link);
    void AttemptMessage(TAttempt& attempt, const TMessage& message);
    void AttemptSync(TAttempt& attempt, const TSync& sync);
    void EndAttempt(TConnection* link, const TLinkEnd& end);
    void RemoveAttempt(TConnection* link);
    void WrongCode(TConnection* link);
    void Begin(TConnection* link, bool resumed, const TSync& theirs, TLineMatch match);
    void LinkMessage(const TMessage& message);
    void Process();
    bool Take(const THeld& held);
    void Apply(const TProposal& proposal);
    void Fail(const TLinkEnd& end, const std::string& excerpt = {});
    void LinkEnded(const TLinkEnd& end);
    void EndAll(const TLinkEnd& end, bool tell);
    void Retire(TConnection* link);
    void Send(const TMessage& message);
    int Propose(TProposal proposal);
    void DeclineWaiting();

    TState Now = TState::Idle;
    TRole OwnRole = TRole::Host;
    QString Code;
    std::string OwnName;
    QString Peer;
    QElapsedTimer Since;
    // The host's port and its socket; the guest's host.
    std::unique_ptr<QTcpServer> Server;
    quint16 ListenPort = 0;
    QString JoinHost;
    quint16 JoinPort = 0;
    int WrongCodes = 0;
    qint64 LockedUntil = 0;
    // The connections in their handshake, and the link once one is through.
    std::vector<std::unique_ptr<TAttempt>> Attempts;
    TConnection* Link = nullptr;
    // The game: its line (the guest holds none before its first sync), whose turn it is once
    // the game has said so, and whether the link has stood once.
    TPlayedLine Played;
    bool HasLine = false;
    bool TurnKnown = false;
    int ToMove = 0;
    bool Stood = false;
    // What came and waits its turn; whether it is being taken.
    std::deque<THeld> Held;
    bool Processing = false;
    // The proposals: ours waiting for its answer, theirs waiting for ours; the last ids.
    std::optional<TProposal> Ours;
    std::optional<TProposal> Theirs;
    int OurLastId = 0;
    int TheirLastId = 0;
    TLinkEnd Last;
};
