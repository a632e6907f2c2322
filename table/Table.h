// The game table: the board with its twelve pits and two stores, the balls lying in them and
// the rules of a move. The fields are numbered as the board's geometry (Geometry.h) numbers
// them: pits 0 .. 11, then stores 0 and 1.
//
// Ball positions are in pixels relative to the centre of their field, y growing downward;
// a ball is a disc of radius 10.
//
// Plain C++ and the standard library only: the window reaches in through the small
// interfaces at the top of this file (TBoardObserver, TPaintBox, TLabel) and the message log
// of MessageLog.h; a move runs as a flow (Flow.h). The board holds no setting: what a new game
// or a move needs of them comes as an argument, from the settings of Settings.h.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Flow.h"
#include "Geometry.h"
#include "LastMove.h"
#include "MessageLog.h"
#include "Random.h"

// ---------------------------------------------------------------------------------------------
// What the board needs from outside: its controls (TPaintBox, TLabel), an observer of what
// the window shows beside them (TBoardObserver) and the message log of MessageLog.h. With none
// of them every operation still works: nothing is shown and nothing is logged.

enum class TCursor { Default, Hourglass };

// What the board tells its window beside its controls.
struct TBoardObserver {
    virtual ~TBoardObserver() = default;
    // The hourglass while the computer thinks, and the default cursor again.
    virtual void SetCursor(TCursor cursor) = 0;
    // A move from a pit that holds balls begins: who plays it, from where, how many balls.
    virtual void MoveBegins(const TMoveRecord&) {}
    // Its last ball has dropped (and is about to be shown): the record says where it went.
    virtual void MoveSown(const TMoveRecord&) {}
};

// A control a field is drawn on and clicked through. Which pits may be played is the rules'
// (TMirvelTable::IsPlayable): the window enables its controls from them, the board asks none.
struct TPaintBox {
    virtual ~TPaintBox() = default;
    // Shows the field's current state soon (the window paints it at its next paint event).
    virtual void Redraw() = 0;
};

// A label showing a player's name.
struct TLabel {
    virtual ~TLabel() = default;
    // Adds or removes the bold attribute; the label's other font attributes stay.
    virtual void SetBold(bool bold) = 0;
};

// One of the window's controls with its tag, as BindControls takes them: at most one of
// PaintBox and Label is set. A paint box comes with its size, which its field keeps.
//
// The tags follow the fields' numbers: field f (pits 0 .. 11, stores 0 and 1) is tagged f + 1,
// 1 .. 14, and the name label of player k FieldCount + 1 + k, 15 and 16.
struct TTaggedControl {
    int Tag = 0;
    TPaintBox* PaintBox = nullptr;
    TLabel* Label = nullptr;
    int Width = 0;
    int Height = 0;
};
constexpr int FieldOfTag(int tag) { return tag - 1; }
constexpr int TagOfField(int field) { return field + 1; }
constexpr int PlayerOfLabelTag(int tag) { return tag - FieldCount - 1; }

// ---------------------------------------------------------------------------------------------

// The number of ball pictures (blue, yellow, red and green); a new ball takes one of them at
// random. The window loads one picture for each.
constexpr int BallColourCount = 4;
// For each player, the pit whose last ball of a move goes into that player's store
// instead: the first pit after the player's own store (6 and 0).
inline constexpr int LastBallPit[PlayerCount] = {PitAfterStore(0), PitAfterStore(1)};

// ---------------------------------------------------------------------------------------------

// One seed: its colour, where it lies in its field and how it moves.
struct TBall {
    int ImageIndex;       // index of its picture: 0 blue, 1 yellow, 2 red, 3 green
    float X = 0;          // centre, relative to the centre of the field
    float Y = 0;
    float PrevX = 0;      // the position at the start of the latest simulation step
    float PrevY = 0;
    float Speed = 0;      // pixels per tick; 0 at rest
    float Direction = 0;  // radians; 0 points right, pi/2 down

    // A ball at rest at the centre with a random colour, one of BallColourCount.
    TBall();
    // The same with the given colour; draws nothing.
    explicit TBall(int imageIndex) : ImageIndex(imageIndex) {}

    // The centres are closer than 20 pixels.
    bool Overlaps(const TBall& other) const;
    // New random motion and position inside a field of the given size.
    void Drop(int width, int height);
    // New random position inside a field of the given size.
    void Reposition(int width, int height);

    bool IsMoving() const { return Speed > 0; }
    void Stop() { Speed = 0; }

    // Motion (one animation tick is one time unit). Keeps the position in PrevX, PrevY.
    void SavePosition();
    // Moves along the velocity for dt and holds the centre inside a field of the given size.
    void Advance(float dt, int width, int height);
    // Once per tick: the slope of the pit's bottom, friction, and rest below speed 0.2.
    void Roll(int width, int height);

    // Collisions. The time, from now, just before this ball and other touch, when that lies
    // within dt; otherwise dt.
    float TouchingTime(float dt, const TBall& other) const;
    // Both balls leave with their velocity parts along the line of centres exchanged.
    void Knock(TBall& other);
    // The centres are 20 pixels apart or closer.
    bool Touches(const TBall& other) const;
    // Writes the ball's line, labelled with index, to the log's "Ball" messages while they
    // are on; nothing without a log.
    void Log(int index, TMessageLog* log) const;
};

