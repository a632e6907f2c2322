#include "Game.h"

#include "GameIdentity.h"
#include "Sowing.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

// What a failure that does not say why is said to be.
QString UnknownError()
{
    return TGame::tr("Ismeretlen hiba történt.");
}

// A kept game worth offering back: its position on the board has been played from (it is not
// a new game's, where every pit holds as many balls and the stores none) and is not over.
bool LeftUnfinished(const TSavedGame& kept)
{
    const TBoardState& board = *kept.Positions[kept.Current].Board;
    const auto count = [&board](int field) { return board.Counts[field]; };
    if (RowIsEmpty(board.PlayerToMove, count))
        return false;
    bool fresh = count(StoreField(0)) == 0 && count(StoreField(1)) == 0;
    for (int pit = 1; pit < PitCount; ++pit)
        fresh = fresh && count(pit) == count(0);
    return !fresh;
}

} // namespace

TGame::TGame()
{
    ToldCounts.fill(-1);
    Play.SearchesHere = false;
    Searches.Endgame = &Endgame;
    Timer.setTimerType(Qt::PreciseTimer);
    Timer.setInterval(TickMilliseconds);
    connect(&Timer, &QTimer::timeout, this, &TGame::TimerTimer);
    PauseTimer.setTimerType(Qt::PreciseTimer);
    PauseTimer.setSingleShot(true);
    connect(&PauseTimer, &QTimer::timeout, this, &TGame::PauseTimerTimeout);
    Board.Observer = this;
    FollowPace();
    MakePlayed();
}

// The window may be going already: nothing is told any more.
TGame::~TGame()
{
    Searches.CancelAll();
    Timer.stop();
    PauseTimer.stop();
    Play.Drop();
    Board.Observer = nullptr;
}

bool TGame::HumanMayPlay() const
{
    if (!AtRest() || Played.ComputerPlayerIndex == Board.PlayerToMove)
        return false;
    return !Network || (Board.PlayerToMove != Remote && Network->MayPlay());
}

// In a network game the names are the two sides' and the computer plays no side; the stored
// values stay as they are.
void TGame::MakePlayed()
{
    Played = Values;
    if (Remote < 0)
        return;
    Played.PlayerNames = NetworkNames;
    Played.ComputerPlayerIndex = -1;
}

TRefusal TGame::Refusal(int pit) const
{
    if (!AtRest())
        return TRefusal::Busy;
    if (Board.IsGameOver())
        return TRefusal::GameOver;
    if (Played.ComputerPlayerIndex == Board.PlayerToMove)
        return TRefusal::ComputersTurn;
    if (NetworkGame() && Board.PlayerToMove == Remote)
        return TRefusal::NetworkTurn;
    if (!IsPit(pit) || OwnerOf(pit) != Board.PlayerToMove)
        return TRefusal::OthersPit;
    if (!Board.IsPlayable(pit))
        return TRefusal::Empty;
    if (Network && !Network->MayPlay())
        return TRefusal::LinkWaits;
    return TRefusal::None;
}

// ---------------------------------------------------------------------------------------------
// The settings.

void TGame::UseSettings(TSettingsStore* store, TNameWording defaultNames)
{
    SettingsFile.Store = store;
    SettingsFile.DefaultNames = defaultNames;
    Values.PlayerNames = {SettingsFile.DefaultName(0), SettingsFile.DefaultName(1)};
    SettingsFile.Load(Values);
    MakePlayed();
}

void TGame::HoldSettingsSaves()
{
    SettingsFile.HoldSaves();
}

void TGame::ReleaseSettingsSaves()
{
    SettingsFile.ReleaseSaves();
}

void TGame::FollowDefaultNames()
{
    SettingsFile.FollowDefaultNames(Values);
    MakePlayed();
}

// Reading the store again costs some 17 us with a settings file of the usual size (bench_inputs'
// LoadSettingsFile/0), beside the computer's pause of half a second. Names edited by hand show
// at once.
const TSettings& TGame::Refreshed()
{
    const std::array<std::string, PlayerCount> names = Played.PlayerNames;
    SettingsFile.Load(Values);
    MakePlayed();
    if (Played.PlayerNames != names)
        emit NamesChanged();
    return Played;
}

