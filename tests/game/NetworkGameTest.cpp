// The network game between two controllers in one process, on loopback: a whole game played
// move by move on both boards (the waiting side's pits take no click, the computer plays no
// side and the stored settings stay as they were), a move the board does not allow ending the
// link, the proposals laid on both boards (undo, a new game, an opened game, a move from a
// position of the list only viewed), and a dropped link resumed mid-game. Qt's core alone, with
// a 1 ms tick.
#include "NetworkGame.h"
#include "MemoryGames.h"
#include "MemoryStore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpSocket>
#include <QTest>

#include <map>
#include <memory>

namespace {

const QString Code = QStringLiteral("135790");

// The games counted, as the statistics' file would count them.
struct TCounted : TGameCounter {
    std::vector<TCountedGame> Games;
    void Count(const TCountedGame& game) override { Games.push_back(game); }
};

// One program's side: its settings stored in memory, its game and its network game.
struct TSide {
    MemoryStore Settings;
    TMemoryGames Games;
    TCounted Counted;
    TGame Game;
    TNetworkGame Net{Game};
    QStringList Lost;
    std::vector<TProposal> Arrived;

    TSide(const std::string& name, int computer, int perPit)
    {
        Settings.Values["ProgramOptions/Name0"] = name;
        Settings.Values["ProgramOptions/ComputerPlayerIndex"] = std::to_string(computer);
        Settings.Values["ProgramOptions/InitialNumOfPieces"] = std::to_string(perPit);
        Settings.Values["ProgramOptions/ComputerPlayerMaster"] = "1";
        Game.UseSettings(&Settings, nullptr);
        Game.Timer.setInterval(1);
        Game.PauseLimit = 1;
        Game.Store = &Games;
        Game.Counter = &Counted;
        Game.Start();
        QObject::connect(&Net, &TNetworkGame::LinkLost, [this](const QString& reason, bool) { Lost << reason; });
        QObject::connect(&Net, &TNetworkGame::ProposalArrived, [this](const TProposal& p) { Arrived.push_back(p); });
    }
    bool Linked() const { return Net.Stage() == TNetworkGame::TStage::Playing; }
    std::array<int, FieldCount> Counts() const
    {
        std::array<int, FieldCount> counts{};
        for (int field = 0; field < FieldCount; ++field)
            counts[field] = Game.Board.Field(field).Count();
        return counts;
    }
    // The pits played on the board from the line's start, as the history holds them: the
    // moves on the way up from the board's position.
    std::vector<int> Moves() const
    {
        std::vector<int> pits;
        const TGameHistory& history = Game.History;
        const std::size_t start = Net.LinePosition(0);
        for (std::size_t at = history.Now; at != start && at != NoPosition; at = history.Positions[at].Parent)
            for (auto move = history.Positions[at].Step.Moves.rbegin(); move != history.Positions[at].Step.Moves.rend(); ++move)
                pits.insert(pits.begin(), move->Pit);
        return pits;
    }
    // The position so many moves before the board's.
    std::size_t Back(std::size_t moves) const
    {
        std::size_t at = Game.History.Now;
        for (; moves > 0; --moves)
            at = Game.History.Positions[at].Parent;
        return at;
    }
    // The first pit the player to move may play.
    int FirstPlayable() const
    {
        for (int pit = 0; pit < PitCount; ++pit)
            if (Game.Board.IsPlayable(pit))
                return pit;
        return -1;
    }
};

bool Link(TSide& host, TSide& guest)
{
    QString reason;
    if (!host.Net.Host(0, Code, reason)) {
        qWarning("%s", qPrintable(reason));
        return false;
    }
    guest.Net.Join(QStringLiteral("127.0.0.1"), host.Net.Port(), Code);
    return EventsUntil([&] { return host.Linked() && guest.Linked() && guest.Game.AtRest(); });
}

// Both boards at rest with the same counts and the same line, and the link told who moves.
bool InStep(TSide& host, TSide& guest)
{
    return EventsUntil([&] {
        return host.Game.AtRest() && guest.Game.AtRest() && host.Counts() == guest.Counts() && host.Moves() == guest.Moves() &&
               host.Game.Board.PlayerToMove == guest.Game.Board.PlayerToMove &&
               (host.Game.HumanMayPlay() || guest.Game.HumanMayPlay() || host.Game.Board.IsGameOver() || !host.Linked());
    });
}

// The side to move plays the pit (its first playable one by default) and both boards follow.
bool Move(TSide& host, TSide& guest, int pit = -1)
{
    TSide& mover = host.Game.Board.PlayerToMove == 0 ? host : guest;
    mover.Game.PlayPit(pit >= 0 ? pit : mover.FirstPlayable());
    return InStep(host, guest);
}

} // namespace

