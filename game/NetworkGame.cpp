/*
 * Keeps one board game in step over a link. Commands check that the board is at rest and that
 * nothing else waits, then go to the session, whose signals come back as a start, a move, an
 * agreement or a loss. What arrives while the board is busy waits in a pending slot; the end of
 * the board's flow queues Settle, which empties the slots and reports whose turn it is. Both
 * directions share BoardMoves and the anchor, which together find the line's own position in the
 * history.
 */
#include "NetworkGame.h"

#include "Settings.h"

#include <QCoreApplication>

#include <utility>

namespace {

TCountPosition CountsOf(const TStart& start)
{
    return {start.Counts, start.ToMove};
}

TStart StartOf(const TCountPosition& position)
{
    return {position.Counts, position.PlayerToMove};
}

// A start the protocol can carry: its counts within their bounds, and a player to move.
bool Sendable(const TCountPosition& position)
{
    int balls = 0;
    for (const int count : position.Counts) {
        if (count < 0 || count > MaxWireBalls)
            return false;
        balls += count;
    }
    // The total is bounded as well as each pit: two pits of MaxWireBalls each pass the loop, but
    // their sum fails here.
    return balls <= MaxWireBalls && (position.PlayerToMove == 0 || position.PlayerToMove == 1);
}

} // namespace

TNetworkGame::TNetworkGame(TGame& game) : Game(game)
{
    connect(&Session, &TSession::Started, this, &TNetworkGame::Started);
    connect(&Session, &TSession::Resumed, this, [this](const QString& peer) {
        Game.SetNetworkNames(Names(peer));
        SetStage(TStage::Playing);
        emit Resumed();
        Settle();
    });
    connect(&Session, &TSession::MoveArrived, this, &TNetworkGame::MoveArrived);
    // The proposal is stored before the signal goes out, so a listener that calls Answer at once
    // finds it.
    connect(&Session, &TSession::ProposalArrived, this, [this](const TProposal& proposal) {
        TheirProposal = proposal;
        emit ProposalArrived(proposal);
        emit Changed();
    });
    connect(&Session, &TSession::ProposalAgreed, this, &TNetworkGame::Agreed);
    // OpenGame and MoveAfterUndo go with the declined proposal. A move left behind would be played
    // by the next Settle, from a position it was not chosen for.
    connect(&Session, &TSession::ProposalDeclined, this, [this](const TProposal& proposal) {
        OurProposal.reset();
        OpenGame.reset();
        MoveAfterUndo.reset();
        emit ProposalAnswered(proposal, false, true);
        emit Changed();
    });
    connect(&Session, &TSession::LinkLost, this, &TNetworkGame::Lost);
    connect(&Session, &TSession::Notice, this, &TNetworkGame::Notice);
    // Once the board has played a move, the link hears who is to move: after the flow has ended
    // and told all it tells.
    connect(&Game, &TGame::FlowEnded, this, [this] {
        // Leave may run between the posting and the call, so Settle tests Active again.
        if (Active())
            QMetaObject::invokeMethod(this, &TNetworkGame::Settle, Qt::QueuedConnection);
    });
    // Only the interval is set here; SetStage starts and stops the timer.
    RejoinTimer.setInterval(RejoinMilliseconds);
    connect(&RejoinTimer, &QTimer::timeout, this, [this] { Rejoin(); });
}

// The game may be going already: it is told nothing more.
TNetworkGame::~TNetworkGame()
{
    // The disconnecting comes first, so that no signal from the closing reaches a slot that still
    // uses Game.
    Session.disconnect(this);
    Session.Close();
}

// The timer runs only for a guest in Dropped; entering any other stage stops it. Changed is
// emitted even when the stage stays the same.
void TNetworkGame::SetStage(TStage stage)
{
    Now = stage;
    if (Now == TStage::Dropped && Session.Role() == TRole::Guest)
        RejoinTimer.start();
    else
        RejoinTimer.stop();
    emit Changed();
}

std::string TNetworkGame::OwnName() const
{
    return Game.StoredSettings().PlayerNames[0];
}

// Me() must be 0 or 1, so that 1 - Me() gives the other seat. Host therefore calls this only after
// Session.Host has succeeded.
TPlayerNames TNetworkGame::Names(const QString& peer) const
{
    TPlayerNames names;
    names[Me()] = OwnName();
    names[1 - Me()] = peer.toStdString();
    return names;
}

// ---------------------------------------------------------------------------------------------
// The commands.