void TGame::ApplyGameSettings(const TGameSettings& settings)
{
    settings.ApplyTo(Values);
    MakePlayed();
    SettingsFile.Save(Values);
    emit NamesChanged();
}

// The player who begins is kept in the settings at once when he is another than the last, for
// the turns of the next game, in this run or the next: a game begun as the one before writes
// nothing (a first start writes nothing).
int TGame::FirstPlayer()
{
    const int last = Values.LastFirstPlayer;
    const int first = FirstPlayerOfNewGame(Values);
    if (Values.LastFirstPlayer != last)
        SettingsFile.Save(Values);
    return first;
}

// A network game is kept and saved with the two sides' names, and no computer player.
TSavedGame TGame::Saved() const
{
    return History.Saved(Board, TGameSettings::Of(Played));
}

void TGame::CountGame()
{
    const std::uint64_t id = GameIdentity(History);
    if (!Counter || id == 0 || DemoGames.count(id) > 0)
        return;
    // A network game is counted from our side, against the other side.
    Counter->Count(NetworkGame() ? NetworkCountedGame(id, Board.Result(), 1 - Remote) : CountedGame(id, Board.Result(), Values));
    emit GameCounted();
}

// ---------------------------------------------------------------------------------------------
// The start.

void TGame::Start()
{
    Board.NewGame(Values.InitialNumOfPieces, FirstPlayer());
    Board.UpdateView();
    Tell();
    QMetaObject::invokeMethod(this, [this] {
        if (AwaitingKept)
            LoopHeld = true;
        else
            OpenFirstGame();
    }, Qt::QueuedConnection);
}

void TGame::OpenFirstGame()
{
    if (!AtRest())
        return;
    Opening = true;
    Run(PlayComputerTurns(Board, History, *this), false);
}

// ---------------------------------------------------------------------------------------------
// The commands.

// Only a pit the window would have enabled plays: one of the mover's that holds balls.
// The run's first change is a move: the game it finds is kept first, so that a close in the
// middle of that move keeps the game as the move found it, not the last run's.
void TGame::PlayPit(int pit)
{
    if (!HumanMayPlay() || !Board.IsPlayable(pit))
        return;
    if (Network && !Network->Play(pit))
        return;
    WithdrawOffer();
    if (!std::exchange(Changed, true))
        KeepGame();
    Run(PlayHumanMove(Board, History, *this, pit), true);
}

// In a network game these are the link's proposals: the game lays what is agreed.
void TGame::NewGame()
{
    if (!AtRest() || NetworkGame())
        return;
    History.NewGame(Board, Values.InitialNumOfPieces, FirstPlayer());
    ShowNewPosition();
}

void TGame::Undo()
{
    if (!AtRest() || NetworkGame() || !History.CanUndo())
        return;
    if (const std::optional<TGameSettings> settings = History.Undo(Board).Settings)
        ApplyGameSettings(*settings);
    ShowNewPosition();
}

void TGame::Redo()
{
    if (!AtRest() || NetworkGame() || !History.CanRedo())
        return;
    if (const std::optional<TGameSettings> settings = History.Redo(Board).Settings)
        ApplyGameSettings(*settings);
    ShowNewPosition();
}

void TGame::GoTo(std::size_t position)
{
    if (!AtRest() || position == History.Now)
        return;
    if (const std::optional<TGameSettings> settings = History.GoTo(Board, position))
        ApplyGameSettings(*settings);
    LayPosition();
}

void TGame::SetUp(const TCountPosition& position)
{
    if (!AtRest())
        return;
    for (int field = 0; field < FieldCount; ++field)
        Board.Field(field).Fill(position.Counts[field]);
    Board.PlayerToMove = position.PlayerToMove;
    LayPosition();
}

void TGame::SetUp(const TBoardState& position)
{
    if (!AtRest())
        return;
    position.PutOn(Board);
    LayPosition();
}

// The board shows its new position at once, without animation, and is kept. The computer moves
// only when it is its turn there (the options may have made it so since the position was
// kept); the flow that asks it ends by telling the result of a finished position.
void TGame::ShowNewPosition()
{
    LayPosition();
    ComputerLoop();
}

