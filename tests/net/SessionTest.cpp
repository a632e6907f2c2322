// The network game's session on loopback, in one process: the handshake with right and wrong
// codes (three wrong ones lock the host's port, on the test's clock), a game's moves both ways
// with the turn held until the game says it, the proposals and what crosses them, the heartbeat
// and a silent link dropped, resumption with the lines alike and with a move in flight, and a
// scripted hostile peer (mirvel-netpeer) that each fault of it ends as it should. The clocks are
// the test's: nothing waits for a real 15 s or 60 s.
#include "Session.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QNetworkInterface>
#include <QProcess>
#include <QTest>

#include <functional>
#include <memory>

namespace {

const QString Code = QStringLiteral("246813");

template <typename Done>
bool Until(Done done, int milliseconds = 10000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    return done();
}

void Events(int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
}

TStart Start(int balls = 4)
{
    TStart start;
    for (int pit = 0; pit < WirePits; ++pit)
        start.Counts[pit] = balls;
    return start;
}

// A session on the test's clock, with what it told.
struct TSide {
    TSession Session;
    qint64 Time = 1000;
    int Started = 0, Resumed = 0;
    QString PeerName;
    TStart StartedFrom;
    std::vector<std::pair<int, int>> Moves;
    std::vector<TProposal> Arrived, Agreed, Declined;
    QStringList Lost, Notices;
    bool LastResumable = false;
    // Called on each move that arrives, after it is kept.
    std::function<void(int number, int pit)> OnMove;

    TSide()
    {
        Session.Clock = [this] { return Time; };
        QObject::connect(&Session, &TSession::Started, [this](const QString& name, const TStart& start) {
            ++Started;
            PeerName = name;
            StartedFrom = start;
        });
        QObject::connect(&Session, &TSession::Resumed, [this](const QString& name) {
            ++Resumed;
            PeerName = name;
        });
        QObject::connect(&Session, &TSession::MoveArrived, [this](int number, int pit) {
            Moves.emplace_back(number, pit);
            if (OnMove)
                OnMove(number, pit);
        });
        QObject::connect(&Session, &TSession::ProposalArrived, [this](const TProposal& p) { Arrived.push_back(p); });
        QObject::connect(&Session, &TSession::ProposalAgreed, [this](const TProposal& p) { Agreed.push_back(p); });
        QObject::connect(&Session, &TSession::ProposalDeclined, [this](const TProposal& p) { Declined.push_back(p); });
        QObject::connect(&Session, &TSession::LinkLost, [this](const QString& reason, bool resumable) {
            Lost << reason;
            LastResumable = resumable;
        });
        QObject::connect(&Session, &TSession::Notice, [this](const QString& text) { Notices << text; });
    }
    // Time goes on, and the session looks at it.
    void Pass(int milliseconds)
    {
        Time += milliseconds;
        Session.Tick();
    }
};

bool Host(TSide& host, const TStart& start = Start())
{
    QString reason;
    const bool hosted = host.Session.Host(0, Code, "Anna", start, reason);
    if (!hosted)
        qWarning("%s", qPrintable(reason));
    return hosted;
}

bool Link(TSide& host, TSide& guest)
{
    if (!Host(host))
        return false;
    guest.Session.Join("127.0.0.1", host.Session.Port(), Code, "Béla");
    return Until([&] { return host.Started == 1 && guest.Started == 1; });
}

TLinkEnd::TKind LastKind(const TSide& side)
{
    return side.Session.LastEnd().Kind;
}

} // namespace

class SessionTest : public QObject {
    Q_OBJECT

private slots:
    void TheRightCodeStartsTheHostsGame()
    {
        TSide host, guest;
        TStart start = Start(6);
        start.Counts[12] = 1;
        QVERIFY(Host(host, start));
        QCOMPARE(host.Session.State(), TSession::TState::Listening);
        QVERIFY(host.Session.Port() != 0);
        // IPv6 loopback too, where the machine has it: the host listens on every address.
        const bool ipv6 = QNetworkInterface::allAddresses().contains(QHostAddress::LocalHostIPv6);
        if (!ipv6)
            qInfo("This machine has no IPv6 loopback: the guest joins on 127.0.0.1.");
        guest.Session.Join(ipv6 ? "::1" : "127.0.0.1", host.Session.Port(), Code, "Béla\tB");
        QVERIFY(Until([&] { return host.Started == 1 && guest.Started == 1; }));
        QCOMPARE(host.PeerName, QString("Béla B"));
        QCOMPARE(guest.PeerName, QString("Anna"));
        QVERIFY(guest.StartedFrom == start);
        QVERIFY(guest.Session.Line().Start == start);
        QCOMPARE(guest.Session.Role(), TRole::Guest);
        QCOMPARE(host.Session.State(), TSession::TState::Playing);
        QCOMPARE(guest.Session.State(), TSession::TState::Playing);
        QVERIFY(host.Session.MayMove());
        QVERIFY(!guest.Session.MayMove());
    }