class NetworkGameTest : public QObject {
    Q_OBJECT

private slots:
    void TwoSidesPlayAWholeGame()
    {
        // The computer would play either side here, at the master's strength: it plays none.
        TSide host("Anna", 1, 2), guest("Béla", 0, 5);
        QVERIFY(Link(host, guest));
        for (TSide* side : {&host, &guest}) {
            QCOMPARE(side->Game.Settings().PlayerNames, (TPlayerNames{"Anna", "Béla"}));
            QCOMPARE(side->Game.Settings().ComputerPlayerIndex, -1);
        }
        QCOMPARE(host.Game.RemotePlayer(), 1);
        QCOMPARE(guest.Game.RemotePlayer(), 0);
        // The host's start, its balls per pit, the host to move.
        QCOMPARE(guest.Counts(), host.Counts());
        QCOMPARE(guest.Game.Board.Field(7).Count(), 2);
        QVERIFY(InStep(host, guest));
        QVERIFY(host.Game.HumanMayPlay());
        QVERIFY(!guest.Game.HumanMayPlay());

        int moves = 0;
        while (!host.Game.Board.IsGameOver()) {
            QVERIFY(moves < 200);
            // The waiting side's click plays nothing, on its own pits or the other's.
            TSide& waiting = host.Game.Board.PlayerToMove == 0 ? guest : host;
            for (int pit = 0; pit < PitCount; ++pit)
                waiting.Game.PlayPit(pit);
            QVERIFY(waiting.Game.AtRest());
            QVERIFY(Move(host, guest));
            ++moves;
        }
        QVERIFY(guest.Game.Board.IsGameOver());
        QCOMPARE(static_cast<int>(host.Moves().size()), moves);
        QCOMPARE(host.Net.Session.Line().Pits, host.Moves());
        QCOMPARE(guest.Net.Session.Line().Pits, host.Moves());
        QVERIFY(host.Lost.isEmpty() && guest.Lost.isEmpty());
        // Each side counts the game from its own side, against the network's row.
        QVERIFY(EventsUntil([&] { return !host.Counted.Games.empty() && !guest.Counted.Games.empty(); }));
        const TCountedGame& hostCount = host.Counted.Games.back();
        const TCountedGame& guestCount = guest.Counted.Games.back();
        QCOMPARE(hostCount.Opponent, TOpponent::Network);
        QCOMPARE(guestCount.Opponent, TOpponent::Network);
        const TGameResult result = host.Game.Board.Result();
        QCOMPARE(hostCount.Outcome, result.Winner < 0 ? TOutcome::Draw : result.Winner == 0 ? TOutcome::Win : TOutcome::Loss);
        QCOMPARE(guestCount.Outcome, result.Winner < 0 ? TOutcome::Draw : result.Winner == 1 ? TOutcome::Win : TOutcome::Loss);
        // Stored as they were.
        QCOMPARE(host.Game.StoredSettings().ComputerPlayerIndex, 1);
        QCOMPARE(guest.Game.StoredSettings().ComputerPlayerIndex, 0);
        QCOMPARE(guest.Settings.Values["ProgramOptions/Name0"], std::string("Béla"));
        QCOMPARE(guest.Game.StoredSettings().PlayerNames[1], std::string("Játékos 2"));
    }

