// The network game as the program plays it: the link (TSession, net/Session.h) and the game on
// the board (TGame) kept in step. The host is player 0 and moves first; the guest is player 1.
//
//   the link tells             the game does
//   Started                    the guest lays the host's start; both name the two sides
//   MoveArrived                the move checked by the rules on the board and played as a
//                              click is (or refused: the link ends), once the game is at rest
//   the board at rest          the link told who is to move (TSession::Laid)
//   ProposalArrived            the player is asked (ProposalArrived here), and answers
//   ProposalAgreed             the undo, the new game or the opened game laid on the board
//   LinkLost, resumable        the game stays; the guest comes back (Rejoin), by itself every
//                              few seconds too; the host listens again by itself
//   LinkLost, over             the game stays on the board, played by nobody, until the
//                              player leaves it (Leave) for a game at this board
//
// Our moves go to the link as the board begins to play them (TNetworkSide); a move chosen on a
// position of the list of moves that is only viewed goes as a proposal to take the line back
// there, and is played once that is agreed. Nothing here waits: the session runs on the event
// loop, each message as it comes.
//
// The line on the board: the game's history keeps a position for every move of it (each is a
// human's move), from the position where the line began, down the line played of its tree. A
// position of the list chosen lays an earlier one of them, which is then only viewed: a move
// of the other side lays the line's own position again before it is played.
#pragma once

#include "Game.h"
#include "NetworkSide.h"
#include "Session.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <cstddef>
#include <cstdint>
#include <optional>

class TNetworkGame : public QObject, public TNetworkSide {
    Q_OBJECT

public:
    enum class TStage {
        None,     // no network game: the game is played at this board
        Waiting,  // the host waits for its guest (also while its port is closed after wrong codes)
        Joining,  // the guest reaches the host
        Playing,  // the link stands
        Dropped,  // the link has dropped: the game waits for it to stand again
        Over,     // the link has ended for good: the game stays on the board
    };

    // How often a guest whose link has dropped tries to come back, in milliseconds.
    static constexpr int RejoinMilliseconds = 3000;

    explicit TNetworkGame(TGame& game);
    ~TNetworkGame() override;

    TSession Session;
    // Tries the guest's way back while its link is dropped.
    QTimer RejoinTimer;

    // The commands. Each acts only while the game is at rest.
    // Hosts a game on the port (0: any free one) with the code: a new game from our balls per
    // pit, the host to move, laid on the board at once, and the port listened on. False, with
    // the reason, when it cannot listen; the game on the board is then left as it was.
    bool Host(quint16 port, const QString& code, QString& reason);
    // Joins the host's game: the host's start is laid once the code is proven.
    void Join(const QString& host, quint16 port, const QString& code);
    // The guest whose link has dropped tries to come back now.
    bool Rejoin();
    // Leaves the network game: goodbye to the other side; the position stays on the board, to
    // be played at this board.
    void Leave();
    // The proposals: our last move taken back (with what the other side played after it), a
    // new game from our balls per pit, the game kept in the file opened (its position, to both).
    // False when none can go now; for the file, with the reason when it holds no game we can
    // send.
    bool ProposeUndo();
    bool ProposeNewGame();
    bool ProposeOpen(const QString& file, QString& reason);
    // Answers the other side's proposal.
    bool Answer(bool accept);
    // The window is closing: goodbye, and nothing more.
    void Close();

    // What it holds.
    TStage Stage() const { return Now; }
    // A network game is on the board (over or not).
    bool Active() const { return Now != TStage::None; }
    // The player we play, and the one the other side plays.
    int Me() const { return Session.Me(); }
    // Our code and port, as a host.
    const QString& Code() const { return OwnCode; }
    quint16 Port() const { return Session.Port(); }
    // Where the guest joins.
    const QString& HostName() const { return JoinHost; }
    quint16 HostPort() const { return JoinPort; }
    // The proposal of the other side that waits for our answer, and ours that waits for theirs.
    const std::optional<TProposal>& Theirs() const { return TheirProposal; }
    const std::optional<TProposal>& Ours() const { return OurProposal; }
    // A proposal of ours may go now: the link stands and nothing waits; for an undo, a move of
    // ours is on the line.
    bool MayPropose() const;
    bool MayProposeUndo() const;
    // A position of the list is on the board, not the line's own.
    bool Viewing() const;
    // The history's position that so many of the line's moves lead to (0 for its start; as
    // many as were played for the line's own position now); NoPosition when it is gone.
    std::size_t LinePosition(std::size_t moves) const;

    // TNetworkSide.
    bool MayPlay() const override;
    bool Play(int pit) override;

signals:
    // The stage has changed, or a proposal has come, gone or been answered.
    void Changed();
    // The other side proposes: the window asks its player.
    void ProposalArrived(const TProposal& proposal);
    // A proposal is answered: agreed (laid on the board) or declined; ours or theirs. Void
    // proposals (a move crossed them) are declined ones.
    void ProposalAnswered(const TProposal& proposal, bool agreed, bool ours);
    // The link is down: over for good, or dropped and resumable. The reason is plain text.
    void LinkLost(const QString& reason, bool resumable);
    // The link stands again, the two lines alike.
    void Resumed();
    // What the host's player may want to know while it waits. Plain text.
    void Notice(const QString& text);

private:
    void SetStage(TStage stage);
    void DeclineTheirs();
    void Started(const QString& peerName, const TStart& start);
    void MoveArrived(int number, int pit);
    void PlayArrived(int pit);
    void Agreed(const TProposal& proposal);
    void Lay(const TProposal& proposal);
    // The game is at rest: a move or an agreement that came meanwhile is laid; the link told
    // who is to move.
    void Settle();
    void Lost(const QString& reason, bool resumable);
    // The line begins at the board's position now: the next move keeps it.
    void BeginLine();
    // The names of the two sides: ours is the first name of our settings.
    TPlayerNames Names(const QString& peer) const;
    std::string OwnName() const;

    TGame& Game;
    TStage Now = TStage::None;
    QString OwnCode;
    QString JoinHost;
    quint16 JoinPort = 0;
    // How many of the line's moves lead to the position, when it is one of the line's, up to
    // its own; nothing otherwise.
    std::optional<std::size_t> LineMoves(std::size_t position) const;

    // A position of the line, by its serial number in the history (which the bound's drops and
    // a kept game put in before leave as it is), and how many of the line's moves lead to it:
    // its start at first, moved on to the line's own position whenever the board is at rest,
    // so that the bound, which drops the oldest first, does not take it. The moves of the line
    // played on the board.
    std::uint64_t LineAnchor = 0;
    std::size_t AnchorMoves = 0;
    std::size_t BoardMoves = 0;
    // The host's start, a move of the other side and an agreement that came while the board
    // was busy.
    std::optional<TStart> PendingStart;
    std::optional<int> PendingMove;
    std::optional<TProposal> PendingAgreement;
    std::optional<TProposal> TheirProposal;
    std::optional<TProposal> OurProposal;
    // Our proposal to open a game: the file and what it holds; a move chosen on a viewed
    // position, played once the undo to it is agreed.
    QString OpenFile;
    std::optional<TSavedGame> OpenGame;
    std::optional<int> MoveAfterUndo;
};