    void WrongCodesAreRefusedAndThreeLockTheHostForAMinute()
    {
        TSide host;
        QVERIFY(Host(host));
        for (int attempt = 1; attempt <= WrongCodesBeforeLock; ++attempt) {
            TSide guest;
            guest.Session.Join("127.0.0.1", host.Session.Port(), "246814", "Béla");
            QVERIFY(Until([&] { return !guest.Lost.isEmpty(); }));
            QCOMPARE(guest.Lost.back(), QString("A meghívókód nem jó."));
            QVERIFY(!guest.LastResumable);
            QCOMPARE(guest.Session.State(), TSession::TState::Ended);
            QCOMPARE(host.Started, 0);
        }
        QVERIFY(Until([&] { return host.Session.State() == TSession::TState::Locked; }));
        QCOMPARE(host.Notices.size(), WrongCodesBeforeLock);
        QVERIFY2(host.Notices.back().contains("60 másodpercig"), qPrintable(host.Notices.back()));

        // The port is closed: even the right code finds nobody.
        TSide refused;
        refused.Session.Join("127.0.0.1", host.Session.Port(), Code, "Béla");
        QVERIFY(Until([&] { return !refused.Lost.isEmpty(); }));
        QVERIFY2(refused.Lost.back().startsWith("Nem sikerült kapcsolódni"), qPrintable(refused.Lost.back()));

        // A moment before the minute it is still closed; then it listens again.
        host.Pass(LockMilliseconds - 1);
        QCOMPARE(host.Session.State(), TSession::TState::Locked);
        host.Pass(1);
        QCOMPARE(host.Session.State(), TSession::TState::Listening);
        TSide guest;
        guest.Session.Join("127.0.0.1", host.Session.Port(), Code, "Béla");
        QVERIFY(Until([&] { return host.Started == 1 && guest.Started == 1; }));

        // A code that is no code goes nowhere.
        TSide bad;
        bad.Session.Join("127.0.0.1", host.Session.Port(), "12a456", "Béla");
        QCOMPARE(bad.Lost, QStringList{"A meghívókód nem jó."});
        QString reason;
        QVERIFY(!bad.Session.Host(0, "1234567", "Anna", Start(), reason));
        QVERIFY(!reason.isEmpty());
    }

    void MovesGoBothWaysEachHeldUntilItsTurnIsKnown()
    {
        TSide host, guest;
        QVERIFY(Link(host, guest));
        // Not the guest's turn, nor the host's pit for the guest.
        QVERIFY(!guest.Session.SendMove(7));
        QVERIFY(!host.Session.SendMove(7));
        QVERIFY(host.Session.SendMove(2));
        QVERIFY(!host.Session.SendMove(3));
        QVERIFY(Until([&] { return guest.Moves.size() == 1; }));
        QCOMPARE(guest.Moves.back(), std::make_pair(1, 2));
        // The host's board says the last ball went into its store: it plays again, and the
        // guest, whose board has not yet said whose turn it is, holds that move.
        host.Session.Laid(0);
        QVERIFY(host.Session.SendMove(5));
        Events(100);
        QCOMPARE(guest.Moves.size(), std::size_t(1));
        guest.Session.Laid(0);
        QVERIFY(Until([&] { return guest.Moves.size() == 2; }));
        QCOMPARE(guest.Moves.back(), std::make_pair(2, 5));
        host.Session.Laid(1);
        guest.Session.Laid(1);
        QVERIFY(!host.Session.SendMove(1));
        QVERIFY(!guest.Session.SendMove(1));
        QVERIFY(guest.Session.SendMove(9));
        QVERIFY(Until([&] { return host.Moves.size() == 1; }));
        QCOMPARE(host.Moves.back(), std::make_pair(3, 9));
        QCOMPARE(host.Session.Line().Pits, (std::vector<int>{2, 5, 9}));
        QCOMPARE(guest.Session.Line().Pits, host.Session.Line().Pits);
        // The game is over: nobody moves.
        host.Session.Laid(-1);
        guest.Session.Laid(-1);
        QVERIFY(!host.Session.SendMove(0));
        QVERIFY(!guest.Session.SendMove(6));

        // Goodbye: the other side is told the player left, and nothing stays open.
        guest.Session.Close();
        QVERIFY(Until([&] { return !host.Lost.isEmpty(); }));
        QCOMPARE(host.Lost.back(), QString("A másik fél kilépett a játékból."));
        QVERIFY(!host.LastResumable);
        QCOMPARE(host.Session.State(), TSession::TState::Ended);
        QVERIFY(guest.Lost.isEmpty());
    }

