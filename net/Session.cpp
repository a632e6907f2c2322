/*
 * Runs one side of a two-player network game, from the first connection to the last goodbye. A new
 * connection starts as an attempt in Attempts; the handshake proves the code, both sides exchange
 * syncs of their lines, and Begin turns the attempt into Link. From then on moves, proposals and
 * answers queue in Held, and Process hands them in order to Take, which checks them against
 * Played, the turn and the waiting proposals before it signals the game. A move stops the queue
 * until the game calls Laid, because the session cannot work out whose turn follows. A resumable
 * loss keeps Played for a later comparison, while other ends of the link close everything.
 */
#include "Session.h"

#include "CodeProof.h"

#include <QCoreApplication>
#include <QTcpSocket>

namespace {

// The name as the hello sends it: control characters as spaces, at most MaxWireNameLength
// UTF-16 code units (a surrogate pair kept whole), in UTF-8.
std::string WireName(const QString& name)
{
    // left() counts UTF-16 code units, so the cut may fall inside a surrogate pair; the lone high
    // half left at the end is then dropped, as it has no valid UTF-8 form.
    QString wire = name.left(MaxWireNameLength);
    if (wire.size() == MaxWireNameLength && wire.back().isHighSurrogate())
        wire.chop(1);
    for (QChar& c : wire)
        if (c.category() == QChar::Other_Control)
            c = u' ';
    return wire.toStdString();
}

} // namespace

TSession::TSession(QObject* parent) : QObject(parent)
{
    Since.start();
    // Set as a replaceable function: every time limit here reads Clock, so a substitute moves the
    // handshake, ping, silence and lock times together.
    Clock = [this] { return Since.elapsed(); };
    Ticks.setInterval(SessionTickMilliseconds);
    connect(&Ticks, &QTimer::timeout, this, &TSession::Tick);
}

// Closed without a word: the game says goodbye with Close before it lets the session go. The
// connections are its children, and go with it.
TSession::~TSession() = default;

// Clears what the last game left, including proposal ids and the count of wrong codes. It leaves
// the state Idle or Ended, so the caller has to set the next one. Rejoin does not come through
// here, since it needs the line and Stood kept.
void TSession::Reset(TRole role, const QString& code, const QString& name)
{
    EndAll({TLinkEnd::TKind::Closed}, false);
    OwnRole = role;
    Code = code;
    OwnName = WireName(name);
    Peer.clear();
    Played = {};
    HasLine = false;
    TurnKnown = false;
    Stood = false;
    WrongCodes = 0;
    OurLastId = TheirLastId = 0;
    Last = {};
}

bool TSession::Host(quint16 port, const QString& code, const QString& name, const TStart& start, QString& reason)
{
    // Checked before Reset, so a malformed code is refused without disturbing a game that is
    // running.
    if (!IsInvitationCode(code)) {
        reason = QCoreApplication::translate("Session", "A meghívókód hat számjegy.");
        return false;
    }
    Reset(TRole::Host, code, name);
    Played.Start = start;
    HasLine = true;
    ToMove = start.ToMove;
    TurnKnown = true;
    ListenPort = port;
    if (!Listen(reason)) {
        Now = TState::Ended;
        return false;
    }
    return true;
}

bool TSession::Listen(QString& reason)
{
    // The server stays open while a game is played, so after a drop the usual case is just a
    // change of state. A new server is made for a fresh game or after a lock, both of which
    // destroyed the old one.
    if (Server && Server->isListening()) {
        Now = TState::Listening;
        Ticks.start();
        return true;
    }
    Server = std::make_unique<QTcpServer>();
    connect(Server.get(), &QTcpServer::newConnection, this, &TSession::Accept);
    if (!Server->listen(QHostAddress::Any, ListenPort)) {
        reason = Server->serverError() == QAbstractSocket::AddressInUseError
                     ? QCoreApplication::translate("Session", "foglalt a port (%1).").arg(ListenPort)
                     : QCoreApplication::translate("Session", "nem sikerült a porton figyelni (%1): %2").arg(QString::number(ListenPort), Server->errorString());
        Server.reset();
        return false;
    }
    // Keeps the real port when 0 was asked; listening again after a lock then uses the number the
    // guest already knows.
    ListenPort = Server->serverPort();
    Now = TState::Listening;
    Ticks.start();
    return true;
}