    // 2 balls a pit: the host's 0 (to 1, 2), the guest's 6 (to 7, 8), the host's 1 (to 2, 3, 4),
    // and the guest's 6 again, empty: the host refuses it, and the link ends on both sides.
    void AMoveTheBoardDoesNotAllowEndsTheLink()
    {
        TSide host("Anna", -1, 2);
        TSession guest;
        QString lost;
        QObject::connect(&guest, &TSession::LinkLost, [&](const QString& reason, bool) { lost = reason; });
        QObject::connect(&guest, &TSession::MoveArrived, [&](int, int) {
            guest.Laid(1);
            guest.SendMove(6);
            guest.Laid(0);
        });
        QString reason;
        QVERIFY(host.Net.Host(0, Code, reason));
        guest.Join(QStringLiteral("127.0.0.1"), host.Net.Port(), Code, QStringLiteral("Béla"));
        QVERIFY(EventsUntil([&] { return host.Linked() && host.Game.HumanMayPlay(); }));
        host.Game.PlayPit(0);
        QVERIFY(EventsUntil([&] { return host.Game.HumanMayPlay(); }));
        const std::array<int, FieldCount> before = host.Counts();
        host.Game.PlayPit(1);
        QVERIFY(EventsUntil([&] { return !host.Lost.isEmpty() && !lost.isEmpty(); }));
        QVERIFY2(host.Lost.first().contains("4. lépés"), qPrintable(host.Lost.first()));
        QCOMPARE(host.Net.Stage(), TNetworkGame::TStage::Over);
        QCOMPARE(guest.LastEnd().Reason, std::string("illegal-move"));
        // The host's own move stands, and no ball of the refused one was sown.
        QVERIFY(EventsUntil([&] { return host.Game.AtRest(); }));
        QCOMPARE(host.Moves(), (std::vector<int>{0, 6, 1}));
        QVERIFY(host.Counts() != before);
        QCOMPARE(host.Game.Board.Field(6).Count(), 0);
        QVERIFY(!host.Game.HumanMayPlay());
        // Left, the board is played at this board again.
        host.Net.Leave();
        QVERIFY(!host.Game.NetworkGame());
        QCOMPARE(host.Game.Settings().PlayerNames[1], std::string("Játékos 2"));
    }

    void ProposalsAreLaidOnBothBoards()
    {
        TSide host("Anna", -1, 3), guest("Béla", -1, 4);
        QVERIFY(Link(host, guest));
        const std::array<int, FieldCount> start = host.Counts();
        QVERIFY(!host.Net.MayProposeUndo());  // nothing of ours to take back yet
        QVERIFY(Move(host, guest, 0));
        QVERIFY(Move(host, guest, 6));
        QVERIFY(Move(host, guest, 1));
        QVERIFY(Move(host, guest, 7));

        // The guest takes back his last move; declined, nothing changes.
        QVERIFY(guest.Net.ProposeUndo());
        QVERIFY(!guest.Game.HumanMayPlay());  // no move of the proposer while it waits
        QVERIFY(EventsUntil([&] { return host.Net.Theirs().has_value(); }));
        QCOMPARE(host.Arrived.back().What, TProposalKind::Undo);
        QVERIFY(host.Net.Answer(false));
        QVERIFY(EventsUntil([&] { return !guest.Net.Ours(); }));
        QCOMPARE(guest.Moves(), (std::vector<int>{0, 6, 1, 7}));
        // The host takes back his last move, and the guest's after it: agreed.
        QVERIFY(host.Net.ProposeUndo());
        QVERIFY(EventsUntil([&] { return guest.Net.Theirs().has_value(); }));
        QCOMPARE(guest.Net.Theirs()->Moves, 2);
        QVERIFY(guest.Net.Answer(true));
        QVERIFY(InStep(host, guest));
        QCOMPARE(host.Net.Session.Line().Pits, (std::vector<int>{0, 6}));
        QCOMPARE(guest.Net.Session.Line().Pits, (std::vector<int>{0, 6}));
        QVERIFY(host.Game.HumanMayPlay());
        QVERIFY(Move(host, guest, 2));
        QCOMPARE(guest.Moves(), (std::vector<int>{0, 6, 2}));

        // A new game from the proposer's balls per pit, the host to move.
        QVERIFY(guest.Net.ProposeNewGame());
        QVERIFY(EventsUntil([&] { return host.Net.Theirs().has_value(); }));
        QVERIFY(host.Net.Answer(true));
        QVERIFY(InStep(host, guest));
        QVERIFY(host.Moves().empty());
        QCOMPARE(host.Game.Board.Field(0).Count(), 4);
        QCOMPARE(host.Game.Board.PlayerToMove, 0);
        QVERIFY(host.Counts() != start);

        // A game opened by the host: its position goes to the guest, its names stay each side's.
        TMirvelTable elsewhere;
        TGameHistory history;
        TGivenSettings humans;
        humans.Values.ComputerPlayerIndex = -1;
        elsewhere.NewGame(5);
        RunToEnd(PlayHumanMove(elsewhere, history, humans, 2));
        host.Games.Files["elsewhere"] = history.Saved(elsewhere, TGameSettings::Of(humans.Values));
        QString reason;
        QVERIFY(!host.Net.ProposeOpen("missing", reason));
        QVERIFY(!reason.isEmpty());
        QVERIFY(host.Net.ProposeOpen("elsewhere", reason));
        QVERIFY(EventsUntil([&] { return guest.Net.Theirs().has_value(); }));
        QCOMPARE(guest.Net.Theirs()->What, TProposalKind::Open);
        QVERIFY(guest.Net.Answer(true));
        QVERIFY(InStep(host, guest));
        QCOMPARE(guest.Game.Board.Field(3).Count(), 6);
        QCOMPARE(guest.Game.Board.PlayerToMove, 1);
        for (TSide* side : {&host, &guest})
            QCOMPARE(side->Game.Settings().PlayerNames, (TPlayerNames{"Anna", "Béla"}));
        QVERIFY(Move(host, guest));
        QCOMPARE(host.Moves().size(), std::size_t(1));
    }