    void ProposalsAreAgreedOrDeclinedAlikeOnBothSides()
    {
        TSide host, guest;
        QVERIFY(Link(host, guest));
        QVERIFY(host.Session.SendMove(0));
        QVERIFY(Until([&] { return guest.Moves.size() == 1; }));
        host.Session.Laid(1);
        guest.Session.Laid(1);
        QVERIFY(guest.Session.SendMove(6));
        QVERIFY(Until([&] { return host.Moves.size() == 1; }));
        host.Session.Laid(0);
        guest.Session.Laid(0);

        // The guest takes its move back; the host agrees. Whose turn it is then, the boards say.
        const int undo = guest.Session.ProposeUndo(1);
        QCOMPARE(undo, 1);
        QCOMPARE(guest.Session.ProposeUndo(0), 0);  // one waits already
        QVERIFY(Until([&] { return host.Arrived.size() == 1; }));
        QCOMPARE(host.Arrived.back().What, TProposalKind::Undo);
        QCOMPARE(host.Arrived.back().Moves, 1);
        QVERIFY(host.Session.Answer(true));
        QVERIFY(!host.Session.Answer(true));
        QVERIFY(Until([&] { return guest.Agreed.size() == 1; }));
        QCOMPARE(host.Agreed.size(), std::size_t(1));
        for (TSide* side : {&host, &guest}) {
            QCOMPARE(side->Session.Line().Pits, std::vector<int>{0});
            QCOMPARE(side->Session.Line().Number, 1);
            QVERIFY(!side->Session.MayMove());
            side->Session.Laid(1);
        }

        // A new game the guest declines; the host's then stays as it was.
        TStart five = Start(5);
        QCOMPARE(host.Session.ProposeNewGame(five), 1);
        QVERIFY(Until([&] { return guest.Arrived.size() == 1; }));
        QVERIFY(guest.Arrived.back().Start == five);
        QVERIFY(guest.Session.Answer(false));
        QVERIFY(Until([&] { return host.Declined.size() == 1; }));
        QCOMPARE(host.Session.Line().Number, 1);

        // The host opens a game; the guest, on its turn, plays instead, which declines it.
        TStart opened = Start(3);
        opened.ToMove = 1;
        QCOMPARE(host.Session.ProposeOpen(opened), 2);
        QVERIFY(Until([&] { return guest.Arrived.size() == 2; }));
        QVERIFY(!host.Session.SendMove(0));
        QVERIFY(guest.Session.SendMove(7));
        QVERIFY(Until([&] { return host.Declined.size() == 2 && host.Moves.size() == 2; }));
        QCOMPARE(host.Declined.back().What, TProposalKind::Open);
        host.Session.Laid(0);
        guest.Session.Laid(0);

        // Two proposals that cross: the host's stands, the guest's is dropped on both sides.
        QCOMPARE(host.Session.ProposeNewGame(five), 3);
        QCOMPARE(guest.Session.ProposeUndo(0), 2);
        QVERIFY(Until([&] { return guest.Arrived.size() == 3 && guest.Declined.size() == 1; }));
        Events(100);
        QCOMPARE(host.Arrived.size(), std::size_t(1));
        QVERIFY(guest.Session.Answer(true));
        QVERIFY(Until([&] { return host.Agreed.size() == 2; }));
        for (TSide* side : {&host, &guest}) {
            QVERIFY(side->Session.Line().Start == five);
            QVERIFY(side->Session.Line().Pits.empty());
            QCOMPARE(side->Session.Line().Number, 2);
        }

        // A proposal that a move crosses: the guest proposes while the host, on its turn, moves.
        QVERIFY(host.Session.SendMove(4));
        QCOMPARE(guest.Session.ProposeNewGame(five), 3);
        QVERIFY(Until([&] { return guest.Moves.size() == 2 && guest.Declined.size() == 2; }));
        Events(100);
        QCOMPARE(host.Arrived.size(), std::size_t(1));
        QCOMPARE(host.Session.State(), TSession::TState::Playing);
        QCOMPARE(guest.Session.State(), TSession::TState::Playing);
        QCOMPARE(host.Session.Line().Pits, guest.Session.Line().Pits);
    }