void TGame::LayPosition()
{
    Changed = true;
    WithdrawOffer();
    ClearHint();
    Board.UpdateView();
    LastMove.Clear();
    emit LastMoveChanged();
    Tell();
    ResultTold = false;
    emit PositionLaid();
    KeepGame();
}

// The rest of the move ends at once in the very places its balls would have reached: every
// tick of the simulation still runs. The search still runs on its thread (the game stays
// Searching, the window paints on); its moves are played as soon as they come, without the
// pause before the first.
void TGame::Finish()
{
    switch (State) {
    case TState::ShowingBall:
        Halt();
        Play.FinishMove();
        Board.DrawAll();
        FollowFlow();
        return;
    case TState::Pausing:
        PauseTimer.stop();
        PauseTimerTimeout();
        return;
    case TState::Searching:
        if (FlowSearch && !MoveAtOnce) {
            MoveAtOnce = true;
            FlowSearch->Stop = true;
        }
        return;
    default:
        return;
    }
}

void TGame::Hint()
{
    if (!HumanMayPlay() || HintSearch || Board.IsGameOver())
        return;
    TSearchJob job;
    job.Start = TPosition::Of(Board);
    job.Master = true;
    job.MasterOnly = true;
    HintSearch = Searches.Start(job, [this](const std::shared_ptr<TSearchFlags>& flags, const TSearchJob& found) {
        HintFound(flags, found);
    });
}

// The demo's flow reads DemoStopAsked before each move.
void TGame::Demo()
{
    // A network game's line is both sides': the demo plays none of it.
    if (!AtRest() || NetworkGame())
        return;
    if (Board.IsGameOver()) {
        History.NewGame(Board, Values.InitialNumOfPieces);
        LayPosition();
    }
    DemoFlow = true;
    DemoStopAsked = false;
    emit DemoChanged(true);
    Run(PlayDemo(Board, History, DemoStopAsked), false);
}

// A search is left where it is (its moves never come), a pause or a ball goes on at once to
// the end of the move.
void TGame::StopDemo()
{
    if (!DemoFlow || DemoStopAsked || !Busy())
        return;
    DemoStopAsked = true;
    if (State == TState::Searching) {
        if (FlowSearch) {
            FlowSearch->Cancel = true;
            FlowSearch.reset();
        }
        Play.Drop();
        FlowEnd();
        return;
    }
    if (State != TState::ShowingBall && State != TState::Pausing)
        return;
    const bool inMove = State == TState::ShowingBall;
    Halt();
    if (inMove)
        Play.FinishMove();
    else
        Play.EndPause();
    Board.DrawAll();
    FollowFlow();  // the demo's flow ends, asked to stop
}

bool TGame::Save(const QString& file, QString& reason)
{
    reason.clear();
    if (!AtRest() || !Store)
        return false;
    if (!Store->Write(file, Saved(), reason)) {
        if (reason.isEmpty())
            reason = UnknownError();
        return false;
    }
    File = file;
    return true;
}

bool TGame::Open(const QString& file, QString& reason)
{
    reason.clear();
    if (!AtRest() || NetworkGame() || !Store)
        return false;
    const std::optional<TSavedGame> game = Store->Read(file, Board, reason);
    if (!game) {
        if (reason.isEmpty())
            reason = UnknownError();
        return false;
    }
    Open(file, *game);
    return true;
}

void TGame::Open(const QString& file, const TSavedGame& game)
{
    if (!AtRest())
        return;
    History.Open(Board, game, TGameSettings::Of(Values));
    ApplyGameSettings(game.Settings);
    File = file;
    ShowNewPosition();
}

// Also while a flow runs (the kept game's arrival may have let the computer begin while the
// options dialog was open): the flow goes on with them.
void TGame::ApplySettings(const TSettings& settings)
{
    Values = settings;
    MakePlayed();
    emit NamesChanged();
    SettingsFile.Save(Values);
}

