// The game controller without a window: what it tells as a move and the computer's answer go
// on, the commands it takes only at rest, closing in the middle of a move, saving and opening
// through its store, the result of a finished position however the board comes to it, the
// game it hands to its keeper, the computer's search on its thread (held there on a latch) with
// Esc and closing, and the hint. Qt's core alone, with a 1 ms tick and the shortest pause.
#include "Game.h"
#include "MemoryGames.h"
#include "MemoryStore.h"
#include "SearchLatch.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QTest>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <thread>
#include <utility>

#include <unistd.h>

namespace {

// A keeper that keeps every game it is handed.
struct TMemoryKeeper : TGameKeeper {
    std::vector<TSavedGame> Games;
    void Keep(TSavedGame game) override { Games.push_back(std::move(game)); }
    // The board's position in the game kept last.
    TBoardState Last() const { return *Games.back().Positions[Games.back().Current].Board; }
};

// A counter that keeps the statistics in memory, and how often it was asked to count.
struct TMemoryCounter : TGameCounter {
    TStatistics Statistics;
    int Counts = 0;
    void Count(const TCountedGame& game) override
    {
        ++Counts;
        Statistics.Count(game);
    }
};

// The game's numbers from a SplitMix64 of the test's own, each draw counted by the thread it
// was made on.
struct TDraws {
    std::uint64_t State;
    std::thread::id Main = std::this_thread::get_id();
    std::atomic<long> OnMain{0}, Elsewhere{0};

    explicit TDraws(std::uint64_t seed) : State(seed) {}
    std::uint32_t operator()()
    {
        ++(std::this_thread::get_id() == Main ? OnMain : Elsewhere);
        std::uint64_t z = (State += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 33);
    }
    long All() const { return OnMain + Elsewhere; }
};

const char* Name(TDropKind drop) { return drop == TDropKind::IntoStore ? "cling" : "pop"; }

} // namespace

class GameTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TGame> Game;
    TMemoryGames Store;
    TMemoryKeeper Keeper;
    // What the game told, in order, as "field 3", "ball pop", "pause 7", "hourglass" ...
    QStringList Told;

    // The settings of a game of two humans (computer -1), or with the computer playing that
    // player, with the balls a pit; otherwise the defaults.
    static TSettings Played(int computer, int perPit = TSettings{}.InitialNumOfPieces)
    {
        TSettings settings;
        settings.ComputerPlayerIndex = computer;
        settings.InitialNumOfPieces = perPit;
        return settings;
    }

    // A game of two humans (or with the computer playing player 1) on a board with nothing
    // bound, with the balls a pit, set up and at rest, what it told at its start forgotten.
    void Start(int computer, int perPit = TSettings{}.InitialNumOfPieces)
    {
        MakeGame(computer, perPit);
        Game->Start();
        QVERIFY(EventsUntil([this] { return Game->AtRest(); }));
        QCoreApplication::processEvents();  // the computer's turn that Start leaves for later
        QVERIFY(Game->AtRest());
        Listen();
    }

    // The game with its store and keeper and its settings (none stored), not started yet.
    void MakeGame(int computer, int perPit = TSettings{}.InitialNumOfPieces)
    {
        SeedRandom(77);
        Game = std::make_unique<TGame>();
        Game->ApplySettings(Played(computer, perPit));
        Game->Timer.setInterval(1);
        Game->PauseLimit = 1;
        Game->Store = &Store;
        Game->Keeper = &Keeper;
        Keeper.Games.clear();
    }

    void Listen()
    {
        Told.clear();
        TGame* game = Game.get();
        connect(game, &TGame::FieldChanged, game, [this](int field) { Told << QStringLiteral("field %1").arg(field); });
        connect(game, &TGame::PlayerToMoveChanged, game, [this](int player) { Told << QStringLiteral("player %1").arg(player); });
        connect(game, &TGame::BallDropped, game, [this](TDropKind drop) { Told << QStringLiteral("ball ") + Name(drop); });
        connect(game, &TGame::PauseBeforePit, game, [this](int pit) { Told << QStringLiteral("pause %1").arg(pit); });
        connect(game, &TGame::PauseOver, game, [this] { Told << "pause over"; });
        connect(game, &TGame::CursorChanged, game, [this](TCursor cursor) {
            Told << (cursor == TCursor::Hourglass ? "hourglass" : "default");
        });
        connect(game, &TGame::FlowStarted, game, [this] { Told << "started"; });
        connect(game, &TGame::FlowEnded, game, [this] { Told << "ended"; });
        connect(game, &TGame::GameOver, game, [this, game](const TGameResult& result) {
            Told << "over: " + QString::fromStdString(game->Board.ResultText(game->Settings().PlayerNames));
            QCOMPARE(result, game->Board.Result());
        });
        connect(game, &TGame::PositionLaid, game, [this] { Told << "laid"; });
        connect(game, &TGame::Halted, game, [this] { Told << "halted"; });
        connect(game, &TGame::NamesChanged, game, [this] { Told << "names"; });
        connect(game, &TGame::HistoryChanged, game, [this] { Told << "history"; });
        connect(game, &TGame::KeptGameOffered, game, [this](bool offered) { Told << (offered ? "offered" : "offered no more"); });
    }

    void Settle() { QVERIFY(EventsUntil([this] { return Game->AtRest(); })); }

    // One move from the end of the game: player 0's last ball lies in pit 5, next to his store,
    // and player 1 has two balls in each of pits 7 .. 11.
    void LastMoveAhead() { Game->SetUp({{0, 0, 0, 0, 0, 1, 0, 2, 2, 2, 2, 2, 0, 0}, 0}); }

    // A game of two humans played elsewhere: two moves, saved with the game's settings.
    TSavedGame PlayedElsewhere() const
    {
        TMirvelTable other;
        TGameHistory history;
        TGivenSettings humans(Played(-1));
        other.NewGame(6);
        RunToEnd(PlayHumanMove(other, history, humans, 2));
        RunToEnd(PlayHumanMove(other, history, humans, 7));
        return history.Saved(other, TGameSettings::Of(Game->Settings()));
    }

    // The told results since the list was last cleared, each after the position it tells of
    // was laid.
    QStringList Results() const { return Told.filter("over: "); }


    // The searches of the game held on the latch; the master given a number of positions.
    void HoldSearches(TLatch& latch)
    {
        ::HoldSearches(Game->Searches, latch);
        Game->Searches.MasterLimits() = MasterBudget();
    }
    static TMasterLimits MasterBudget()
    {
        TMasterLimits limits;
        limits.Time = {};
        limits.Nodes = 20000;
        return limits;
    }