    void AHeartbeatKeepsTheLinkAndSilenceDropsItForAResume()
    {
        TSide host, guest;
        QVERIFY(Link(host, guest));
        // A quarter of a minute passes, in steps: the pings keep the link up.
        for (int step = 0; step < 8; ++step) {
            host.Pass(PingMilliseconds - 1000);
            guest.Pass(PingMilliseconds - 1000);
            Events(30);
        }
        QCOMPARE(host.Session.State(), TSession::TState::Playing);
        QCOMPARE(guest.Session.State(), TSession::TState::Playing);

        // The guest falls silent (a laptop asleep): the host drops it after 15 s, not before.
        guest.Session.Ticks.stop();
        host.Pass(SilenceMilliseconds - 1);
        Events(50);
        QCOMPARE(host.Session.State(), TSession::TState::Playing);
        host.Pass(1);
        QCOMPARE(LastKind(host), TLinkEnd::TKind::Silent);
        QVERIFY(host.LastResumable);
        QVERIFY2(host.Lost.back().contains("15 másodperce"), qPrintable(host.Lost.back()));
        QCOMPARE(host.Session.State(), TSession::TState::Listening);
        QVERIFY(Until([&] { return !guest.Lost.isEmpty(); }));
        QVERIFY(guest.LastResumable);
        QCOMPARE(guest.Session.State(), TSession::TState::Dropped);

        // The guest comes back; the lines are alike and play goes on.
        QVERIFY(guest.Session.Rejoin());
        QVERIFY(Until([&] { return host.Resumed == 1 && guest.Resumed == 1; }));
        QCOMPARE(host.Started, 1);
        QVERIFY(host.Session.SendMove(1));
        QVERIFY(Until([&] { return guest.Moves.size() == 1; }));
    }

    void AResumptionSendsTheMoveThatWasInFlight()
    {
        TSide host, guest;
        QVERIFY(Link(host, guest));
        QVERIFY(host.Session.SendMove(0));
        QVERIFY(Until([&] { return guest.Moves.size() == 1; }));
        host.Session.Laid(1);
        guest.Session.Laid(1);
        QVERIFY(guest.Session.SendMove(6));
        QVERIFY(Until([&] { return host.Moves.size() == 1; }));
        host.Session.Laid(0);
        // The host's next move comes while the guest's board still plays its own: held.
        QVERIFY(host.Session.SendMove(1));
        Events(100);
        QCOMPARE(guest.Moves.size(), std::size_t(1));

        // The link drops; what was held goes with it.
        host.Pass(SilenceMilliseconds);
        QVERIFY(Until([&] { return guest.Session.State() == TSession::TState::Dropped; }));
        guest.Session.Laid(0);
        QCOMPARE(guest.Moves.size(), std::size_t(1));
        QCOMPARE(guest.Session.Line().Pits.size(), std::size_t(2));

        // Back again: the host sends it once more, and it arrives in its turn.
        QVERIFY(guest.Session.Rejoin());
        QVERIFY(Until([&] { return guest.Resumed == 1 && guest.Moves.size() == 2; }));
        QCOMPARE(guest.Moves.back(), std::make_pair(3, 1));
        QCOMPARE(guest.Session.Line().Pits, host.Session.Line().Pits);

        // A guest that joins anew while the host waits for its own cannot take a game under way.
        host.Pass(SilenceMilliseconds);
        QVERIFY(Until([&] { return guest.Session.State() == TSession::TState::Dropped; }));
        TSide stranger;
        stranger.Session.Join("127.0.0.1", host.Session.Port(), Code, "Cili");
        QVERIFY(Until([&] { return !stranger.Lost.isEmpty(); }));
        QCOMPARE(LastKind(stranger), TLinkEnd::TKind::GameInProgress);
        QVERIFY(Until([&] { return !host.Notices.isEmpty(); }));
        QCOMPARE(host.Session.State(), TSession::TState::Listening);
        QVERIFY(guest.Session.Rejoin());
        QVERIFY(Until([&] { return guest.Resumed == 2; }));
    }

