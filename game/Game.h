// The game controller: the board the players see, the flow that plays on it (Play.h), the two
// timers that drive the flow, and the one state the game is in.
//
//   commands in                state          signals out
//   PlayPit, NewGame,          Idle           FieldChanged, PlayerToMoveChanged,
//   Undo, Redo, GoTo,          ShowingBall    BallDropped, PauseBeforePit, PauseOver,
//   SetUp, Finish (Esc),       Pausing        CursorChanged, FlowStarted, FlowEnded,
//   Save, Open, OptionsClosed, Searching      GameOver, PositionLaid, NamesChanged,
//   ApplySettings,             Recovering     HistoryChanged, LastMoveChanged,
//   SetFastBalls, ComputerLoop, Closing       Halted, HintChanged, DemoChanged,
//                                             GameCounted, KeptGameOffered
//   AwaitKeptGame, Hint,
//   Demo, StopDemo,
//   KeptGameRead, UseSettings,
//   FollowDefaultNames,
//   HandlerFailed, Close
//
// The commands act only while the game is Idle, and are otherwise ignored, as a click during a
// move is; Esc acts only while a flow runs, one move at a time; a failure, closing and settings
// chosen at any time.
// A move or the computer's turn starts a flow and returns at once; the animation timer (40
// ms, while a dropped ball is shown) and the pause timer (before each move of the computer)
// then take the flow on; the computer's search runs on the search thread (SearchThread.h), and its moves
// are played here when it is over. Nothing here waits, and nothing knows a widget: the board
// reaches its paint boxes and labels through the small interfaces of Table.h, the window hears
// the rest through the signals. Which pits may be played follows from the counts and the
// player to move (TMirvelTable::IsPlayable): the window enables its pits as FieldChanged and
// PlayerToMoveChanged tell it of them.
//
// The game owns its settings (Settings.h): loaded from the settings store when the window
// gives it one, saved there whenever they change (the options dialog, an opening, its undo or
// redo), and read from it again as each turn of the computer begins, so that a value edited by
// hand counts from that turn on. What needs them gets them as arguments: a new game its balls
// per pit, the flows the game itself as their source.
//
// While a search runs nothing here draws a random number: the degrees' search draws the
// game's numbers on its thread, in the order it always has, and the game waits for it at
// rest (Searching, where commands and ticks do nothing).
//
// Closing ends everything at once, even in the middle of a move or a search: the flow is
// dropped where it waits, a search is cancelled, and nothing more is shown, heard or asked.
//
// After every change of the game at rest (a move with the computer's answer, an undo or a
// redo, a new or opened game) the game is handed to the keeper, which keeps it for the next
// run; closing hands over nothing, so a game closed in the middle of a move is kept as it was
// before that move. A run that changes nothing (the computer's opening of the first game aside)
// hands over nothing at all: the game kept by the run before stays the newest, to be offered
// again at the next start. A finished position, however the board comes to it, is told once as
// it arrives (GameOver); one that a move has finished is counted in the statistics first (the
// counter's), unless the demo played in that game.
//
// A network game (NetworkGame.h) makes one player the other side's: his moves come from the
// link (PlayRemoteMove), are checked by the rules as a click is, and are played by the same
// flow, seen and heard; his pits take no clicks, and a move of ours plays only once the link
// has let it go (TNetworkSide). The computer plays no side of it: the settings are played with
// no computer player and with the two sides' names, and are stored as they were. Undo, redo,
// "Új játék" and opening a file are the link's proposals then, not commands: the game lays
// what both sides have agreed on (LayStart, Open of a game read, GoTo).
#pragma once

#include "Analysis.h"
#include "GameCounter.h"
#include "GameKeeper.h"
#include "GameStore.h"
#include "HintReason.h"
#include "History.h"
#include "NetworkSide.h"
#include "Play.h"
#include "Refusal.h"
#include "SearchThread.h"
#include "Settings.h"
#include "SettingsFile.h"
#include "Table.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>

// The animation timer's tick, in milliseconds: one unit of the balls' simulation time.
constexpr int TickMilliseconds = 40;
// With "Gyors golyók" a dropped ball is shown for a quarter of the ticks: 5 ticks of 40 ms,
// 0.2 s, in which the balls take 4 simulation steps before every ball stops.
constexpr int FastTicksPerBall = TicksPerBall / 4;