void TSession::Accept()
{
    while (Server && Server->hasPendingConnections()) {
        QTcpSocket* socket = Server->nextPendingConnection();
        // Connections that come while a game is on, or while MaxHandshakes attempts are under way,
        // are still taken from the queue and aborted, so that they do not pile up as pending.
        if (Now != TState::Listening || Attempts.size() >= static_cast<std::size_t>(MaxHandshakes)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        AddAttempt(socket);
    }
}

void TSession::Join(const QString& host, quint16 port, const QString& code, const QString& name)
{
    Reset(TRole::Guest, code, name);
    JoinHost = host;
    JoinPort = port;
    Connect();
}

// True means that an attempt has begun, not that it succeeded: Resumed or LinkLost tells the
// outcome. The kept line is what AttemptSync compares with the host's.
bool TSession::Rejoin()
{
    if (OwnRole != TRole::Guest || Now != TState::Dropped)
        return false;
    Connect();
    return true;
}

void TSession::Connect()
{
    auto* socket = new QTcpSocket;
    // The attempt is registered and its signals wired before connectToHost, so that no outcome of
    // the connection can be missed.
    TConnection* link = AddAttempt(socket);
    Now = TState::Connecting;
    Ticks.start();
    // A malformed code takes the same way out as a failed attempt, so LinkLost is emitted before
    // Join returns.
    if (!IsInvitationCode(Code)) {
        TLinkEnd end{TLinkEnd::TKind::WrongCode};
        EndAttempt(link, end);
        return;
    }
    socket->connectToHost(JoinHost, JoinPort);
}

// The handlers capture the connection and look its attempt up each time instead of keeping a
// pointer to it: the attempt may have been removed by then, and the lookup gives null.
TConnection* TSession::AddAttempt(QTcpSocket* socket)
{
    auto attempt = std::make_unique<TAttempt>(TAttempt{new TConnection(socket, Clock, this), THandshake(OwnRole, Code, OwnName)});
    TConnection* link = attempt->Link;
    // Our hello goes as soon as the connection stands: at once at the host, once the guest's
    // has reached it.
    const auto hello = [this, link] {
        if (TAttempt* attempt = AttemptOf(link))
            link->Send(attempt->Shake.Hello());
    };
    connect(link, &TConnection::Connected, this, hello);
    connect(link, &TConnection::Arrived, this, [this, link](const TMessage& message) {
        if (TAttempt* attempt = AttemptOf(link))
            AttemptMessage(*attempt, message);
    });
    connect(link, &TConnection::Ended, this, [this, link](const TLinkEnd& end) {
        if (AttemptOf(link))
            EndAttempt(link, end);
    });
    // Has to come before the direct call of hello, which finds the attempt through this list and
    // would otherwise send nothing.
    Attempts.push_back(std::move(attempt));
    if (link->IsConnected())
        hello();
    return link;
}

TSession::TAttempt* TSession::AttemptOf(TConnection* link)
{
    for (const auto& attempt : Attempts)
        if (attempt->Link == link)
            return attempt.get();
    return nullptr;
}

// Sorts what comes before the link stands. A bye or a ping is handled at any stage; before the
// proof the rest goes to the handshake, after it only a sync is accepted.
void TSession::AttemptMessage(TAttempt& attempt, const TMessage& message)
{
    TConnection* link = attempt.Link;
    if (const TBye* bye = std::get_if<TBye>(&message)) {
        EndAttempt(link, LinkEndOfBye(bye->Reason));
        return;
    }
    if (std::holds_alternative<TPing>(message))
        return;
    if (attempt.Proven) {
        if (const TSync* sync = std::get_if<TSync>(&message)) {
            AttemptSync(attempt, *sync);
            return;
        }
        TLinkEnd end{TLinkEnd::TKind::Unexpected};
        end.Excerpt = link->LastExcerpt;
        EndAttempt(link, end);
        return;
    }
    std::vector<TMessage> send;
    const THandshake::TResult result = attempt.Shake.Take(message, send);
    // The replies go out before the result is acted on, so the host's sync follows the last
    // message of its handshake.
    for (const TMessage& reply : send)
        link->Send(reply);
    switch (result) {
    case THandshake::TResult::Going:
        return;
    case THandshake::TResult::Proven:
        attempt.Proven = true;
        // The host sends its sync first, because a guest that joins anew has no line of its own
        // and takes the host's. The guest just waits for it here.
        if (OwnRole == TRole::Host)
            link->Send(SyncOf(Played));
        return;
    case THandshake::TResult::WrongCode:
        WrongCode(link);
        return;
    case THandshake::TResult::HostWithoutCode:
        EndAttempt(link, {TLinkEnd::TKind::HostWithoutCode});
        return;
    case THandshake::TResult::Unexpected: {
        TLinkEnd end{TLinkEnd::TKind::Unexpected};
        end.Excerpt = link->LastExcerpt;
        EndAttempt(link, end);
        return;
    }
    }
}

// The second half of the way in: the guest compares the host's sync, answers with its own and
// begins; the host compares that answer and begins in turn. Both ends thus judge the lines for
// themselves.
void TSession::AttemptSync(TAttempt& attempt, const TSync& sync)
{
    TConnection* link = attempt.Link;
    if (OwnRole == TRole::Guest) {
        if (!HasLine) {
            // A guest that joins anew takes the host's line, as long as nothing is played on it.
            if (sync.Moves > 0) {
                EndAttempt(link, {TLinkEnd::TKind::GameInProgress});
                return;
            }
            // With no moves played, the digest covers the start alone, so this shows that both
            // sides write the same start as the same text.
            if (!SameDigest(sync.Hash, LineHash(sync.Start, {}, 0))) {
                EndAttempt(link, {TLinkEnd::TKind::DifferentGames});
                return;
            }
            Played = {sync.Line, sync.Start, {}};
            HasLine = true;
            ToMove = sync.Start.ToMove;
            TurnKnown = true;
        }
        const TLineMatch match = CompareLines(Played, sync, Me());
        if (match == TLineMatch::Different) {
            EndAttempt(link, {TLinkEnd::TKind::DifferentGames});
            return;
        }
        // Has to leave before Begin resends moves: until the host has taken this sync, it treats a
        // move on the attempt as Unexpected.
        link->Send(SyncOf(Played));
        Begin(link, Stood, sync, match);
        return;
    }
    const TLineMatch match = CompareLines(Played, sync, Me());
    if (match == TLineMatch::Different) {
        EndAttempt(link, {TLinkEnd::TKind::DifferentGames});
        return;
    }
    Begin(link, Stood, sync, match);
}

// Makes the attempt's connection the session's link. If the other side reports 8 moves of our 10,
// moves 9 and 10 are sent again under their old numbers. If we are the ones lacking moves, nothing
// is sent and the other side's arrive like ordinary ones.
void TSession::Begin(TConnection* link, bool resumed, const TSync& theirs, TLineMatch match)
{
    std::unique_ptr<TAttempt> through;
    for (auto& attempt : Attempts)
        if (attempt->Link == link)
            through = std::move(attempt);
    // Moving the attempt out left a null in its slot; it has to go before the loop below
    // dereferences the others.
    std::erase(Attempts, nullptr);
    // One guest at a time: the others in their handshake go. The host keeps its port, taking
    // no other connection on it (Accept), so that nobody else can take it before a drop makes
    // the host listen on it again.
    for (const auto& other : Attempts) {
        other->Link->End({TLinkEnd::TKind::Closed});
        Retire(other->Link);
    }
    Attempts.clear();
    Link = link;
    // Drops the attempt's handlers first, otherwise each message would also run through them.
    Link->disconnect(this);
    connect(Link, &TConnection::Arrived, this, &TSession::LinkMessage);
    connect(Link, &TConnection::Ended, this, &TSession::LinkEnded);
    Peer = QString::fromStdString(through->Shake.PeerHello().Name);
    Now = TState::Playing;
    Stood = true;
    WrongCodes = 0;
    // The moves the other side lacks were in flight at the drop: they go again.
    if (match == TLineMatch::TheyLack)
        for (std::size_t move = static_cast<std::size_t>(theirs.Moves); move < Played.Pits.size(); ++move)
            Link->Send(TMoveMessage{static_cast<int>(move) + 1, Played.Pits[move]});
    if (resumed)
        emit Resumed(Peer);
    else
        emit Started(Peer, Played.Start);
}

// Counts wrong codes in a row; a guest that gets through, a lock that ends or a new game sets the
// count back to zero. The first two give a notice with 1/3 and 2/3, the third closes the port.
void TSession::WrongCode(TConnection* link)
{
    const QString from = link->PeerAddress();
    link->End({TLinkEnd::TKind::WrongCode});
    RemoveAttempt(link);
    Last = {TLinkEnd::TKind::WrongCode};
    ++WrongCodes;
    if (WrongCodes < WrongCodesBeforeLock) {
        emit Notice(QCoreApplication::translate("Session", "Rossz meghívókóddal próbáltak csatlakozni innen: %1 (%2/%3).")
                        .arg(from, QString::number(WrongCodes), QString::number(WrongCodesBeforeLock)));
        return;
    }
    // The port closes for a while: a guess of the code takes that much longer.
    for (const auto& attempt : Attempts) {
        attempt->Link->End({TLinkEnd::TKind::Closed});
        Retire(attempt->Link);
    }
    Attempts.clear();
    Server.reset();
    Now = TState::Locked;
    // Ticks goes on running, as Tick is what lifts the lock: with the clock at 100000 the port
    // opens again at the first tick from 160000 on.
    LockedUntil = Clock() + LockMilliseconds;
    emit Notice(QCoreApplication::translate("Session", "%1 rossz meghívókód után a játék %2 másodpercig nem fogad kapcsolatot.")
                    .arg(QString::number(WrongCodesBeforeLock), QString::number(LockMilliseconds / 1000)));
}

// Ends one failed attempt. The host keeps its state and tells the player; for the guest this was
// its single attempt, so the session becomes Dropped or Ended and LinkLost says which.
void TSession::EndAttempt(TConnection* link, const TLinkEnd& end)
{
    const QString from = link->PeerAddress();
    link->End(end);
    RemoveAttempt(link);
    Last = end;
    if (OwnRole == TRole::Host) {
        // The host goes on waiting: an attempt that fails is only told.
        emit Notice(QCoreApplication::translate("Session", "Egy csatlakozási kísérlet véget ért (%1): %2").arg(from, LinkEndText(end)));
        return;
    }
    // A guest that holds a game may try again as long as the host was only out of reach.
    const bool again = HasLine && Stood
                       && (end.Resumable() || end.Kind == TLinkEnd::TKind::ConnectFailed || end.Kind == TLinkEnd::TKind::HandshakeTimeout);
    Now = again ? TState::Dropped : TState::Ended;
    if (!again)
        Ticks.stop();
    emit LinkLost(LinkEndText(end), again);
}

// The attempt does not own its connection, so link is still valid after the attempt is destroyed
// and can be retired last.
void TSession::RemoveAttempt(TConnection* link)
{
    for (auto& attempt : Attempts)
        if (attempt->Link == link)
            attempt.reset();
    std::erase(Attempts, nullptr);
    Retire(link);
}

// A waiting proposal of ours blocks our move, while one of theirs does not: SendMove declines it
// first.
bool TSession::MayMove() const
{
    return Now == TState::Playing && TurnKnown && ToMove == Me() && !Ours;
}

void TSession::Send(const TMessage& message)
{
    if (Link)
        Link->Send(message);
}

// Without this answer the other side's proposal would still be open when our move or proposal
// reaches it.
void TSession::DeclineWaiting()
{
    if (!Theirs)
        return;
    Send(TAnswer{Theirs->Id, false});
    Theirs.reset();
}

bool TSession::SendMove(int pit)
{
    // A line longer than the protocol numbers would be refused by the other side.
    if (!MayMove() || pit < 0 || pit >= WirePits || WireOwnerOf(pit) != Me() || Played.Pits.size() >= MaxMoveNumber)
        return false;
    // The decline must go ahead of the move. Were the move first, it would void the proposal over
    // there, and the answer after it would match nothing and end the link as Unexpected.
    DeclineWaiting();
    Played.Pits.push_back(pit);
    // Stops further moves until Laid. The number sent below is the line's length with this move in
    // it, so the first move is 1.
    TurnKnown = false;
    Send(TMoveMessage{static_cast<int>(Played.Pits.size()), pit});
    return true;
}

void TSession::Laid(int toMove)
{
    TurnKnown = true;
    ToMove = toMove;
    Process();
}

int TSession::Propose(TProposal proposal)
{
    if (Now != TState::Playing || Ours)
        return 0;
    DeclineWaiting();
    proposal.Id = ++OurLastId;
    // The number of moves we know of; the other side tells from it whether a move of its own
    // crossed the proposal.
    proposal.At = static_cast<int>(Played.Pits.size());
    Ours = proposal;
    Send(proposal);
    return proposal.Id;
}

int TSession::ProposeUndo(int moves)
{
    // The count is of moves kept, and at least one must be taken back: after 10 moves 0 to 9 are
    // valid, 0 going back to the start.
    if (moves < 0 || moves >= static_cast<int>(Played.Pits.size()))
        return 0;
    TProposal proposal;
    proposal.What = TProposalKind::Undo;
    proposal.Moves = moves;
    return Propose(proposal);
}

int TSession::ProposeNewGame(const TStart& start)
{
    TProposal proposal;
    proposal.What = TProposalKind::NewGame;
    proposal.Start = start;
    return Propose(proposal);
}

int TSession::ProposeOpen(const TStart& start)
{
    TProposal proposal;
    proposal.What = TProposalKind::Open;
    proposal.Start = start;
    return Propose(proposal);
}

bool TSession::Answer(bool accept)
{
    if (Now != TState::Playing || !Theirs)
        return false;
    // Copied and cleared before anything is signalled, so that a slot of ProposalAgreed finds no
    // proposal waiting and may make one itself.
    const TProposal proposal = *Theirs;
    Theirs.reset();
    Send(TAnswer{proposal.Id, accept});
    if (accept) {
        Apply(proposal);
        emit ProposalAgreed(proposal);
        // Agreeing may have made the turn known, so a held move can now be taken.
        Process();
    }
    return true;
}

// Both sides run this for an agreed proposal, so their lines change alike. After an undo the turn
// depends on the rules and waits for Laid; a new start names its player to move.
void TSession::Apply(const TProposal& proposal)
{
    if (proposal.What == TProposalKind::Undo) {
        Played.Pits.resize(static_cast<std::size_t>(proposal.Moves));
        TurnKnown = false;
    } else {
        Played.Pits.clear();
        Played.Start = proposal.Start;
        ToMove = proposal.Start.ToMove;
        TurnKnown = true;
    }
    // Keeps a line from before the change from passing as the present one when syncs are compared
    // after a drop.
    ++Played.Number;
}

// Blames the last pit of the line, so the game has to call it for the move just told, before
// another is added.
void TSession::RefuseMove()
{
    if (Now != TState::Playing || Played.Pits.empty())
        return;
    TLinkEnd end{TLinkEnd::TKind::IllegalMove};
    end.Number = static_cast<int>(Played.Pits.size());
    end.Pit = Played.Pits.back();
    Fail(end);
}

void TSession::LinkMessage(const TMessage& message)
{
    if (const TBye* bye = std::get_if<TBye>(&message)) {
        // A bye does not queue behind held messages; those still waiting are discarded with the
        // link.
        LinkEnded(LinkEndOfBye(bye->Reason));
        return;
    }
    if (std::holds_alternative<TPing>(message))
        return;
    // Only these three kinds get into Held, which is what lets Take treat anything that is neither
    // a move nor a proposal as an answer.
    if (!std::holds_alternative<TMoveMessage>(message) && !std::holds_alternative<TProposal>(message) && !std::holds_alternative<TAnswer>(message)) {
        Fail({TLinkEnd::TKind::Unexpected}, Link->LastExcerpt);
        return;
    }
    if (Held.size() >= static_cast<std::size_t>(MaxHeldMessages)) {
        Fail({TLinkEnd::TKind::Flood});
        return;
    }
    // The excerpt is stored with its message, because LastExcerpt may belong to a later one by the
    // time this is taken.
    Held.push_back({message, Link->LastExcerpt});
    Process();
}

void TSession::Process()
{
    // A slot of what this tells may say who moves, or answer: the outer loop goes on then.
    if (Processing)
        return;
    Processing = true;
    // The state is read again on each round, as a slot may have closed the session meanwhile.
    while (!Held.empty() && Now == TState::Playing) {
        // A copy, since Take can end the link and empty Held while it is still using the message.
        const THeld held = Held.front();
        // A move waits for Laid, and whatever came after it waits too, so the order of arrival is
        // kept. A proposal or answer at the front needs no known turn.
        if (std::holds_alternative<TMoveMessage>(held.Message) && !TurnKnown)
            break;
        Held.pop_front();
        if (!Take(held))
            break;
    }
    Processing = false;
}

// Checks one message against the line and the waiting proposals, changes the state, then signals
// the game. False means that the link has been ended and Process must stop.
bool TSession::Take(const THeld& held)
{
    const int peer = 1 - Me();
    if (const TMoveMessage* move = std::get_if<TMoveMessage>(&held.Message)) {
        TLinkEnd end;
        end.Number = move->Number;
        end.Pit = move->Pit;
        // Moves are numbered from 1: with 7 in the line, the next has to be number 8.
        end.Expected = static_cast<int>(Played.Pits.size()) + 1;
        // The first rule broken names the fault. Process lets a move through only with the turn
        // known, so ToMove is current here; it is -1 after a finished game, which makes a further
        // move OutOfTurn.
        if (WireOwnerOf(move->Pit) != peer)
            end.Kind = TLinkEnd::TKind::NotItsPit;
        else if (move->Number != end.Expected)
            end.Kind = TLinkEnd::TKind::WrongNumber;
        else if (ToMove != peer)
            end.Kind = TLinkEnd::TKind::OutOfTurn;
        else if (Theirs)
            end.Kind = TLinkEnd::TKind::Unexpected;
        // Closed, the kind of no fault, stays while the move passes.
        if (end.Kind != TLinkEnd::TKind::Closed) {
            Fail(end, held.Excerpt);
            return false;
        }
        Played.Pits.push_back(move->Pit);
        TurnKnown = false;
        // A move of theirs crossed our proposal: it is void.
        if (Ours) {
            const TProposal declined = *Ours;
            Ours.reset();
            emit ProposalDeclined(declined);
        }
        emit MoveArrived(move->Number, move->Pit);
        return true;
    }
    if (const TProposal* proposal = std::get_if<TProposal>(&held.Message)) {
        const int moves = static_cast<int>(Played.Pits.size());
        // Ids have to grow, and one proposal may wait at a time. Messages come in order, so a
        // proposal cannot count more moves than have reached us.
        if (proposal->Id <= TheirLastId || Theirs || proposal->At > moves) {
            Fail({TLinkEnd::TKind::Unexpected}, held.Excerpt);
            return false;
        }
        TheirLastId = proposal->Id;
        // One that a move of ours crossed is void; of two that cross, the host's stands.
        if (proposal->At < moves || (Ours && OwnRole == TRole::Host))
            return true;
        // Only a guest gets here with a proposal of its own open: the host's replaces it, and the
        // host has dropped the guest's without an answer.
        if (Ours) {
            const TProposal declined = *Ours;
            Ours.reset();
            emit ProposalDeclined(declined);
        }
        Theirs = *proposal;
        emit ProposalArrived(*proposal);
        return true;
    }
    const TAnswer& answer = std::get<TAnswer>(held.Message);
    // Void proposals are not answered by either side, so an answer must carry the id of the one
    // still open.
    if (!Ours || answer.Id != Ours->Id) {
        Fail({TLinkEnd::TKind::Unexpected}, held.Excerpt);
        return false;
    }
    const TProposal proposal = *Ours;
    Ours.reset();
    if (answer.Accept) {
        Apply(proposal);
        emit ProposalAgreed(proposal);
    } else {
        emit ProposalDeclined(proposal);
    }
    return true;
}

// Ends the link for a fault of the other side. The excerpt given replaces any in end, and without
// one it is left empty.
void TSession::Fail(const TLinkEnd& end, const std::string& excerpt)
{
    TLinkEnd ended = end;
    ended.Excerpt = excerpt;
    if (Link)
        Link->End(ended);
    LinkEnded(ended);
}

void TSession::LinkEnded(const TLinkEnd& end)
{
    // A link already let go is not reported a second time.
    if (!Link)
        return;
    Link->End(end);
    Retire(Link);
    Link = nullptr;
    Last = end;
    // Held moves are not yet in Played, so nothing is lost for good by this: after a drop our sync
    // counts without them, and the other side sends them again.
    Held.clear();
    Ours.reset();
    Theirs.reset();
    // EndAll also closes the host's port here, so nobody can come back to this game.
    if (!end.Resumable()) {
        EndAll(end, false);
        emit LinkLost(LinkEndText(end), false);
        return;
    }
    if (OwnRole == TRole::Guest) {
        Now = TState::Dropped;
        Ticks.stop();
        emit LinkLost(LinkEndText(end), true);
        return;
    }
    // The host waits for its guest again, on the same port with the same code.
    QString reason;
    if (!Listen(reason)) {
        TLinkEnd failed{TLinkEnd::TKind::ListenFailed};
        failed.Detail = reason;
        Last = failed;
        EndAll(failed, false);
        emit LinkLost(LinkEndText(failed), false);
        return;
    }
    emit LinkLost(LinkEndText(end), true);
}

void TSession::Close()
{
    EndAll({TLinkEnd::TKind::Closed}, true);
}

// Closes attempts, link and port and emits none of the session's own signals; callers that owe the
// player a reason send LinkLost afterwards. With tell false the link is ended as Dropped, whatever
// end says.
void TSession::EndAll(const TLinkEnd& end, bool tell)
{
    for (const auto& attempt : Attempts) {
        attempt->Link->End(end);
        Retire(attempt->Link);
    }
    Attempts.clear();
    if (Link) {
        if (tell)
            Link->End(end);
        else
            Link->End({TLinkEnd::TKind::Dropped});
        Retire(Link);
        Link = nullptr;
    }
    Server.reset();
    Held.clear();
    Ours.reset();
    Theirs.reset();
    Ticks.stop();
    // A session that has not been used stays Idle.
    if (Now != TState::Idle)
        Now = TState::Ended;
}

// Often called from within a signal of this very connection, so deletion waits for the event loop;
// deleting at once would destroy the sender while it is emitting.
void TSession::Retire(TConnection* link)
{
    link->disconnect(this);
    link->deleteLater();
}

void TSession::Tick()
{
    const qint64 now = Clock();
    if (Now == TState::Locked && now >= LockedUntil) {
        QString reason;
        // After the lock the host again allows the full number of wrong codes.
        WrongCodes = 0;
        if (!Listen(reason)) {
            TLinkEnd failed{TLinkEnd::TKind::ListenFailed};
            failed.Detail = reason;
            Last = failed;
            EndAll(failed, false);
            emit LinkLost(LinkEndText(failed), false);
            return;
        }
        emit Notice(QCoreApplication::translate("Session", "A játék újra várja a vendéget."));
        return;
    }
    // The handshakes that take too long; for the guest one that never reached the host.
    std::vector<TConnection*> late;
    // Gathered first, because EndAttempt takes entries out of Attempts and would upset a loop over
    // it.
    for (const auto& attempt : Attempts)
        if (now - attempt->Link->Made >= HandshakeMilliseconds)
            late.push_back(attempt->Link);
    for (TConnection* link : late) {
        // A slot run by an earlier EndAttempt may have closed the session; the lookup compares
        // pointers without following the late one.
        if (!AttemptOf(link))
            continue;
        TLinkEnd end{link->IsConnected() ? TLinkEnd::TKind::HandshakeTimeout : TLinkEnd::TKind::ConnectFailed};
        if (end.Kind == TLinkEnd::TKind::ConnectFailed)
            end.Detail = QCoreApplication::translate("Session", "nem jött válasz %1 másodperc alatt.").arg(HandshakeMilliseconds / 1000);
        EndAttempt(link, end);
    }
    if (!Link)
        return;
    // Silence goes by what was heard, the ping below by what was sent. An idle side pings from
    // 5000 ms on, well inside the 15000 ms that the other allows.
    if (now - Link->LastHeard >= SilenceMilliseconds) {
        Fail({TLinkEnd::TKind::Silent});
        return;
    }
    if (now - Link->LastSent >= PingMilliseconds)
        Link->Send(TPing{});
}