// A pit or a store with its balls.
struct TField {
    std::vector<TBall> Balls;      // in the order they came in
    TPaintBox* PaintBox = nullptr; // not owned; null when not bound
    int TouchingBall1 = -1;        // the pair that touches first in the current sub-step
    int TouchingBall2 = -1;
    bool SimulationEnabled = true; // false from a failed placement until the field is emptied
    // While false the field draws nothing: for a host that changes fields unseen
    // (TMirvelTable::SetDrawingEnabled). Nothing in the program switches it off.
    bool DrawingEnabled = true;
    int Width = 200;               // the drawing area, given with the control when bound
    int Height = 200;

    int Count() const { return static_cast<int>(Balls.size()); }
    const TBall& Ball(int index) const { return Balls[index]; }

    // Takes the control and the size of its drawing area.
    void Bind(TPaintBox* paintBox, int width, int height);
    // Removes every ball and switches the simulation back on.
    void Clear();
    // Clear, then n new balls at rest.
    void Fill(int n);

    // Places the ball at a free spot with a new random motion and appends it.
    void AddBall(TBall ball);
    // Adds a new ball of a random colour.
    void AddNewBall();
    // Shows the field on its control; nothing while its drawing is off or when unbound.
    void Draw();
    // Brings every ball of the field to rest.
    void StopBalls();

    // One tick of the balls: they move from contact to contact, at most four sub-steps; a
    // field that needs more is stopped and its simulation switched off. Each sub-step is
    // written to the log's "Ball" messages while they are on.
    void Step(float dt, TMessageLog* log = nullptr);
    // The slope and friction for every ball, once per tick, while the simulation is on.
    void Roll();
    // The earliest contact of two balls within dt: the time just before it, with the pair in
    // TouchingBall1 (a moving ball) and TouchingBall2; dt and -1, -1 when there is none.
    float TouchingTime(float dt, TMessageLog* log = nullptr);
    // Knocks the pair found by TouchingTime, then every ball that touches a knocked one.
    void Knocking(TMessageLog* log = nullptr);
};

// How a game stands by the stores: the player with more balls in his store (-1 when both hold
// as many), and the two stores' counts, the winner's first (player 0's first on a draw); and
// the balls left in the pits, which count for nobody. The window words it in the language it
// shows.
struct TGameResult {
    int Winner;
    int WinnerStore, LoserStore;
    int LeftInPits = 0;
    bool operator==(const TGameResult&) const = default;
};

// The board.
struct TMirvelTable {
    std::array<TField, PitCount> Pits;
    std::array<TField, StoreCount> Stores;
    // The fields one after another: pits 0 .. 11, then stores 0 and 1.
    static constexpr int FieldCount = ::FieldCount;
    TField& Field(int f) { return IsPit(f) ? Pits[f] : Stores[f - PitCount]; }
    const TField& Field(int f) const { return IsPit(f) ? Pits[f] : Stores[f - PitCount]; }
    int PlayerToMove = 0;
    // The name labels, by player; set by BindControls, null while unbound. Not owned.
    std::array<TLabel*, PlayerCount> PlayerLabels{};
    // Told of the computer's thinking; not owned, null when nobody watches.
    TBoardObserver* Observer = nullptr;
    // Where the ball simulation writes its messages; not owned, null: nothing is logged.
    TMessageLog* Log = nullptr;

    // Fills every pit with the balls (within the range the game plays with,
    // InitialNumOfPiecesRange), empties the stores, and gives the first move to the player (0
    // unless the settings choose otherwise, FirstPlayerOfNewGame). A history is left as it is:
    // "Új játék" keeps the game that was on the board in it first (TGameHistory::NewGame).
    void NewGame(int piecesPerPit, int firstPlayer = 0);
    // Binds pits, stores and name labels to the window's controls by their tags: 1..12
    // pits 0..11, 13..14 stores 0..1, 15..16 the labels of players 0..1.
    void BindControls(const std::vector<TTaggedControl>& controls);
    // Every field draws, or none does, from now on.
    void SetDrawingEnabled(bool enabled);
    // Draws every field and marks the name of the player to move in bold.
    void UpdateView();
    // Draws the twelve pits, then the two stores.
    void DrawAll();

    // One animation tick of the twelve pits, pit by pit; the stores never move.
    void SimulateStep(float dt);
    // Brings every ball in the pits to rest (the end of a drop's animation).
    void StopAll();

    // Plays the move from the pit, ball by ball: after each ball the view is updated and the
    // flow waits while the ball is shown; the observer is told as the move begins and as its
    // last ball drops, and whether the computer plays it. Ends with the number of pits that
    // may be played afterwards (PlayablePits), or 1 when the pit was empty (which is no move,
    // and nothing is told).
    TFlow<int> Move(int pit, bool byComputer);
    // The pit may be played now: it is one of the player to move's and holds balls. Worked out
    // from the counts alone, with or without controls bound.
    bool IsPlayable(int pit) const;
    // How many pits may be played now.
    int PlayablePits() const;
    // Every pit of the player to move is empty.
    bool IsGameOver() const;
    // How the game stands by the stores: who has more, and the two counts, the winner's first;
    // and the balls in the pits.
    TGameResult Result() const;
    // "<winner> nyert, <winner's store> : <loser's store>", or "Döntetlen", with the names.
    std::string ResultText(const std::array<std::string, PlayerCount>& names) const;

    // The observer's cursor, when there is one.
    void SetCursor(TCursor cursor) const;
};

// The computer waits this long before each move it plays.
constexpr int ComputerPauseMilliseconds = 500;