bool TNetworkGame::Host(quint16 port, const QString& code, QString& reason)
{
    if (!Game.AtRest() || Active())
        return false;
    TCountPosition start;
    start.Counts.fill(0);
    const int pieces = InitialNumOfPiecesRange.Played(Game.StoredSettings().InitialNumOfPieces);
    for (int pit = 0; pit < PitCount; ++pit)
        start.Counts[pit] = pieces;
    start.PlayerToMove = 0;
    if (!Session.Host(port, code, QString::fromStdString(OwnName()), StartOf(start), reason))
        return false;
    OwnCode = code;
    // The first argument is the other side's player: 1 here, 0 in Join.
    Game.BeginNetworkGame(1, this, Names(QString()));
    Game.LayStart(start);
    // BeginLine anchors the line at the history's present position, so it must follow LayStart.
    BeginLine();
    SetStage(TStage::Waiting);
    return true;
}

void TNetworkGame::Join(const QString& host, quint16 port, const QString& code)
{
    if (!Game.AtRest() || Active())
        return;
    JoinHost = host;
    JoinPort = port;
    OwnCode = code;
    Game.BeginNetworkGame(0, this, {std::string(), OwnName()});
    // The stage is set before the session starts, so that a loss told during the call is handled
    // by Lost as a failed joining, which gives the board back.
    SetStage(TStage::Joining);
    Session.Join(host, port, code, QString::fromStdString(OwnName()));
}

// The stage stays Dropped while the attempt runs; Resumed moves it to Playing. A further resumable
// loss passes through SetStage, which starts the timer again.
bool TNetworkGame::Rejoin()
{
    if (Now != TStage::Dropped || !Session.Rejoin())
        return false;
    RejoinTimer.stop();
    emit Changed();
    return true;
}

// Every waiting slot is emptied so that nothing of this game is laid in the next. BoardMoves and
// the anchor may stay as they are, because BeginLine sets them anew.
void TNetworkGame::Leave()
{
    if (!Active())
        return;
    Session.Close();
    PendingStart.reset();
    PendingMove.reset();
    PendingAgreement.reset();
    TheirProposal.reset();
    OurProposal.reset();
    OpenGame.reset();
    MoveAfterUndo.reset();
    Game.EndNetworkGame();
    SetStage(TStage::None);
}

void TNetworkGame::Close()
{
    RejoinTimer.stop();
    Session.Close();
}

// The session declines the other side's waiting proposal before our own move or proposal goes.
void TNetworkGame::DeclineTheirs()
{
    if (!TheirProposal)
        return;
    // The copy lets the slot be emptied first: a listener that reads Theirs() during the signal
    // finds nothing waiting.
    const TProposal proposal = *TheirProposal;
    TheirProposal.reset();
    emit ProposalAnswered(proposal, false, false);
}

bool TNetworkGame::MayPropose() const
{
    // A waiting proposal of the other side does not block ours; DeclineTheirs clears it before
    // ours goes.
    return Now == TStage::Playing && Game.AtRest() && !OurProposal && !PendingStart && !PendingMove && !PendingAgreement;
}

// Our last move on the line, with whatever the other side played after it.
bool TNetworkGame::MayProposeUndo() const
{
    if (!MayPropose())
        return false;
    for (const int pit : Session.Line().Pits)
        if (WireOwnerOf(pit) == Me())
            return true;
    return false;
}

bool TNetworkGame::ProposeUndo()
{
    if (!MayProposeUndo())
        return false;
    const std::vector<int>& pits = Session.Line().Pits;
    // Finds the index of our last move, which is also the number of moves kept before it. With
    // moves ours, theirs, ours, theirs, the search starts at 3, stops at 2, and the first two
    // moves stay. MayProposeUndo has found a move of ours, so the loop ends.
    int moves = static_cast<int>(pits.size()) - 1;
    while (WireOwnerOf(pits[static_cast<std::size_t>(moves)]) != Me())
        --moves;
    DeclineTheirs();
    if (Session.ProposeUndo(moves) == 0)
        return false;
    OurProposal = TProposal{};
    OurProposal->What = TProposalKind::Undo;
    OurProposal->Moves = moves;
    emit Changed();
    return true;
}

// The host moves first in every new game: a new line starts from its first player.
bool TNetworkGame::ProposeNewGame()
{
    if (!MayPropose())
        return false;
    TStart start;
    const int pieces = InitialNumOfPiecesRange.Played(Game.StoredSettings().InitialNumOfPieces);
    for (int pit = 0; pit < PitCount; ++pit)
        start.Counts[pit] = pieces;
    start.ToMove = 0;
    DeclineTheirs();
    if (Session.ProposeNewGame(start) == 0)
        return false;
    OurProposal = TProposal{};
    OurProposal->What = TProposalKind::NewGame;
    OurProposal->Start = start;
    emit Changed();
    return true;
}