class TGame : public QObject, public TBoardObserver, public TSettingsSource {
    Q_OBJECT

public:
    enum class TState {
        Idle,         // nothing runs: the commands act
        ShowingBall,  // a dropped ball is shown: the animation timer runs
        Pausing,      // the computer's pause before the pit it plays: the pause timer runs
        Searching,    // the computer searches for its move, on the search thread
        Recovering,   // an event handler has failed: the flow it broke is taken back soon
        Closing,      // the window is closing: nothing runs any more, and nothing starts
    };

    // An empty board and the default settings; the window gives the settings store
    // (UseSettings) and binds its controls, then Start.
    TGame();
    ~TGame() override;

    TMirvelTable Board;
    // The positions that undo and redo go to, across games; the flows keep it.
    TGameHistory History;
    // The flow that runs on the board, with the ticks left of the ball being shown.
    TPlay Play{Board};
    // The animation timer, running while a ball is shown; and the computer's pause.
    QTimer Timer;
    QTimer PauseTimer;
    // The computer's pause before each move it plays is cut to this many milliseconds at most.
    int PauseLimit = ComputerPauseMilliseconds;
    // What the game is doing; the controller sets it as the flow goes.
    TState State = TState::Idle;
    // Where Save and Open keep games; not owned. Without one nothing is saved or opened.
    TGameStore* Store = nullptr;
    // Where the game at rest is kept for the next run; not owned. Without one nothing is kept.
    TGameKeeper* Keeper = nullptr;
    // Where the games finished on the board are counted; not owned. Without one none is.
    TGameCounter* Counter = nullptr;
    // The game file last saved or opened; empty before.
    QString File;
    // The master's endgame table, loaded when its first search needs it; with no file (as
    // made) there is none. Made before the searches and gone after them.
    TEndgameLoader Endgame;
    // Where the computer's searches and the hints run.
    TSearchThread Searches;
    // The analysis of the game's moves ("Elemzés"), on a thread of its own; the window tells it
    // what to rate. Made after the endgame table it reads, and gone before it.
    TAnalysis Analysis{&Endgame};
    // The pit the last hint names for the player to move, until a move begins or another
    // position is laid; -1 for none.
    int HintPit = -1;
    // Why the master names it: what the move does and what it expects it to gain; Pit -1 while
    // there is no hint.
    THintReason HintReason;
    // The last move played on the board: what the board marks, and whether the player to move
    // is taking another turn. None after a new game or another position laid on the board
    // (the positions kept do not say how they were reached).
    TLastMove LastMove;

    // A flow runs, or one that failed is being ended: the commands are ignored.
    bool Busy() const { return State != TState::Idle && State != TState::Closing; }
    // False from the start of a ball's animation until its last tick.
    bool AnimationDone() const { return State != TState::ShowingBall; }
    bool Closing() const { return State == TState::Closing; }
    // Nothing runs: the commands act.
    bool AtRest() const { return State == TState::Idle; }
    // Nothing runs and a human is to move: a click on one of his pits would play it. In a
    // network game: one of ours, and the link lets a move of ours go now.
    bool HumanMayPlay() const;
    // The demo plays: every key, click and command of the player is its stop (StopDemo).
    bool DemoRunning() const { return DemoFlow; }
    // Why PlayPit would not play the pit now; None when it would.
    TRefusal Refusal(int pit) const;

    // The settings the game is played by: in a network game with the two sides' names and no
    // computer player.
    const TSettings& Settings() const { return Played; }
    // The settings as they are stored: what the options dialog shows and changes.
    const TSettings& StoredSettings() const { return Values; }

    // The settings are kept in the store (none: nothing is loaded or saved), and a default name
    // is worded so (null: in Hungarian); they are loaded from there now. Before Start.
    void UseSettings(TSettingsStore* store, TNameWording defaultNames);
    // The settings that change are written after the first paint, not before: the start-up
    // holds their saves, and releases them then.
    void HoldSettingsSaves();
    void ReleaseSettingsSaves();
    // The wording of the default names has changed (the interface's language): the players
    // with no name stored take the default names as they are worded now.
    void FollowDefaultNames();