// On "Ok" the names show at once, the computer's strength counts from its next search, and
// the balls per pit from the next new game.
void TGame::OptionsClosed(const std::optional<TSettings>& chosen)
{
    if (chosen)
        ApplySettings(*chosen);
    ComputerLoop();
}

void TGame::SetFastBalls(bool fast)
{
    FastBalls = fast;
    FollowPace();
}

void TGame::ComputerLoop()
{
    if (!AtRest())
        return;
    Run(PlayComputerTurns(Board, History, *this), false);
}

// ---------------------------------------------------------------------------------------------
// A network game.

void TGame::BeginNetworkGame(int remote, TNetworkSide* side, const TPlayerNames& names)
{
    if (!AtRest() || remote < 0 || remote >= PlayerCount || !side)
        return;
    ClearHint();
    WithdrawOffer();  // undo is the link's to agree in a network game
    Remote = remote;
    Network = side;
    SetNetworkNames(names);
}

void TGame::SetNetworkNames(const TPlayerNames& names)
{
    if (!NetworkGame())
        return;
    // A side that sends no name is called by the default name here.
    for (int player = 0; player < PlayerCount; ++player)
        NetworkNames[player] = names[player].empty() ? SettingsFile.DefaultName(player) : names[player];
    MakePlayed();
    emit NamesChanged();
}

void TGame::EndNetworkGame()
{
    if (!NetworkGame())
        return;
    Remote = -1;
    Network = nullptr;
    MakePlayed();
    emit NamesChanged();
}

// The other side's move is a human's move, played as a click plays it: with no computer to
// answer it, its flow ends as its last ball comes to rest.
bool TGame::PlayRemoteMove(int pit)
{
    if (!AtRest() || !NetworkGame() || Board.PlayerToMove != Remote || !Board.IsPlayable(pit))
        return false;
    Run(PlayHumanMove(Board, History, *this, pit), true);
    return true;
}

void TGame::LayStart(const TCountPosition& start)
{
    if (!AtRest())
        return;
    History.NewGame(Board, start);
    ShowNewPosition();
}

// ---------------------------------------------------------------------------------------------
// The flow of the game.

// Until the flow first waits it drops the human's first ball, or the computer searches.
void TGame::Run(TFlow<> flow, bool humanMove)
{
    // A hint still searched for would only hold up the computer's search behind it; one found
    // stays until a move begins.
    CancelHintSearch();
    Running = {TBoardState::Of(Board), History, LastMove, humanMove};
    Moved = false;
    if (humanMove)
        ResultTold = false;
    SetState(humanMove ? TState::ShowingBall : TState::Searching);
    emit FlowStarted();
    Play.Start(std::move(flow));
    FollowFlow();
}

void TGame::FollowFlow()
{
    if (!Play.Running()) {
        FlowEnd();
        return;
    }
    Tell();
    const TWait& wait = Play.Waiting();
    if (wait.Kind == TWait::TKind::Ball) {
        Moved = true;
        SetState(TState::ShowingBall);
        emit BallDropped(wait.Drop);
        StartAnimation();
    } else if (wait.Kind == TWait::TKind::Search) {
        SetState(TState::Searching);
        StartSearch();
    } else if (std::exchange(MoveAtOnce, false)) {
        SetState(TState::ShowingBall);  // Esc came during the search: no pause
        Play.EndPause();
        FollowFlow();
    } else {
        SetState(TState::Pausing);
        emit PauseBeforePit(wait.Pit);  // the pit the computer plays after the pause
        PauseTimer.start(std::min(wait.Milliseconds, PauseLimit));
    }
}

// Every flow ends by looking at the end of the game: the flow that follows a position laid on
// the board as well as a human's move with the computer's answer.
void TGame::FlowEnd()
{
    SetState(TState::Idle);
    MoveAtOnce = false;
    Tell();
    emit CursorChanged(TCursor::Default);
    const bool moved = std::exchange(Moved, false);
    if (moved && !Opening)
        Changed = true;
    Opening = false;
    const bool demo = std::exchange(DemoFlow, false);
    if (demo && moved)
        DemoGames.insert(GameIdentity(History));
    if (KeptCame)
        Resume();
    else if (moved)
        KeepGame();
    if (demo)
        emit DemoChanged(false);
    emit FlowEnded();
    if (!ResultTold && Board.IsGameOver()) {
        ResultTold = true;
        if (moved)
            CountGame();
        emit GameOver(Board.Result());
    } else if (demo && !Closing()) {
        // Play goes on under the settings' players.
        QMetaObject::invokeMethod(this, &TGame::ComputerLoop, Qt::QueuedConnection);
    }
}