    void AHostilePeerEndsAsItShould_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("gameEnds");
        QTest::addColumn<QString>("named");
        using K = TLinkEnd::TKind;
        QTest::newRow("garbage") << "garbage" << int(K::Malformed) << false << "garbage";
        QTest::newRow("long-line") << "long-line" << int(K::Oversized) << false << "xxxxxxxx";
        QTest::newRow("flood") << "flood" << int(K::Flood) << true << "50";
        QTest::newRow("out-of-turn") << "out-of-turn" << int(K::OutOfTurn) << true << "1. lépés, 1. gödör";
        QTest::newRow("illegal-move") << "illegal-move" << int(K::IllegalMove) << true << "2. lépés, 1. gödör";
        QTest::newRow("wrong-code-4") << "wrong-code-4" << int(K::WrongCode) << false << "";
        QTest::newRow("silent") << "silent" << int(K::HandshakeTimeout) << false << "10 másodperc";
        QTest::newRow("resume-different") << "resume-different" << int(K::DifferentGames) << false << "";
    }

    void AHostilePeerEndsAsItShould()
    {
        QFETCH(QString, scenario);
        QFETCH(int, kind);
        QFETCH(bool, gameEnds);
        QFETCH(QString, named);
        TSide host;
        QVERIFY(Host(host));
        // The test's game, against the peer that plays an illegal move, plays pit 0 once the
        // peer is in, and finds the peer's answer illegal.
        if (scenario == "illegal-move") {
            QObject::connect(&host.Session, &TSession::Started, [&] {
                host.Session.SendMove(0);
                host.Session.Laid(1);
            });
            host.OnMove = [&](int, int) { host.Session.RefuseMove(); };
        }

        QProcess peer;
        peer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QByteArray said;
        QObject::connect(&peer, &QProcess::readyReadStandardOutput, [&] { said += peer.readAllStandardOutput(); });
        peer.start(MIRVEL_NETPEER, {"join", QString("127.0.0.1:%1").arg(host.Session.Port()), Code, scenario});
        QVERIFY(peer.waitForStarted());
        if (scenario == "silent") {
            QVERIFY(Until([&] { return said.contains("connected"); }));
            Events(200);
            host.Pass(HandshakeMilliseconds - 1);
            QCOMPARE(host.Session.State(), TSession::TState::Listening);
            host.Pass(1);
        }
        QVERIFY(Until([&] { return peer.state() == QProcess::NotRunning; }, 30000));
        QVERIFY2(peer.exitStatus() == QProcess::NormalExit && peer.exitCode() == 0, said.constData());
        QCOMPARE(int(LastKind(host)), kind);
        const QString told = gameEnds ? host.Lost.value(0) : host.Notices.value(host.Notices.size() - 1);
        QVERIFY2(told.contains(named), qPrintable(told));
        if (gameEnds) {
            QCOMPARE(host.Lost.size(), 1);
            QVERIFY(!host.LastResumable);
            QCOMPARE(host.Session.State(), TSession::TState::Ended);
        } else {
            QVERIFY(host.Lost.isEmpty() || host.LastResumable);
            QCOMPARE(host.Session.State(), scenario == "wrong-code-4" ? TSession::TState::Locked : TSession::TState::Listening);
        }
        // Nothing of it reached the game as a move but the one it refused.
        QCOMPARE(host.Moves.size(), std::size_t(scenario == "illegal-move" ? 1 : 0));
    }

    void AHostilePeerAsHostEndsTheGuest_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<int>("kind");
        QTest::newRow("wrong-proof") << "wrong-proof" << int(TLinkEnd::TKind::HostWithoutCode);
        QTest::newRow("garbage") << "garbage" << int(TLinkEnd::TKind::Malformed);
    }

    void AHostilePeerAsHostEndsTheGuest()
    {
        QFETCH(QString, scenario);
        QFETCH(int, kind);
        QProcess peer;
        peer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QByteArray said;
        QObject::connect(&peer, &QProcess::readyReadStandardOutput, [&] { said += peer.readAllStandardOutput(); });
        peer.start(MIRVEL_NETPEER, {"host", Code, scenario});
        QVERIFY(Until([&] { return said.contains('\n'); }));
        const QList<QByteArray> words = said.split('\n').front().split(' ');
        QCOMPARE(words.value(0), QByteArray("listening"));
        TSide guest;
        guest.Session.Join("127.0.0.1", words.value(1).toUShort(), Code, "Béla");
        QVERIFY(Until([&] { return peer.state() == QProcess::NotRunning; }, 30000));
        QVERIFY2(peer.exitCode() == 0, said.constData());
        QVERIFY(Until([&] { return !guest.Lost.isEmpty(); }));
        QCOMPARE(int(LastKind(guest)), kind);
        QVERIFY(!guest.LastResumable);
        QCOMPARE(guest.Started, 0);
    }
};

QTEST_GUILESS_MAIN(SessionTest)
#include "SessionTest.moc"