    // TSettingsSource, for the flows: the settings now, and as the computer's turn begins the
    // settings read from the store again.
    const TSettings& Current() const override { return Played; }
    const TSettings& Refreshed() override;

    // The first game on the bound board, begun by the player the settings choose. The computer
    // opens it, if it plays that player, as soon as the program's event loop runs: its first
    // moves are then seen and heard.
    void Start();

    // The commands.
    // A human plays the pit, one of his that holds balls; the computer answers.
    void PlayPit(int pit);
    // "Új játék": a new game at once, begun by the player the settings choose, a game in
    // progress abandoned; then the computer's turn.
    void NewGame();
    // The position before the last thing a human did (a move he chose, a new or opened game),
    // laid on the board at once, and again the one taken back. Only when there is one. Across
    // an opening the settings go back and forth with the games, and are stored.
    void Undo();
    void Redo();
    // The list of moves chooses a kept position of the history: it is laid on the board at
    // once, settings and all, as undo and redo across the openings on the way would leave them;
    // the computer is not asked to move there, and the history stays as it is (a move played
    // there then begins a variation, as a move after an undo does). Positions as
    // TGameHistory::GoTo counts them.
    void GoTo(std::size_t position);
    // Sets the board up at once with the counts (each field filled with as many new balls, at
    // rest; fields numbered as in Geometry.h) and the player to move, laid as another position
    // is: for a host that plays on from a position of its own, as a test does. The history is
    // left as it is, and the computer is not asked to move there (ComputerLoop asks it).
    void SetUp(const TCountPosition& position);
    // The same with every ball where the state has it (a state as TBoardState::Of makes one).
    void SetUp(const TBoardState& position);
    // Esc, one move at a time. While a move's balls are shown: the rest of them at once,
    // unseen and unheard, in the very places they would have reached; what follows that move
    // (the computer's search, its pause with the ring and its balls) then comes at its pace.
    // In the computer's pause: it plays its pit now. In its search: it moves as soon as the
    // search is over, without its pause (a degree's search gives the very move it would have,
    // the master answers with its deepest finished iteration); its balls are shown either way.
    void Finish();
    // "Tipp": the master's move for the human to move, searched on the search thread and then
    // told by HintChanged. Only when a human may play; the hint goes when the position changes.
    void Hint();
    // "Bemutató": the master plays both sides from the position on the board (from a new game,
    // begun by player 0, when that one is over), at the computer's pace, until the game is over
    // or StopDemo; only at rest. Nothing it plays changes the settings or is counted; the
    // history keeps it, one undo taking back all of it.
    void Demo();
    // Any key, click or command of the player while the demo plays: the move under way is
    // played at once, and the demo ends; play goes on from there under the settings' players,
    // the computer taking its turn if it is to move.
    void StopDemo();
    // Saves the game with its history in the file, and makes it the game's file; false, with
    // the reason, when it cannot be written. Nothing, and no reason, while a flow runs.
    bool Save(const QString& file, QString& reason);
    // Opens the game kept in the file: its position and history at once, its names, computer
    // player, strength and master switch as the settings, kept as a confirmed options dialog
    // keeps them; then the computer's turn. The game that was on the board is one undo behind
    // it. False, with the reason, when the file holds no game: the game on the board goes on.
    // Nothing, and no reason, while a flow runs.
    bool Open(const QString& file, QString& reason);
    // Settings chosen for the game: its settings from now on, stored, and the names told; at
    // any time. The computer is not asked to move (ComputerLoop does that).
    void ApplySettings(const TSettings& settings);
    // The options dialog has closed: the settings it chose, or none when it was not confirmed,
    // which are applied. Either way the computer takes its turn if it is to move: making the
    // computer the player to move lets it play at once.
    void OptionsClosed(const std::optional<TSettings>& chosen);
    // "Gyors golyók": the balls take its pace from the next one on.
    void SetFastBalls(bool fast);
    // The computer takes its turns, as long as it is to move.
    void ComputerLoop();
    // An event handler has failed (the application caught its error): what runs stops now, and
    // the move or turn that failed is taken back as soon as the failed event is over.
    void HandlerFailed();
    // The window is closing: everything stops for good.
    void Close();