    // A line of the list chosen is only viewed; a move there proposes to take the rest back.
    void AMoveFromAViewedPositionIsAProposal()
    {
        TSide host("Anna", -1, 3), guest("Béla", -1, 3);
        QVERIFY(Link(host, guest));
        QVERIFY(Move(host, guest, 0));
        QVERIFY(Move(host, guest, 6));
        QVERIFY(Move(host, guest, 1));
        const std::array<int, FieldCount> now = guest.Counts();
        // The host views the line's start, and the guest's move comes: the line's own position
        // is laid again before it is played.
        host.Game.GoTo(host.Back(3));
        QVERIFY(host.Net.Viewing());
        QVERIFY(host.Game.HumanMayPlay());
        guest.Game.PlayPit(7);
        QVERIFY(InStep(host, guest));
        QVERIFY(!host.Net.Viewing());
        QVERIFY(host.Counts() != now);
        // The host views the line's start again and plays pit 2 there.
        host.Game.GoTo(host.Back(4));
        host.Game.PlayPit(2);
        QVERIFY(host.Game.AtRest());
        QVERIFY(EventsUntil([&] { return guest.Net.Theirs().has_value(); }));
        QCOMPARE(guest.Net.Theirs()->Moves, 0);
        QVERIFY(guest.Net.Answer(true));
        QVERIFY(EventsUntil([&] { return host.Moves() == std::vector<int>{2} && guest.Moves() == std::vector<int>{2}; }));
        QVERIFY(InStep(host, guest));
    }

    void ADroppedLinkIsResumed()
    {
        TSide host("Anna", -1, 3), guest("Béla", -1, 3);
        QVERIFY(Link(host, guest));
        QVERIFY(Move(host, guest, 0));
        QVERIFY(Move(host, guest, 6));
        // The guest's connection is cut: both sides keep the game.
        for (QTcpSocket* socket : guest.Net.Session.findChildren<QTcpSocket*>())
            socket->abort();
        QVERIFY(EventsUntil([&] {
            return host.Net.Stage() == TNetworkGame::TStage::Dropped && guest.Net.Stage() == TNetworkGame::TStage::Dropped;
        }));
        QVERIFY(!host.Game.HumanMayPlay());
        QCOMPARE(host.Moves(), (std::vector<int>{0, 6}));
        QVERIFY(guest.Net.Rejoin());
        QVERIFY(EventsUntil([&] { return host.Linked() && guest.Linked(); }));
        QVERIFY(InStep(host, guest));
        QVERIFY(Move(host, guest));
        QVERIFY(Move(host, guest));
        QCOMPARE(guest.Net.Session.Line().Pits, host.Moves());
        QCOMPARE(host.Lost.size(), 1);
        QCOMPARE(guest.Lost.size(), 1);
    }
};

QTEST_GUILESS_MAIN(NetworkGameTest)
#include "NetworkGameTest.moc"