// After the pause the computer plays its pit: a ball is about to be shown.
void TGame::PauseTimerTimeout()
{
    SetState(TState::ShowingBall);
    Play.EndPause();
    FollowFlow();
}

void TGame::StartSearch()
{
    FlowSearch = Searches.Start(*Play.Waiting().Job, [this](const std::shared_ptr<TSearchFlags>& flags, const TSearchJob& job) {
        SearchFound(flags, job);
    });
}

// The moves come back to this thread, which alone plays them on the board.
void TGame::SearchFound(const std::shared_ptr<TSearchFlags>& flags, const TSearchJob& job)
{
    if (flags != FlowSearch || State != TState::Searching)
        return;
    FlowSearch.reset();
    if (!job.Moves.empty())
        Moved = true;  // they are played now, seen or at once
    TSearchJob& waiting = *Play.Waiting().Job;
    waiting.Moves = job.Moves;
    waiting.MasterResult = job.MasterResult;
    Play.EndSearch();
    FollowFlow();
}

// The hint is for the position it was searched in, and only while a human may play there.
void TGame::HintFound(const std::shared_ptr<TSearchFlags>& flags, const TSearchJob& job)
{
    if (flags != HintSearch)
        return;
    HintSearch.reset();
    const TPosition now = TPosition::Of(Board);
    if (!HumanMayPlay() || job.Moves.empty() || now.Pits != job.Start.Pits || now.PlayerToMove != job.Start.PlayerToMove)
        return;
    HintPit = job.Moves.front();
    HintReason = THintReason::Of(job.Start, job.MasterResult);
    emit HintChanged(HintPit);
}

void TGame::CancelHintSearch()
{
    if (HintSearch) {
        HintSearch->Cancel = true;
        HintSearch.reset();
    }
}

void TGame::ClearHint()
{
    CancelHintSearch();
    if (HintPit >= 0) {
        HintPit = -1;
        HintReason = {};
        emit HintChanged(-1);
    }
}

void TGame::StartAnimation()
{
    Board.DrawAll();
    Timer.start();
}

// The first ticks move the balls one unit of simulation time each and show them; the last
// one stops them and ends the animation without drawing, and the flow goes on.
void TGame::TimerTimer()
{
    if (Play.Tick() == TPlay::TTick::Rolling) {
        Board.DrawAll();
        return;
    }
    Timer.stop();
    FollowFlow();
}

void TGame::Halt()
{
    Timer.stop();
    PauseTimer.stop();
    emit Halted();
}

// Leaving the pause takes the computer's mark off its pit, however it ends.
void TGame::SetState(TState state)
{
    const bool pauseOver = State == TState::Pausing && state != TState::Pausing;
    State = state;
    if (pauseOver)
        emit PauseOver();
}

void TGame::FollowPace()
{
    Play.BallTicks = FastBalls ? FastTicksPerBall : TicksPerBall;
}

void TGame::Tell()
{
    for (int field = 0; field < FieldCount; ++field) {
        const int count = Board.Field(field).Count();
        if (count != ToldCounts[field]) {
            ToldCounts[field] = count;
            emit FieldChanged(field);
        }
    }
    if (Board.PlayerToMove != ToldPlayer) {
        ToldPlayer = Board.PlayerToMove;
        emit PlayerToMoveChanged(ToldPlayer);
    }
}

// ---------------------------------------------------------------------------------------------
// A handler that failed. The error may come from below a flow that is still running (a
// handler of an event that the flow's own code sent), so nothing is dropped here: the timers
// stop, nothing new starts (the game is Recovering), and EndFailedFlow does the rest from an
// event of its own.