    // A network game, from now on: the other side plays the player remote, and its moves come
    // with PlayRemoteMove; ours go through the side first. The names are the two sides'.
    // Nothing is laid on the board (LayStart does that). Only at rest.
    void BeginNetworkGame(int remote, TNetworkSide* side, const TPlayerNames& names);
    // The names of the two sides, as the link tells them.
    void SetNetworkNames(const TPlayerNames& names);
    // The game at this board again: the stored settings, the computer as they have it (it is
    // not asked to move: ComputerLoop asks it). The position stays on the board.
    void EndNetworkGame();
    // The player the other side plays, -1 outside a network game.
    int RemotePlayer() const { return Remote; }
    bool NetworkGame() const { return Remote >= 0; }
    // The other side's move from the pit, as it came: played now, when the game is at rest, the
    // other side is to move and the rules let the pit be played; false otherwise, and nothing
    // is played.
    bool PlayRemoteMove(int pit);
    // A network game's new line, from the start given: kept as "Új játék" keeps a game, then
    // laid at once. Only at rest.
    void LayStart(const TCountPosition& start);
    // Opens a game read already from the file, as Open does after reading it. Only at rest.
    void Open(const QString& file, const TSavedGame& game);

    // The game kept from the last run is being read: until it comes (KeptGameRead) nothing is
    // handed to the keeper, so that the game kept next holds it too, and the computer waits
    // with the opening of the first game. Before Start.
    void AwaitKeptGame();
    // The game kept from the last run, or nothing: it goes in one undo behind the first game
    // of this run, as soon as the game is at rest. When it was left unfinished and this run
    // has changed nothing yet, it is offered (KeptGameOffered).
    void KeptGameRead(std::optional<TSavedGame> kept);
    // The game the last run left unfinished is one undo behind the board, and nothing has been
    // done since but the computer's opening: the window offers it back.
    bool KeptOffered() const { return Offered; }

    // What the board tells its window: the hourglass while the computer searches, and the
    // moves as they begin and sow their last balls.
    void SetCursor(TCursor cursor) override;
    void MoveBegins(const TMoveRecord& move) override;
    void MoveSown(const TMoveRecord& move) override;

signals:
    // The field's ball count has changed (fields numbered as in Geometry.h).
    void FieldChanged(int field);
    void PlayerToMoveChanged(int player);
    // A ball has been dropped and is shown now: the window plays its sound.
    void BallDropped(TDropKind drop);
    // The computer pauses before it plays the pit; the pause is over.
    void PauseBeforePit(int pit);
    void PauseOver();
    // The cursor the board asks for: the hourglass while the computer thinks.
    void CursorChanged(TCursor cursor);
    // A flow has started (the game is busy) and has ended (it is at rest again).
    void FlowStarted();
    void FlowEnded();
    // The board has come to a finished position (by a move, an undo or a redo, a new or
    // opened game): how it ended. Once each time the board comes to one.
    void GameOver(const TGameResult& result);
    // Another position has been laid on the board at once (a new game, an undo or a redo, an
    // opened game): no result stands any more.
    void PositionLaid();
    // The players' names in the settings have changed (the options dialog, an opened game, its
    // undo or redo).
    void NamesChanged();
    // What undo and redo would do has changed without a position laid (the kept game has come
    // in behind the game on the board).
    void HistoryChanged();
    // What ran has been cut short (Esc, a failure, closing): the sound of a ball stops at once.
    void Halted();
    // LastMove has changed: a move has begun or sown its last ball, or no move stands any more.
    void LastMoveChanged();
    // HintPit has changed: the hint's pit, or -1 when the hint is gone.
    void HintChanged(int pit);
    // The demo has begun, or ended.
    void DemoChanged(bool running);
    // A finished game has been counted (Counter).
    void GameCounted();
    // KeptOffered has changed: the game the last run left unfinished has come in one undo
    // behind the first game, or that no longer holds (a human's move has begun, or another
    // position has been laid).
    void KeptGameOffered(bool offered);

private:
    // Starts the flow; a human's move is followed by the end of the game, if it has come.
    void Run(TFlow<> flow, bool humanMove);
    // Does what the flow waits for now, or ends it.
    void FollowFlow();
    void FlowEnd();
    // StartAnimation and TimerTimer: a dropped ball shown for its ticks.
    void StartAnimation();
    void TimerTimer();
    void PauseTimerTimeout();
    // The search the flow waits for, started on the search thread; and its moves, back.
    void StartSearch();
    void SearchFound(const std::shared_ptr<TSearchFlags>& flags, const TSearchJob& job);
    // The computer's turns that open the first game of the run, if it is to move there.
    void OpenFirstGame();
    // The hint's search has found its pit; the hint goes (and its search with it).
    void HintFound(const std::shared_ptr<TSearchFlags>& flags, const TSearchJob& job);
    void CancelHintSearch();
    void ClearHint();
    // Stops both timers and what the window shows and plays: the one way everything stops.
    void Halt();
    // After a failed handler: the board as it was when the failed flow began, nothing running,
    // the player to move with his pits enabled.
    void EndFailedFlow(bool flowFailed);
    // Shows the position laid on the board by a new game, an undo, a redo or an opened game,
    // then the computer's turn; LayPosition without it.
    void ShowNewPosition();
    void LayPosition();
    // The game's settings are replaced with those a game carries (an opening, its undo or
    // redo): they are stored, and the names shown.
    void ApplyGameSettings(const TGameSettings& settings);
    // The player who begins a new game, as the settings choose him (FirstPlayerOfNewGame).
    int FirstPlayer();
    // The game at rest as a file keeps it.
    TSavedGame Saved() const;
    // A move has finished the game on the board: it is counted, against the opponent of the
    // settings now, unless the demo played in it.
    void CountGame();
    // Tells the keeper of the game at rest, once the kept game has come in.
    void KeepGame();
    // The kept game goes in behind the game on the board, now that the game is at rest.
    void Resume();
    void WithdrawOffer();
    void SetState(TState state);
    // The pace of the balls as "Gyors golyók" has it.
    void FollowPace();
    // Signals the fields whose counts, and the player to move when he, have changed since they
    // were last told.
    void Tell();