bool TNetworkGame::ProposeOpen(const QString& file, QString& reason)
{
    // False with an empty reason means that no proposal could go, as opposed to a file that could
    // not be used.
    reason.clear();
    if (!MayPropose() || !Game.Store)
        return false;
    std::optional<TSavedGame> game = Game.Store->Read(file, Game.Board, reason);
    if (!game)
        return false;
    const TCountPosition position = TCountPosition::Of(*game->Positions[game->Current].Board);
    if (!Sendable(position)) {
        reason = QCoreApplication::translate("NetworkGame", "A játszma állása nem küldhető át a hálózaton: több benne a golyó, mint %1.")
                     .arg(MaxWireBalls);
        return false;
    }
    DeclineTheirs();
    if (Session.ProposeOpen(StartOf(position)) == 0)
        return false;
    OurProposal = TProposal{};
    OurProposal->What = TProposalKind::Open;
    OurProposal->Start = StartOf(position);
    // Only the counts and the player to move are sent. The saved game is kept here so that Lay can
    // open it with its history on our board, while the other side lays the bare position.
    OpenFile = file;
    OpenGame = std::move(game);
    emit Changed();
    return true;
}

bool TNetworkGame::Answer(bool accept)
{
    if (!TheirProposal)
        return false;
    const TProposal proposal = *TheirProposal;
    TheirProposal.reset();
    // An agreement is laid by Agreed, which the session tells as it answers.
    if (!Session.Answer(accept))
        return false;
    // Only a refusal is announced here; for an agreement, Lay emits the signal once the board has
    // changed.
    if (!accept) {
        emit ProposalAnswered(proposal, false, false);
        emit Changed();
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Our moves.

bool TNetworkGame::Viewing() const
{
    // Until the guest's start is laid, the board holds no line to compare with, hence the
    // PendingStart test. If the line's own position is gone from the history, LinePosition gives
    // NoPosition and this counts as viewing.
    return Active() && Now != TStage::Joining && !PendingStart && Game.History.Now != LinePosition(BoardMoves);
}

// A viewed position is one of the line's before its own: a move there takes the rest back.
bool TNetworkGame::MayPlay() const
{
    if (Now != TStage::Playing || OurProposal || PendingStart || PendingMove || PendingAgreement)
        return false;
    if (!Viewing())
        return Session.MayMove();
    // A position off the line gives nothing, so no move may go from it. With five moves played,
    // the position after the third gives 3 and passes.
    const std::optional<std::size_t> moves = LineMoves(Game.History.Now);
    return moves && *moves < BoardMoves;
}

// From a viewed position, the move goes as a proposal to take the line back there.
bool TNetworkGame::Play(int pit)
{
    if (!MayPlay())
        return false;
    if (Viewing()) {
        // Viewing the position after three of five moves, this proposes an undo to 3 and keeps the
        // pit. It returns false because the board must not play yet: Settle plays the pit after
        // the agreement is laid.
        const std::size_t at = *LineMoves(Game.History.Now);
        DeclineTheirs();
        if (Session.ProposeUndo(static_cast<int>(at)) == 0)
            return false;
        OurProposal = TProposal{};
        OurProposal->What = TProposalKind::Undo;
        OurProposal->Moves = static_cast<int>(at);
        MoveAfterUndo = pit;
        emit Changed();
        return false;
    }
    DeclineTheirs();
    if (!Session.SendMove(pit))
        return false;
    // Counted only once the session has taken the move, so a refused one leaves the line's length
    // alone.
    ++BoardMoves;
    return true;
}

// ---------------------------------------------------------------------------------------------
// What the link tells.

void TNetworkGame::Started(const QString& peerName, const TStart& start)
{
    Game.SetNetworkNames(Names(peerName));
    // The host may have been looking at an earlier position while it waited, so its board goes
    // back to the line's own. The guest's start passes through Settle, which lays it only at rest.
    if (Session.Role() == TRole::Guest)
        PendingStart = start;  // laid as soon as the board is at rest: now, as a rule
    else if (Viewing())
        Game.GoTo(LinePosition(BoardMoves));
    SetStage(TStage::Playing);
    Settle();
}

void TNetworkGame::MoveArrived(int, int pit)
{
    if (!Game.AtRest()) {
        // While the move waits here, MayPlay and MayPropose both refuse.
        PendingMove = pit;
        return;
    }
    PlayArrived(pit);
}

// Checked by the rules on the line's own position, as a click is.
void TNetworkGame::PlayArrived(int pit)
{
    if (Viewing())
        Game.GoTo(LinePosition(BoardMoves));
    if (!Game.PlayRemoteMove(pit)) {
        Session.RefuseMove();
        return;
    }
    ++BoardMoves;
}

void TNetworkGame::Agreed(const TProposal& proposal)
{
    TheirProposal.reset();
    PendingAgreement = proposal;
    if (Game.AtRest())
        Settle();
}

void TNetworkGame::Lay(const TProposal& proposal)
{
    // Read before the reset, because it decides both which branch opens the saved game and what
    // the signal reports.
    const bool ours = OurProposal.has_value();
    OurProposal.reset();
    if (proposal.What == TProposalKind::Undo) {
        // The count changes first, then the board follows it. The anchor may still lie further
        // down the line; LinePosition walks back from it, and Settle moves it afterwards.
        BoardMoves = static_cast<std::size_t>(proposal.Moves);
        Game.GoTo(LinePosition(BoardMoves));
    } else if (proposal.What == TProposalKind::Open && ours && OpenGame) {
        Game.Open(OpenFile, *OpenGame);
        BeginLine();
    } else {
        Game.LayStart(CountsOf(proposal.Start));
        BeginLine();
    }
    OpenGame.reset();
    emit ProposalAnswered(proposal, true, ours);
    emit Changed();
}

void TNetworkGame::Settle()
{
    if (!Active() || !Game.AtRest())
        return;
    if (PendingStart) {
        Game.LayStart(CountsOf(*PendingStart));
        PendingStart.reset();
        BeginLine();
    }
    // The arrived move sets the board going, so the rest must wait: the end of that flow brings
    // Settle back for a pending agreement and the report to the link.
    if (PendingMove) {
        const int pit = *PendingMove;
        PendingMove.reset();
        PlayArrived(pit);
        return;
    }
    if (PendingAgreement) {
        const TProposal proposal = *PendingAgreement;
        PendingAgreement.reset();
        Lay(proposal);
    }
    if (const std::size_t own = LinePosition(BoardMoves); own != NoPosition) {
        LineAnchor = Game.History.Positions[own].Serial;
        AnchorMoves = BoardMoves;
    }
    if (Viewing())
        return;
    // The link gets -1 when the game is over. It is told before the kept move is played, since
    // MayPlay asks the session whether we may move.
    Session.Laid(Game.Board.IsGameOver() ? -1 : Game.Board.PlayerToMove);
    // The slot is emptied before PlayPit runs, so a later Settle cannot play the same move twice.
    if (const std::optional<int> pit = std::exchange(MoveAfterUndo, std::nullopt); pit && Game.AtRest())
        Game.PlayPit(*pit);
    // A move of ours may go now: the window shows the pits it may play.
    emit Changed();
}

void TNetworkGame::Lost(const QString& reason, bool resumable)
{
    // PendingMove is left in place: the stage stays active after a drop, so the next Settle still
    // plays a move that had already arrived.
    PendingStart.reset();
    PendingAgreement.reset();
    TheirProposal.reset();
    OurProposal.reset();
    OpenGame.reset();
    MoveAfterUndo.reset();
    // A guest that never reached the game has none to keep: its board is its own again.
    const bool begun = Now != TStage::Joining || resumable;
    if (!begun) {
        Game.EndNetworkGame();
        SetStage(TStage::None);
    } else {
        SetStage(resumable ? TStage::Dropped : TStage::Over);
    }
    emit LinkLost(reason, resumable);
}

// ---------------------------------------------------------------------------------------------
// The line on the board.

void TNetworkGame::BeginLine()
{
    const TGameHistory& history = Game.History;
    // An empty history gives serial 0.
    LineAnchor = history.Positions.empty() ? 0 : history.Positions[history.Now].Serial;
    AnchorMoves = 0;
    BoardMoves = 0;
}

// From the anchor up over the moves before it, or down the line played after it.
std::size_t TNetworkGame::LinePosition(std::size_t moves) const
{
    const TGameHistory& history = Game.History;
    std::size_t at = history.PositionOf(LineAnchor);
    // At most one of the two loops runs. With the anchor at 4, asking for 2 takes two Parent steps
    // and asking for 6 takes two Redo steps; a missing link ends the walk with NoPosition.
    for (std::size_t k = AnchorMoves; k > moves && at != NoPosition; --k)
        at = history.Positions[at].Parent;
    for (std::size_t k = AnchorMoves; k < moves && at != NoPosition; ++k)
        at = history.Positions[at].Redo;
    return at;
}

std::optional<std::size_t> TNetworkGame::LineMoves(std::size_t position) const
{
    std::size_t at = LinePosition(BoardMoves);
    // Walks back from the line's own position, counting down. The break at 0 keeps the unsigned
    // count from wrapping and the search from running into positions older than the line's start.
    for (std::size_t moves = BoardMoves; at != NoPosition; --moves) {
        if (at == position)
            return moves;
        if (moves == 0)
            break;
        at = Game.History.Positions[at].Parent;
    }
    return std::nullopt;
}