void TGame::HandlerFailed()
{
    Halt();
    if (State == TState::Recovering || State == TState::Closing)
        return;
    const bool flowFailed = State != TState::Idle;
    if (FlowSearch)
        FlowSearch->Cancel = true;
    SetState(TState::Recovering);
    QMetaObject::invokeMethod(this, [this, flowFailed] { EndFailedFlow(flowFailed); }, Qt::QueuedConnection);
}

// A move sows from balls it holds apart from the board: a flow dropped in its middle would
// lose them, so the board goes back to where the flow began. The next click plays again.
void TGame::EndFailedFlow(bool flowFailed)
{
    if (State != TState::Recovering)
        return;  // closed meanwhile
    // Nothing may draw from the game's generator on the search thread once the board goes on.
    FlowSearch.reset();
    HintSearch.reset();
    MoveAtOnce = false;
    Searches.CancelAll();
    if (flowFailed) {
        Play.Drop();
        Running.Position.PutOn(Board);
        History = Running.History;
        LastMove = Running.LastMove;
        emit LastMoveChanged();
    }
    Running.HumanMove = false;
    Moved = false;
    Board.UpdateView();
    FlowEnd();
}

// ---------------------------------------------------------------------------------------------
// The game kept for the next run, and the one kept from the last.

void TGame::AwaitKeptGame()
{
    AwaitingKept = true;
}

void TGame::KeptGameRead(std::optional<TSavedGame> kept)
{
    if (!AwaitingKept || Closing())
        return;
    AwaitingKept = false;
    Kept = std::move(kept);
    KeptCame = true;
    if (AtRest())
        Resume();  // otherwise FlowEnd takes it in
}

// What was played while the kept game was read is kept now, with it; and the computer opens
// the first game if it has waited to. While nothing has changed, the undo from the board goes
// to the kept game's position.
void TGame::Resume()
{
    KeptCame = false;
    if (Kept) {
        const bool offered = !Changed && LeftUnfinished(*Kept);
        History.Resume(*Kept, Board);
        Kept.reset();
        emit HistoryChanged();
        if (offered) {
            Offered = true;
            emit KeptGameOffered(true);
        }
    }
    KeepGame();
    if (std::exchange(LoopHeld, false))
        QMetaObject::invokeMethod(this, &TGame::OpenFirstGame, Qt::QueuedConnection);
}

void TGame::WithdrawOffer()
{
    if (std::exchange(Offered, false))
        emit KeptGameOffered(false);
}

// The first time the bound drops a position, standard error says so, with the positions the
// undo reaches now (the board's own among them): MaxKeptPositions at the default balls a pit,
// fewer when the limit of the balls comes first.
void TGame::KeepGame()
{
    if (History.Dropped > 0 && !ToldDropped) {
        ToldDropped = true;
        const TGameHistory& history = History;
        const std::size_t kept = history.Positions.size();
        const QString text =
            tr("mirvel: a visszavonás legfeljebb %n állásig ér vissza; a legrégebbiek kimaradnak", nullptr, int(kept));
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    }
    if (Keeper && !AwaitingKept && Changed)
        Keeper->Keep(Saved());
}

// ---------------------------------------------------------------------------------------------
// Closing, and what the board tells.

// A search under way is told to end; its thread is waited for when the game goes.
void TGame::Close()
{
    Halt();
    for (const std::shared_ptr<TSearchFlags>& search : {FlowSearch, HintSearch})
        if (search)
            search->Cancel = true;
    FlowSearch.reset();
    HintSearch.reset();
    Analysis.Stop();
    MoveAtOnce = false;
    Play.Drop();
    SetState(TState::Closing);
    emit CursorChanged(TCursor::Default);
}

// The hourglass goes up as the computer begins its search.
void TGame::SetCursor(TCursor cursor)
{
    if (cursor == TCursor::Hourglass)
        SetState(TState::Searching);
    emit CursorChanged(cursor);
}

void TGame::MoveBegins(const TMoveRecord& move)
{
    ClearHint();
    LastMove.Begin(move);
    emit LastMoveChanged();
}

void TGame::MoveSown(const TMoveRecord& move)
{
    LastMove.Sown(move);
    emit LastMoveChanged();
}