    // The board and its history when the running flow began: what a failure of the flow goes
    // back to, so that no ball is lost with it; and whether it is a human's move.
    struct TRunning {
        TBoardState Position;
        TGameHistory History;
        TLastMove LastMove;
        bool HumanMove = false;
    } Running;
    // The flags of the flow's search while it runs, and of the hint's.
    std::shared_ptr<TSearchFlags> FlowSearch;
    std::shared_ptr<TSearchFlags> HintSearch;
    // Esc came during the computer's search: it plays its pit without the pause before it.
    bool MoveAtOnce = false;
    // What Tell last told: each field's count, and the player to move; -1 before.
    std::array<int, FieldCount> ToldCounts;
    int ToldPlayer = -1;
    // The running flow has played a ball: the game has changed.
    bool Moved = false;
    // The board's finished position has been told (GameOver) since it came to it.
    bool ResultTold = false;
    // The kept game is being read, and the computer's first turn waits for it; it has come
    // (or nothing has) and waits for the game to be at rest.
    bool AwaitingKept = false;
    bool LoopHeld = false;
    bool KeptCame = false;
    std::optional<TSavedGame> Kept;
    // This run has changed the game: a human's move, a position laid (a new or opened game,
    // an undo, a redo, a position chosen), or the computer's moves that something else than
    // the start asked for. Until then the keeper is handed nothing.
    bool Changed = false;
    // The running flow is the computer's opening of the run's first game.
    bool Opening = false;
    // KeptOffered.
    bool Offered = false;
    // The bound of the history has been said on standard error.
    bool ToldDropped = false;
    // The settings, and where they are kept; and those played by (the same outside a network
    // game, MakePlayed).
    TSettings Values;
    TSettings Played;
    void MakePlayed();
    // A network game: the player the other side plays (-1: none), its side, the two names.
    int Remote = -1;
    TNetworkSide* Network = nullptr;
    TPlayerNames NetworkNames;
    TSettingsFile SettingsFile;
    // "Gyors golyók" is on.
    bool FastBalls = false;
    // The running flow is the demo's; its stop has been asked for. The games it has played in
    // this run, by their identity (GameIdentity.h).
    bool DemoFlow = false;
    bool DemoStopAsked = false;
    std::set<std::uint64_t> DemoGames;
};