private slots:
    void cleanup() { Game.reset(); }

    // Six balls from pit 0: each drop tells the fields it changed, then the ball's sound; the
    // last goes into store 0 and player 0 keeps the turn, so the player to move is not told.
    void aMoveTellsEveryDropAndItsFields()
    {
        Start(-1);
        TGame& game = *Game;
        QList<TGame::TState> states;
        connect(&game.Timer, &QTimer::timeout, &game, [&] { states << game.State; });
        game.PlayPit(0);
        QCOMPARE(game.State, TGame::TState::ShowingBall);
        QVERIFY(!game.AnimationDone());
        QVERIFY(game.Busy());
        Settle();
        QCOMPARE(Told, (QStringList{"started", "field 0", "field 1", "ball pop", "field 2", "ball pop", "field 3",
                                    "ball pop", "field 4", "ball pop", "field 5", "ball pop", "field 12", "ball cling",
                                    "default", "ended"}));
        // Every tick but the very last leaves a ball shown; the last one ends the move.
        QCOMPARE(states.size(), 6 * TicksPerBall);
        QCOMPARE(states.count(TGame::TState::ShowingBall), states.size() - 1);
        QCOMPARE(states.last(), TGame::TState::Idle);
        QVERIFY(!game.Timer.isActive());
        QVERIFY(game.AnimationDone());
        QCOMPARE(game.Board.Stores[0].Count(), 1);
    }

    // The player the settings choose begins the first game and each new one; by turns each
    // game is begun by the one who did not begin the one before (player 0 before any), kept in
    // the store at once when he is another than the last. The computer opens a game when it
    // plays the one who begins.
    void theSettingsChooseWhoBegins()
    {
        const std::pair<int, std::array<int, 3>> cases[] = {{0, {0, 0, 0}}, {1, {1, 1, 1}}, {2, {1, 0, 1}}, {7, {0, 0, 0}}};
        for (const auto& [first, begins] : cases) {
            MemoryStore settings;
            settings.Values = {{"ProgramOptions/ComputerPlayerIndex", "-1"},
                               {"ProgramOptions/FirstPlayer", std::to_string(first)}};
            Game = std::make_unique<TGame>();
            Game->UseSettings(&settings, nullptr);
            Game->Start();
            for (int game = 0; game < 3; ++game) {
                if (game > 0)
                    Game->NewGame();
                QCOMPARE(Game->Board.PlayerToMove, begins[game]);
                if (first == 1 || first == 2)
                    QCOMPARE(settings.Values["ProgramOptions/LastFirstPlayer"], std::to_string(begins[game]));
            }
            // Games begun as every game did write nothing.
            QCOMPARE(settings.Writes > 0, first == 1 || first == 2);
            Game.reset();
        }

        MakeGame(1);
        TSettings settings = Game->Settings();
        settings.FirstPlayer = 1;
        Game->ApplySettings(settings);
        Game->Start();
        QCoreApplication::processEvents();  // the computer's turn that Start leaves for later
        Settle();
        QVERIFY(!Game->LastMove.Moves.empty());
        QCOMPARE(Game->LastMove.Moves.front().Player, 1);
        QVERIFY(Game->LastMove.Moves.front().ByComputer);
        QCOMPARE(Game->Board.PlayerToMove, 0);
    }

    // A game a move finishes is counted, against the opponent of the settings at its end;
    // taken back and finished again, it replaces its count. A finished position laid again
    // (redo, an undo of a later new game) is not counted; another game is another count.
    void aFinishedGameIsCountedOnce()
    {
        Start(1);
        TMemoryCounter counter;
        Game->Counter = &counter;
        TGame& game = *Game;
        LastMoveAhead();
        game.PlayPit(5);  // its last ball into store 0: player 0 has nothing left to play
        Settle();
        QVERIFY(game.Board.IsGameOver());
        QCOMPARE(counter.Counts, 1);
        QCOMPARE(counter.Statistics.Games.size(), std::size_t(1));
        const TCountedGame first = counter.Statistics.Games[0];
        QCOMPARE(first.Opponent, TOpponent::Degree2);
        QCOMPARE(first.Outcome, TOutcome::Win);
        QCOMPARE(first.Store, 1);

        game.Undo();
        game.Redo();
        QCOMPARE(Results().size(), 2);  // the result told again, and not counted
        QCOMPARE(counter.Counts, 1);
        game.Undo();
        TSettings master = game.Settings();
        master.ComputerPlayerMaster = true;
        game.ApplySettings(master);
        game.PlayPit(5);
        Settle();
        QCOMPARE(counter.Counts, 2);
        QCOMPARE(counter.Statistics.Games.size(), std::size_t(1));
        QCOMPARE(counter.Statistics.Games[0].Id, first.Id);
        QCOMPARE(counter.Statistics.Games[0].Opponent, TOpponent::Master);

        game.NewGame();
        game.Undo();  // the finished game again, laid
        QCOMPARE(counter.Counts, 2);
        game.Redo();
        LastMoveAhead();
        game.PlayPit(5);
        Settle();
        QCOMPARE(counter.Counts, 3);
        QCOMPARE(counter.Statistics.Games.size(), std::size_t(2));
        QVERIFY(counter.Statistics.Games[1].Id != first.Id);
    }

    // The demo: the master plays both sides on its own, at the computer's pace; the stop plays
    // the move under way at once and ends it, the settings as they were; the computer then
    // takes its turn if it is to move, and one undo takes back the demo with it. Its game is
    // never counted, though a human finishes it.
    void theDemoPlaysBothSidesUntilItIsStopped()
    {
        Start(1);
        TMemoryCounter counter;
        Game->Counter = &counter;
        TGame& game = *Game;
        game.Searches.MasterLimits() = MasterBudget();
        const TSettings settings = game.Settings();
        const TBoardState start = TBoardState::Of(game.Board);
        std::array<int, 2> moved{};
        QObject listening;  // goes with this function, and its connections with it
        connect(&game, &TGame::LastMoveChanged, &listening, [&] {
            if (!game.LastMove.Moves.empty() && game.LastMove.Moves.back().Sown() && game.DemoRunning())
                ++moved[game.LastMove.Moves.back().Player];
        });
        QStringList demo;
        connect(&game, &TGame::DemoChanged, &listening, [&](bool running) { demo << (running ? "demo" : "stopped"); });
        game.Demo();
        QVERIFY(game.DemoRunning());
        QVERIFY(game.Busy());
        QVERIFY(EventsUntil([&] { return moved[0] > 0 && moved[1] > 0 && game.State == TGame::TState::ShowingBall; }));
        game.StopDemo();
        QVERIFY(!game.DemoRunning());
        QCOMPARE(demo, (QStringList{"demo", "stopped"}));
        QVERIFY(game.LastMove.Moves.back().Sown());  // the move under way, played to its end
        Settle();
        QCOMPARE(game.Settings(), settings);
        QVERIFY(game.Board.PlayerToMove == 0 || game.Board.IsGameOver());
        while (!game.Board.IsGameOver()) {  // the human finishes the demo's game
            int pit = FirstPit(0);
            while (!game.Board.IsPlayable(pit))
                ++pit;
            game.PlayPit(pit);
            Settle();
        }
        QCOMPARE(counter.Counts, 0);
        while (game.History.CanUndo())
            game.Undo();
        QCOMPARE(TBoardState::Of(game.Board), start);

        // Stopped while it searches: nothing played, nothing kept.
        TLatch latch;
        HoldSearches(latch);
        game.Redo();
        const std::size_t kept = game.History.Positions.size();
        const TBoardState before = TBoardState::Of(game.Board);
        game.Demo();
        QVERIFY(EventsUntil([&] { return latch.Held > 0; }));
        game.StopDemo();
        QVERIFY(!game.DemoRunning());
        QVERIFY(game.AtRest());
        QCOMPARE(TBoardState::Of(game.Board), before);
        QCOMPARE(game.History.Positions.size(), kept);
        QVERIFY(EventsUntil([&] { return latch.Held == 0; }));
    }

    // The computer answers a move that passes the turn: the hourglass while it searches, then
    // before each of its moves a pause on the pit it plays, the pit's mark off before its first
    // ball, and the turn back to the human at its end.
    void theComputersAnswerIsToldPauseByPause()
    {
        Start(1);
        TGame& game = *Game;
        QList<TGame::TState> atHourglass;
        connect(&game, &TGame::CursorChanged, &game, [&](TCursor cursor) {
            if (cursor == TCursor::Hourglass)
                atHourglass << game.State;
        });
        game.PlayPit(2);  // six balls: pits 3 .. 8, the turn passes to the computer
        Settle();
        QCOMPARE(game.Board.PlayerToMove, 0);
        const qsizetype turn = Told.indexOf("player 1");
        const qsizetype hourglass = Told.indexOf("hourglass");
        QVERIFY(turn > 0 && hourglass > turn);
        QVERIFY(!atHourglass.isEmpty());
        for (const TGame::TState state : atHourglass)
            QCOMPARE(state, TGame::TState::Searching);
        int pauses = 0;
        for (qsizetype i = hourglass; i < Told.size(); ++i) {
            if (!Told[i].startsWith("pause ") || Told[i] == "pause over")
                continue;
            ++pauses;
            const int pit = Told[i].mid(6).toInt();
            QVERIFY2(OwnerOf(pit) == 1, qPrintable(Told[i]));
            QCOMPARE(Told[i + 1], QStringLiteral("pause over"));
            QCOMPARE(Told[i + 2], QStringLiteral("default"));
            QVERIFY(Told.mid(i + 3, 2).contains(QStringLiteral("field %1").arg(pit)));  // the pit emptied
        }
        QVERIFY(pauses >= 1);
        QVERIFY(Told.lastIndexOf("player 0") > hourglass);
        QCOMPARE(Told.mid(Told.size() - 2), (QStringList{"default", "ended"}));
        QVERIFY(!Told.contains("halted"));

        // The last move is the computer's answer, every pit it paused on, until another
        // position is laid on the board.
        QList<int> paused;
        for (const QString& told : Told)
            if (told.startsWith("pause ") && told != "pause over")
                paused << told.mid(6).toInt();
        QList<int> marked;
        for (const TMoveRecord& move : game.LastMove.Moves) {
            QVERIFY(move.ByComputer && move.Player == 1 && move.Sown());
            marked << move.Pit;
        }
        QCOMPARE(marked, paused);
        QVERIFY(!game.LastMove.AnotherTurn);
        game.Undo();
        QVERIFY(game.LastMove.Moves.empty());
    }

    // While a flow runs every command but Esc is ignored; Esc ends it at once, and the game is
    // at rest, as it would have been at the end of the move.
    void onlyEscActsWhileAMoveRuns()
    {
        Start(-1);
        TGame& game = *Game;
        game.PlayPit(2);  // the turn passes: one undo step
        Settle();
        game.PlayPit(7);
        const TBoardState during = TBoardState::Of(game.Board);
        const std::vector<std::pair<const char*, std::function<void()>>> commands = {
            {"a pit", [&] { game.PlayPit(8); }},
            {"a new game", [&] { game.NewGame(); }},
            {"undo", [&] { game.Undo(); }},
            {"redo", [&] { game.Redo(); }},
            {"the computer", [&] { game.ComputerLoop(); }},
            {"save", [&] {
                 QString reason;
                 QVERIFY(!game.Save("during", reason));
                 QVERIFY(reason.isEmpty());
             }},
            {"open", [&] {
                 QString reason;
                 QVERIFY(!game.Open("during", reason));
                 QVERIFY(reason.isEmpty());
             }},
        };
        Told.clear();
        for (const auto& [name, command] : commands) {
            command();
            QVERIFY2(TBoardState::Of(game.Board) == during, name);
            QVERIFY2(Told.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(name, Told.join(", "))));
            QVERIFY2(game.State == TGame::TState::ShowingBall, name);
        }
        QVERIFY(Store.Files.empty());

        game.Finish();
        QVERIFY(game.AtRest());
        QVERIFY(!game.Timer.isActive());
        QCOMPARE(Told.first(), QStringLiteral("halted"));
        QCOMPARE(Told.mid(Told.size() - 2), (QStringList{"default", "ended"}));
        QCOMPARE(game.Board.PlayerToMove, 0);
        Told.clear();
        game.Finish();  // with nothing running, Esc does nothing
        QVERIFY(Told.isEmpty());
        game.Undo();
        QCOMPARE(Told, (QStringList{"field 0", "field 1", "field 2", "field 7", "field 8", "field 9", "field 10",
                                    "field 11", "player 1", "laid", "started", "default", "ended"}));
    }

    // Esc finishes the move whose balls are shown, and only it: the computer's answer then
    // comes at its pace, its pits full until it plays, with its pause and its balls told. Esc
    // in its pause plays the pit at once, and the balls are shown; again Esc, and that move's
    // balls are done, and pressed on it ends the computer's turn.
    void escFinishesOneMoveAtATime()
    {
        Start(1);
        TGame& game = *Game;
        game.PlayPit(2);  // six balls: pits 3 .. 8, the turn passes to the computer
        QVERIFY(EventsUntil([&] { return game.Board.Pits[4].Count() == 7; }));
        Told.clear();
        game.Finish();
        QCOMPARE(Told.first(), QStringLiteral("halted"));
        QVERIFY(!Told.contains("ball pop"));  // the rest of the move unheard
        QCOMPARE(game.Board.Pits[2].Count(), 0);
        for (int pit = 3; pit <= 8; ++pit)
            QCOMPARE(game.Board.Pits[pit].Count(), 7);
        for (int pit = 9; pit <= 11; ++pit)
            QCOMPARE(game.Board.Pits[pit].Count(), 6);
        QCOMPARE(game.Board.PlayerToMove, 1);
        QVERIFY(game.Busy());
        QVERIFY(EventsUntil([&] { return game.State == TGame::TState::Pausing; }));
        const int pit = Told.filter(QRegularExpression("^pause \\d")).first().mid(6).toInt();
        const int balls = game.Board.Pits[pit].Count();
        Told.clear();
        game.Finish();
        QCOMPARE(Told.first(), QStringLiteral("pause over"));
        QVERIFY(Told.contains(QStringLiteral("field %1").arg(pit)));
        QCOMPARE(game.State, TGame::TState::ShowingBall);
        QCOMPARE(Told.filter("ball ").size(), 1);  // its first ball, shown
        if (balls > 1) {
            game.Finish();
            QCOMPARE(Told.filter("ball ").size(), 1);
            QCOMPARE(game.Board.Pits[pit].Count(), 0);
            QVERIFY(game.LastMove.Moves.back().Sown());
        }
        for (int press = 0; press < 40 && !game.AtRest(); ++press) {
            game.Finish();
            QVERIFY(EventsUntil([&] { return game.State != TGame::TState::Searching; }));
        }
        QVERIFY(game.AtRest());
        QCOMPARE(game.Board.PlayerToMove, 0);
    }

    // The list of moves chooses a kept position: it is laid at once, the computer is not asked
    // to move there even where it is to move, and the tree stays as it is; while a move runs the
    // choice is ignored; a pit played there begins a variation.
    void choosingAPositionStartsNothingAndChangesNothing()
    {
        Start(1);
        TGame& game = *Game;
        for (int move = 0; move < 3; ++move) {
            int pit = 0;
            while (game.Board.Pits[pit].Count() == 0)
                ++pit;
            game.PlayPit(pit);
            Settle();
        }
        const TGameHistory& history = game.History;
        const std::size_t positions = history.Positions.size();
        QVERIFY(positions > 4);  // the first, each move, each answer
        const std::size_t last = history.Now;
        const TBoardState end = TBoardState::Of(game.Board);

        game.ApplySettings(Played(0));  // the computer to move everywhere the human chose
        Told.clear();
        game.GoTo(0);
        QVERIFY(TBoardState::Of(game.Board) == *history.Positions[0].Board);
        QVERIFY(Told.contains("laid"));
        QVERIFY(!Told.contains("started"));
        QVERIFY(game.AtRest());
        QCoreApplication::processEvents();
        QVERIFY(game.AtRest());
        QCOMPARE(history.Positions.size(), positions);
        game.GoTo(last);
        QVERIFY(TBoardState::Of(game.Board) == end);
        game.ApplySettings(Played(1));
        game.GoTo(0);

        int pit = 5;
        while (game.Board.Pits[pit].Count() == 0)
            --pit;
        game.PlayPit(pit);
        const TBoardState during = TBoardState::Of(game.Board);
        game.GoTo(last);
        QVERIFY(TBoardState::Of(game.Board) == during);
        QVERIFY(!game.AtRest());
        Settle();
        QVERIFY(history.Positions.size() > positions);  // the line played before stays
        QCOMPARE(history.Positions[1].Parent, std::size_t(0));
        QVERIFY(history.Positions[0].Redo != 1);
        QVERIFY(!history.CanRedo());
    }

    // Closed in the middle of a move, the game stops where it is, tells nothing more, and no
    // command starts anything any more.
    void closingStopsEverythingForGood()
    {
        Start(1);
        TGame& game = *Game;
        game.PlayPit(0);
        QVERIFY(EventsUntil([&] { return game.Play.TicksLeft < TicksPerBall - 1; }));
        game.Close();
        QCOMPARE(game.State, TGame::TState::Closing);
        QVERIFY(game.Closing());
        QVERIFY(!game.Busy());
        QVERIFY(!game.Play.Running());
        QVERIFY(!game.Timer.isActive() && !game.PauseTimer.isActive());
        const TBoardState closed = TBoardState::Of(game.Board);
        Told.clear();
        game.PlayPit(1);
        game.NewGame();
        game.ComputerLoop();
        game.HandlerFailed();
        QTest::qWait(50);
        QVERIFY(TBoardState::Of(game.Board) == closed);
        QCOMPARE(Told, QStringList{"halted"});  // the failure's, which still stops the sound
        QCOMPARE(game.State, TGame::TState::Closing);
    }

    // A handler that fails in the middle of a move stops it at once; as soon as the failed event
    // is over the board is back where the move began, with its history, and Esc cannot finish
    // the broken flow in between.
    void aFailedMoveIsTakenBack()
    {
        Start(-1);
        TGame& game = *Game;
        const TBoardState before = TBoardState::Of(game.Board);
        game.PlayPit(3);
        QVERIFY(EventsUntil([&] { return game.Board.Pits[5].Count() == 7; }));  // two balls down
        QCOMPARE(game.LastMove.Pits(), std::vector<int>{3});
        game.HandlerFailed();
        QCOMPARE(game.State, TGame::TState::Recovering);
        QVERIFY(game.Busy());
        QVERIFY(!game.Timer.isActive());
        game.Finish();
        game.HandlerFailed();  // a second failure before the first is over changes nothing
        QCOMPARE(game.State, TGame::TState::Recovering);
        QVERIFY(game.Play.Running());
        Told.clear();
        QVERIFY(EventsUntil([&] { return game.AtRest(); }));
        QVERIFY(TBoardState::Of(game.Board) == before);
        QVERIFY(!game.History.CanUndo());
        QVERIFY(game.LastMove.Moves.empty());  // as it was before the move
        QVERIFY(!game.Play.Running());
        QCOMPARE(Told.mid(Told.size() - 2), (QStringList{"default", "ended"}));
        QVERIFY(!Told.contains("ball pop"));
        // The fields put back are told, so that a window enables pit 3 again.
        for (int pit : {3, 4, 5})
            QVERIFY2(Told.contains(QStringLiteral("field %1").arg(pit)), qPrintable(Told.join(", ")));
    }

    // Saving and opening at rest: the file becomes the game's, an opened position is laid at
    // once; a store that fails says why, and one that cannot say why is said to be unknown.
    void savingAndOpeningGoThroughTheStore()
    {
        Start(-1);
        TGame& game = *Game;
        QString reason = "left over";
        QVERIFY(game.Save("kept", reason));
        QVERIFY(reason.isEmpty());
        QCOMPARE(game.File, QStringLiteral("kept"));
        const TBoardState kept = TBoardState::Of(game.Board);
        game.PlayPit(2);
        Settle();
        QVERIFY(!game.Save("full", reason));
        QCOMPARE(reason, QStringLiteral("A lemez megtelt."));
        QVERIFY(!game.Save("silent", reason));
        QCOMPARE(reason, QStringLiteral("Ismeretlen hiba történt."));
        QVERIFY(!game.Open("none", reason));
        QCOMPARE(reason, QStringLiteral("Nincs ilyen fájl."));
        QCOMPARE(game.File, QStringLiteral("kept"));
        Told.clear();
        QVERIFY(game.Open("kept", reason));
        QVERIFY(TBoardState::Of(game.Board) == kept);
        QVERIFY(Told.indexOf("laid") > Told.indexOf("player 0"));
    }

    // The result is told at the end of the human's move that ends the game, not before.
    // The human's move from pit 2 and the computer's answer at degree 2: the search held on
    // its thread keeps the game Searching, the board as it was and the commands ignored, and
    // while it is held nothing draws a number on the game's thread. With Esc the computer plays
    // as soon as the search is let go, without its pause, its balls shown; the rest ends ball
    // for ball, draw for draw, where playing it all here, the search included, ends.
    void escWaitsForTheSearchOnItsThreadAndPlaysItsVeryMoves()
    {
        Start(1);
        TGame& game = *Game;
        const TBoardState start = TBoardState::Of(game.Board);
        TLatch latch;
        HoldSearches(latch);
        TDraws draws(1234);
        ReplaceRandom(std::ref(draws));
        game.PlayPit(2);
        QVERIFY(EventsUntil([&] { return latch.Held > 0; }));
        QCOMPARE(game.State, TGame::TState::Searching);
        const TBoardState during = TBoardState::Of(game.Board);
        const long drawnBefore = draws.OnMain;
        Told.clear();
        game.Finish();
        game.Finish();
        game.PlayPit(3);
        game.NewGame();
        game.ComputerLoop();
        QTest::qWait(20);  // events go on meanwhile
        QCOMPARE(game.State, TGame::TState::Searching);
        QVERIFY(TBoardState::Of(game.Board) == during);
        QCOMPARE(draws.OnMain.load(), drawnBefore);
        QCOMPARE(draws.Elsewhere.load(), 0L);
        latch.Release();
        QVERIFY(EventsUntil([&] { return game.AtRest(); }));
        const qsizetype firstBall = Told.indexOf(QRegularExpression("ball .*"));
        const qsizetype firstPause = Told.indexOf(QRegularExpression("pause \\d+"));
        QVERIFY2(firstBall >= 0 && (firstPause < 0 || firstPause > firstBall), qPrintable(Told.join(", ")));
        QVERIFY(draws.Elsewhere > 0);  // the ratings' factors, on the search's thread
        QCOMPARE(latch.Seen.load(), 1);
        QCOMPARE(game.Board.PlayerToMove, 0);
        QCOMPARE(Told.mid(Told.size() - 2), (QStringList{"default", "ended"}));

        TMirvelTable here;
        TGameHistory hereHistory;
        TGivenSettings hereSettings(game.Settings());
        start.PutOn(here);
        TDraws hereDraws(1234);
        ReplaceRandom(std::ref(hereDraws));
        TPlay play(here);
        play.Start(PlayHumanMove(here, hereHistory, hereSettings, 2));
        play.Finish();
        ReplaceRandom(nullptr);
        QVERIFY(TBoardState::Of(here) == TBoardState::Of(game.Board));
        QCOMPARE(hereDraws.All(), draws.All());
    }

    // Closing while the search is held: it is cancelled at once (the latch sees it), its moves
    // never come, and the board stays as it was; nothing more is told.
    void closingCancelsTheSearch()
    {
        Start(1);
        TGame& game = *Game;
        TLatch latch;
        HoldSearches(latch);
        game.PlayPit(2);
        QVERIFY(EventsUntil([&] { return latch.Held > 0; }));
        const TBoardState during = TBoardState::Of(game.Board);
        Told.clear();
        game.Close();
        QCOMPARE(game.State, TGame::TState::Closing);
        QVERIFY(EventsUntil([&] { return latch.Held == 0; }));
        game.Searches.Wait();
        QTest::qWait(20);
        QVERIFY(TBoardState::Of(game.Board) == during);
        QCOMPARE(Told, (QStringList{"halted", "default"}));
        QVERIFY(!game.Play.Running());
    }

    // The settings come from the store as the game is given it; a value edited there by hand
    // counts from the computer's next turn on, not before: at a human's move the game plays by
    // what it had. A name edited so is told as the turn begins.
    void aValueEditedByHandCountsFromTheComputersNextTurn()
    {
        MemoryStore store;
        store.Values = {{"ProgramOptions/Name1", "Béla"}, {"ProgramOptions/ComputerPlayerIndex", "1"}};
        MakeGame(1);
        TGame& game = *Game;
        game.UseSettings(&store, nullptr);
        QCOMPARE(game.Settings().PlayerNames[1], std::string("Béla"));
        game.Start();
        Settle();
        Listen();

        store.Values["ProgramOptions/Name1"] = "Cili";
        store.Values["ProgramOptions/ComputerPlayerIndex"] = "-1";
        game.PlayPit(2);  // six balls, the last into pit 8: the turn passes to player 1, the computer's until now
        QCOMPARE(game.Settings().PlayerNames[1], std::string("Béla"));
        QCOMPARE(game.Settings().ComputerPlayerIndex, 1);
        Settle();
        QCOMPARE(game.Settings().ComputerPlayerIndex, -1);
        QCOMPARE(game.Settings().PlayerNames[1], std::string("Cili"));
        QCOMPARE(Told.count("names"), 1);
        QVERIFY(Told.filter("pause").isEmpty());  // the computer played nothing
        QCOMPARE(game.Board.PlayerToMove, 1);
        QVERIFY(game.HumanMayPlay());
        QCOMPARE(store.Writes, 0);
    }

    // The master stops at Esc with its deepest finished iteration; held before it began, it
    // has none, and answers with its first iteration alone: the move a search of depth 1 gives.
    void escStopsTheMasterAtItsFinishedIteration()
    {
        Start(1);
        TGame& game = *Game;
        TSettings master = Played(1);
        master.ComputerPlayerMaster = true;
        game.ApplySettings(master);
        TLatch latch;
        HoldSearches(latch);
        game.PlayPit(2);
        QVERIFY(EventsUntil([&] { return latch.Held > 0; }));
        const TPosition searched = TPosition::Of(game.Board);
        game.Finish();
        latch.Release();
        QVERIFY(EventsUntil([&] { return game.AtRest(); }));
        TMasterLimits firstIteration = MasterBudget();
        firstIteration.Depth = 1;
        const TMasterResult expected = TMaster().Search(searched, firstIteration);
        QVERIFY(!expected.Line.empty());
        QCOMPARE(game.LastMove.Pits(), expected.Line);
    }

    // "Tipp": the master's move for the human, searched on the search thread without a single
    // draw of the game's numbers, marked until a move begins; nothing while the computer is to
    // move or a move runs.
    void theHintIsTheMastersMoveUntilAMoveBegins()
    {
        Start(1);
        TGame& game = *Game;
        game.Searches.MasterLimits() = MasterBudget();
        QList<int> hinted;
        connect(&game, &TGame::HintChanged, &game, [&](int pit) { hinted << pit; });
        TDraws draws(99);
        ReplaceRandom(std::ref(draws));
        game.Hint();
        QVERIFY(EventsUntil([&] { return !hinted.isEmpty(); }));
        QCOMPARE(draws.All(), 0L);
        ReplaceRandom(nullptr);
        const TMasterResult decision = TMaster().Search(TPosition::Of(game.Board), MasterBudget());
        const int pit = decision.Pit;
        QCOMPARE(hinted, QList<int>{pit});
        QCOMPARE(game.HintPit, pit);
        // Its reason: the master's value of the position (what the move does: HintReasonTest).
        QCOMPARE(game.HintReason.Pit, pit);
        QCOMPARE(game.HintReason.Value, decision.Value);
        QCOMPARE(game.HintReason.Exact, decision.Exact);
        QVERIFY(game.AtRest());

        game.PlayPit(pit);
        QCOMPARE(hinted, (QList<int>{pit, -1}));
        QCOMPARE(game.HintPit, -1);
        QCOMPARE(game.HintReason.Pit, -1);
        game.Hint();  // a move runs
        Settle();
        game.Hint();
        QVERIFY(EventsUntil([&] { return hinted.size() == 3; }));
        QVERIFY(IsPit(hinted.last()) && OwnerOf(hinted.last()) == 0);

        // A new game takes the hint away; with the computer to move there is nothing to hint.
        game.NewGame();
        QCOMPARE(hinted.size(), 4);
        QCOMPARE(hinted.last(), -1);
        TCountPosition computerToMove = TCountPosition::Of(TBoardState::Of(game.Board));
        computerToMove.PlayerToMove = 1;
        game.SetUp(computerToMove);
        game.Hint();
        QTest::qWait(20);
        QCOMPARE(hinted.size(), 4);
    }

    void theEndOfTheGameIsToldOnce()
    {
        Start(-1);
        TGame& game = *Game;
        LastMoveAhead();
        game.PlayPit(5);
        Settle();
        QCOMPARE(Told.filter("over: ").size(), 1);
        QCOMPARE(Told.last(), QStringLiteral("over: Játékos 1 nyert, 1 : 0"));
        Told.clear();
        game.PlayPit(6);  // not player 0's pit, and he has nothing else
        QVERIFY(Told.isEmpty());
    }

    // However the board comes to a finished position, its result is told once, after the
    // position is laid: by a redo, by the undo of a later new game, by an opening. The options
    // closed on it tell nothing more; an undo leaves it.
    void aFinishedPositionIsToldWheneverTheBoardComesToIt()
    {
        Start(-1);
        TGame& game = *Game;
        LastMoveAhead();
        game.PlayPit(5);
        Settle();
        QString reason;
        QVERIFY(game.Save("finished", reason));
        const std::vector<std::pair<const char*, std::function<void()>>> arrivals = {
            {"redo", [&] {
                 game.Undo();
                 QVERIFY(Results().isEmpty());
                 game.Redo();
             }},
            {"undo of a new game", [&] {
                 game.NewGame();
                 QVERIFY(Results().isEmpty());
                 game.Undo();
             }},
            {"opening", [&] {
                 game.NewGame();
                 QVERIFY(game.Open("finished", reason));
             }},
        };
        for (const auto& [name, arrive] : arrivals) {
            Told.clear();
            arrive();
            Settle();
            QCOMPARE(Results(), QStringList{"over: Játékos 1 nyert, 1 : 0"});
            QVERIFY2(Told.lastIndexOf("laid") < Told.indexOf("over: Játékos 1 nyert, 1 : 0"), name);
            Told.clear();
            game.OptionsClosed(game.Settings());
            Settle();
            QVERIFY2(Results().isEmpty(), name);
        }
    }

    // Opening a game puts its settings in force; its undo puts back the ones before it, its
    // redo the game's again, and each time the names are told.
    void anOpeningIsTakenBackWithItsSettings()
    {
        Start(-1);
        TGame& game = *Game;
        TSettings eva = Played(-1);
        eva.PlayerNames[0] = "Éva";
        eva.ComputerPlayerDegree = 4;
        game.ApplySettings(eva);
        QString reason;
        QVERIFY(game.Save("éva", reason));
        TSettings anna = Played(-1);
        anna.PlayerNames[0] = "Anna";
        anna.ComputerPlayerDegree = 1;
        game.ApplySettings(anna);
        game.PlayPit(2);
        Settle();
        const TBoardState played = TBoardState::Of(game.Board);
        QVERIFY(game.Open("éva", reason));
        QCOMPARE(game.Settings().PlayerNames[0], std::string("Éva"));
        Told.clear();
        game.Undo();
        QVERIFY(TBoardState::Of(game.Board) == played);
        QCOMPARE(game.Settings().PlayerNames[0], std::string("Anna"));
        QCOMPARE(game.Settings().ComputerPlayerDegree, 1);
        QCOMPARE(Told.count("names"), 1);
        game.Redo();
        QCOMPARE(game.Settings().PlayerNames[0], std::string("Éva"));
        QCOMPARE(game.Settings().ComputerPlayerDegree, 4);
        QCOMPARE(Told.count("names"), 2);
        game.Undo();
        game.Undo();  // the move before the opening: no setting changes
        QCOMPARE(Told.count("names"), 3);
        QCOMPARE(game.Settings().PlayerNames[0], std::string("Anna"));
    }

    // After every change of the game at rest the keeper is handed the game as the board shows
    // it, with its history: a move with the computer's answer, an undo, a redo, a new or
    // opened game. The run's first move hands it the game as the move finds it first. During a
    // move, and at closing in the middle of one, nothing.
    void theGameAtRestIsHandedToTheKeeper()
    {
        Start(1);
        TGame& game = *Game;
        QCOMPARE(Keeper.Games.size(), std::size_t(0));
        QString reason;
        QVERIFY(game.Save("start", reason));
        const TBoardState found = TBoardState::Of(game.Board);
        game.PlayPit(2);
        QVERIFY(EventsUntil([&] { return game.State == TGame::TState::Pausing; }));
        QCOMPARE(Keeper.Games.size(), std::size_t(1));
        QVERIFY(Keeper.Last() == found);
        Settle();
        const std::vector<std::pair<const char*, std::function<void()>>> changes = {
            {"a move", [] {}},
            {"undo", [&] { game.Undo(); }},
            {"redo", [&] { game.Redo(); }},
            {"a new game", [&] { game.NewGame(); }},
            {"an opening", [&] { QVERIFY(game.Open("start", reason)); }},
        };
        std::size_t handed = 0;
        for (const auto& [name, change] : changes) {
            change();
            Settle();
            QVERIFY2(Keeper.Games.size() > handed, name);
            handed = Keeper.Games.size();
            QVERIFY2(Keeper.Last() == TBoardState::Of(game.Board), name);
            QCOMPARE(Keeper.Games.back().Current, game.History.Now);
        }
        game.PlayPit(0);
        QVERIFY(EventsUntil([&] { return game.Play.TicksLeft < TicksPerBall - 1; }));
        game.Close();
        QCOMPARE(Keeper.Games.size(), handed);
    }

    // While the kept game is read the keeper is handed nothing and the computer waits with its
    // opening. The kept game, left unfinished, then goes in one undo behind the first game and
    // is offered; the computer opens, and still nothing is handed over: a run that changes
    // nothing leaves the game kept before as the newest. The undo brings the kept game back
    // and ends the offer, and from then on the keeper is handed the whole, the kept game first.
    void theKeptGameComesInOneUndoBehindTheFirstGame()
    {
        MakeGame(0);
        const TSavedGame kept = PlayedElsewhere();
        Game->AwaitKeptGame();
        Game->Start();
        Listen();
        QTest::qWait(20);
        QVERIFY(Game->AtRest());
        QVERIFY(!Told.contains("started"));
        Game->KeptGameRead(kept);
        QCOMPARE(Told.mid(Told.size() - 2), (QStringList{"history", "offered"}));
        QVERIFY(Game->KeptOffered());
        QCoreApplication::processEvents();
        Settle();
        QVERIFY(Told.contains("ball pop"));  // the computer has opened
        QVERIFY(Game->KeptOffered());
        QCOMPARE(Keeper.Games.size(), std::size_t(0));
        Game->Undo();
        QVERIFY(TBoardState::Of(Game->Board) == *kept.Positions[kept.Current].Board);
        QCOMPARE(Game->History.Now, kept.Current);
        QVERIFY(!Game->KeptOffered());
        QCOMPARE(Told.filter("offered"), (QStringList{"offered", "offered no more"}));
        QCOMPARE(Keeper.Games.size(), std::size_t(1));
        QVERIFY(Keeper.Games.back().Positions.size() > kept.Positions.size() + 1);  // this run's start, the computer's moves
        QCOMPARE(Keeper.Games.back().Current, kept.Current);

        // Nothing kept: the computer opens all the same, and nothing is handed over.
        MakeGame(0);
        Game->AwaitKeptGame();
        Game->Start();
        Listen();
        QTest::qWait(20);
        Game->KeptGameRead(std::nullopt);
        QCoreApplication::processEvents();
        Settle();
        QVERIFY(Told.contains("ball pop"));
        QVERIFY(!Game->History.CanUndo());
        QVERIFY(!Told.contains("offered"));
        QCOMPARE(Keeper.Games.size(), std::size_t(0));
    }

    // Only a game that was left in the middle is offered, and only while undo goes to it: not
    // one that is over, nor a new game's first position, nor one that comes in after a move of
    // this run. A human's move, as a position laid, ends the offer.
    void onlyAGameLeftUnfinishedIsOffered_data()
    {
        QTest::addColumn<QString>("kept");
        QTest::addColumn<bool>("movedBefore");
        QTest::addColumn<bool>("offered");
        QTest::newRow("unfinished") << "unfinished" << false << true;
        QTest::newRow("unfinished, a move before it came") << "unfinished" << true << false;
        QTest::newRow("over") << "over" << false << false;
        QTest::newRow("a new game") << "new" << false << false;
    }

    void onlyAGameLeftUnfinishedIsOffered()
    {
        QFETCH(QString, kept);
        QFETCH(bool, movedBefore);
        QFETCH(bool, offered);
        MakeGame(-1);
        TSavedGame game = PlayedElsewhere();
        if (kept != "unfinished") {
            TMirvelTable board;
            board.NewGame(6);
            if (kept == "over") {  // player 1 to move with an empty row
                const std::array<int, FieldCount> counts{0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 40, 31};
                for (int field = 0; field < FieldCount; ++field)
                    board.Field(field).Fill(counts[field]);
                board.PlayerToMove = 1;
            }
            game = TGameHistory().Saved(board, game.Settings);
        }
        Game->AwaitKeptGame();
        Game->Start();
        Listen();
        QCoreApplication::processEvents();
        if (movedBefore)
            Game->PlayPit(2);
        Game->KeptGameRead(game);
        Settle();
        QCOMPARE(Game->KeptOffered(), offered);
        QCOMPARE(Told.contains("offered"), offered);
        QCOMPARE(Keeper.Games.empty(), !movedBefore);
        if (!offered)
            return;
        Game->PlayPit(2);
        QVERIFY(!Game->KeptOffered());
        QCOMPARE(Told.filter("offered"), (QStringList{"offered", "offered no more"}));
    }

    // The first time the history's bound drops a position, one line on standard error says
    // so, with the positions the undo still reaches, and no more after that. At 100 balls a pit
    // the limit of the balls comes first.
    void theBoundIsSaidOnce_data()
    {
        QTest::addColumn<int>("perPit");
        QTest::addColumn<int>("positions");
        QTest::newRow("6 balls a pit") << 6 << static_cast<int>(MaxKeptPositions);
        QTest::newRow("100 balls a pit") << MaxPiecesPerPit << static_cast<int>(MaxKeptBalls / (PitCount * MaxPiecesPerPit));
    }

    void theBoundIsSaidOnce()
    {
        QFETCH(int, perPit);
        QFETCH(int, positions);
        Start(-1, perPit);
        QTemporaryFile said;
        QVERIFY(said.open());
        std::fflush(stderr);
        const int kept = ::dup(2);
        ::dup2(said.handle(), 2);
        for (int game = 0; game < positions + 10; ++game)
            Game->NewGame();
        std::fflush(stderr);
        ::dup2(kept, 2);
        ::close(kept);
        QFile written(said.fileName());
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = written.readAll().split('\n');
        QCOMPARE(lines.size(), 2);  // one line, and nothing after its end
        QCOMPARE(QString::fromUtf8(lines[0]),
                 QStringLiteral("mirvel: a visszavonás legfeljebb %1 állásig ér vissza; a legrégebbiek kimaradnak").arg(positions));
        QCOMPARE(Game->History.Positions.size(), static_cast<std::size_t>(positions));  // the board's own among them
    }
};

QTEST_GUILESS_MAIN(GameTest)
#include "GameTest.moc"
