// Playing the game in time: the flows a window starts, and the runner that plays them.
//
// A flow plays on a board, keeps what it plays in the history beside it, and takes its settings
// from a source (Settings.h): the controller's, which reads the settings store again as each
// turn of the computer begins, or the settings a host without a store gives. A human's click
// starts PlayHumanMove; start-up, "Új játék" and the options dialog start PlayComputerTurns.
// The window's 40 ms timer drives the runner:
//
//     flow  --waits for-->  a ball:   TicksPerBall ticks, each but the last one simulation
//                                     step of the board, the last stops every ball
//           --waits for-->  a pause:  its milliseconds, on the window's clock
//           --waits for-->  a search: the computer's, on a thread the window runs it on
//           --ends------->  the window looks at the end of the game
//
// Finish plays the rest of the flow at once, as a window that shows nothing would: every
// remaining tick still runs its simulation step, so each later ball lands among the others
// where they would have rolled to, and every random number is drawn as if watched; nothing is
// shown or heard, and the pauses take no time. FinishMove does so for the move under way alone.
#pragma once

#include "History.h"
#include "SearchJob.h"
#include "Settings.h"
#include "Table.h"

// A human's move from the pit, then the computer's answer while it is to move. When the move
// leaves the next player no playable pit, the computer is not asked. The history keeps the
// position the move starts from: its undo takes back the computer's answer too.
TFlow<> PlayHumanMove(TMirvelTable& board, TGameHistory& history, TSettingsSource& settings, int pit);
// The computer takes its turns as long as it is to move. After an undo, its moves leave
// nothing to redo (ComputerTurn tells the history of each).
TFlow<> PlayComputerTurns(TMirvelTable& board, TGameHistory& history, TSettingsSource& settings);
// One turn of the computer, when it is to move: the settings taken up again (Refreshed), the
// search of its strength, and its chosen moves played with Move, each after a pause; ends with
// whether the computer is to move again. Otherwise ends with false at once (Computer.cpp).
TFlow<bool> ComputerTurn(TMirvelTable& board, TGameHistory& history, TSettingsSource& settings);

// The demo ("Bemutató"): the master plays both sides, at the pace of the computer's moves,
// until the game is over or stop is raised (looked at before each move, and after each pause:
// a move begun is played to its end). The settings are neither read nor changed. The history
// keeps its moves as the computer's, the position before the first as a human's move keeps
// his (DemoPlays). A position the master cannot search (more balls than its keys know) is
// played at the dialog's highest degree.
TFlow<> PlayDemo(TMirvelTable& board, TGameHistory& history, const bool& stop);

// A dropped ball is shown for this many ticks of the animation timer (40 ms each): about
// 0.8 s, in which the balls take 19 simulation steps and then come to rest.
constexpr int TicksPerBall = 20;

class TPlay {
public:
    explicit TPlay(TMirvelTable& board) : Board(board) {}

    // The ticks each ball is shown for.
    int BallTicks = TicksPerBall;
    // The ticks left of the ball being shown.
    int TicksLeft = 0;
    // The flow's searches run here, at once, as soon as it asks for them (a host without a
    // window); off, the flow waits for each, and the host runs it and calls EndSearch.
    bool SearchesHere = true;
    // What runs them here.
    TSearcher Searcher;

    // Starts the flow, in place of any that runs, and runs it to its first wait.
    void Start(TFlow<> flow);
    // A flow runs: it waits for a ball or a pause, or for a search when they do not run here.
    bool Running() const { return !Flow.Done(); }
    // What the running flow waits for.
    const TWait& Waiting() const { return Flow.Waiting(); }

    enum class TTick {
        Rolling,  // the ball is still shown: the balls have moved
        Over,     // the ball's time is over: the flow has gone on, to its next wait or its end
    };
    // One tick of the animation timer while a ball is shown.
    TTick Tick();
    // The pause is over: the flow goes on to its next wait or its end.
    void EndPause();
    // The search the flow waits for has filled its job: the flow goes on.
    void EndSearch() { EndPause(); }
    // Plays the rest of the flow at once, its searches too, here.
    void Finish();
    // Plays the rest of the move whose ball is shown at once: every tick left of that ball and
    // of the move's later balls, up to the flow's next wait that is not a ball (the computer's
    // search or pause before its next move) or its end.
    void FinishMove();
    // Plays the rest of the flow at once up to its end or its next search that does not run
    // here, which the caller runs (then EndSearch, and this again).
    void FinishToSearch();
    // Forgets the flow where it waits.
    void Drop() { Flow.Drop(); }

private:
    // The flow has gone on: gets ready for what it waits for now.
    void Went();

    TMirvelTable& Board;
    TFlow<> Flow;
};
