// The main window: the board the user sees, its fourteen paint boxes and two name labels, the
// menu with "Új játék" and "Beállítások" (then "Játszma", GameActions.cpp), and the animation
// of every dropped ball.
//
// A click, a menu command or the start-up starts a flow of the game (Play.h) and returns at
// once. The window's timers then drive it: the 40 ms animation timer while a ball is shown,
// a single-shot timer for the computer's pause. Nothing waits anywhere but in the program's
// own event loop (and in modal dialogs). While a flow runs, Busy makes clicks on pits and the
// two commands be ignored, and greys the entries of "Játszma"; Esc plays the rest of it at once.
//
// Closing the window ends the program at once, even in the middle of a move: the flow is
// dropped where it waits, and nothing more is shown, heard or asked.
#pragma once

#include "BoardLayout.h"
#include "BoardMarks.h"
#include "Debug.h"
#include "Drawing.h"
#include "GameMenu.h"
#include "MessageLog.h"
#include "Play.h"
#include "Sound.h"
#include "Table.h"
#include "ViewMenu.h"
#include "ui_Main.h"

#include <QMainWindow>
#include <QTimer>

#include <map>
#include <memory>
#include <string>
#include <vector>

// With "Gyors golyók" a dropped ball is shown for a quarter of the ticks: 5 ticks of 40 ms,
// 0.2 s, in which the balls take 4 simulation steps before every ball stops.
constexpr int FastTicksPerBall = TicksPerBall / 4;

class TBoardKeys;

class TMainForm : public QMainWindow, public TBoardObserver, public TMessageLog {
    Q_OBJECT

public:
    // Builds the window and sets up the first game. Throws std::runtime_error, naming the
    // file and the reason, when a picture cannot be loaded. Needs the settings store
    // installed before, since the board loads the settings.
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    TMirvelTable Board;
    // A flow runs (a move, or a run of computer turns): clicks on pits and the two menu
    // commands are ignored.
    bool Busy = false;
    // False from the start of an animation until its last tick.
    bool AnimationDone = true;
    // The debug flags: which message categories are shown (see DebugFlags.h). Read at start-up;
    // empty means that debugging is off. Changed by SaveDebugFlags only, which keeps the
    // answers of DebugFlagOn in step with it.
    std::string DebugFlags;
    // The debug window while it is open; null when there is none or it has been closed.
    TDebugForm* DebugForm = nullptr;
    // The board picture and the four ball pictures.
    TPictures Pictures;
    // Where the board lies in the client area, at what scale.
    TBoardLayout Layout;
    // The animation timer, 40 ms, running while a ball is shown; and the computer's pause.
    QTimer Timer;
    QTimer PauseTimer;
    // The computer's pause before each move it plays is cut to this many milliseconds at most.
    int PauseLimit = ComputerPauseMilliseconds;
    // The flow that runs on the board, with the ticks left of the ball being shown.
    TPlay Play{Board};
    // The counts and the computer's ring over the board, and the "Nézet" menu.
    TBoardMarks* Marks = nullptr;
    TViewMenu* ViewMenu = nullptr;
    // The board's keys and focus mark (BoardKeys.h); set once the window is built.
    std::unique_ptr<TBoardKeys> Keys;

    // The handlers.
    void StepActionExecute(TPaintBoxWidget* sender);
    void NewGameActionExecute();
    void OptionsActionExecute();
    // "Játszma" (GameActions.cpp).
    void UndoActionExecute();
    void RedoActionExecute();
    void SaveActionExecute();
    void OpenActionExecute();
    void TimerTimer();
    void PauseTimerTimeout();
    // Esc: the rest of the running flow at once, unseen and unheard.
    void SkipActionExecute();
    void PaintBoxPaint(TPaintBoxWidget* sender, QPainter& painter);
    void PaintBoxRedraw(TPaintBoxWidget* sender);
    void FormPaint(const QRegion& region);
    void FormResize();

    // Starts the animation of a dropped ball: its sound, and the timer.
    void BallDropped(TDropKind drop);
    // Starts the animation timer for the ticks the flow waits.
    void StartAnimation();
    // The computer takes its turns, as long as it is to move.
    void ComputerLoop();
    // Shows the switches of "Nézet" as the settings have them: the menu's marks, the pace of
    // the balls, the counts.
    void ShowViewSettings();
    // The player has turned one of them over; turning the sound off silences a sound at once.
    void ViewChanged();

    // The "Játszma" menu, and the game file last saved or opened (empty before).
    TGameMenu GameMenu;
    QString GameFile;
    // Saves the game with its history in the file; false, after saying why, when it cannot.
    bool SaveGame(const QString& file);
    // Opens the game kept in the file; false, after saying why, when it is not a game, and
    // the game on the board is left as it was.
    bool OpenGame(const QString& file);
    // The same with the file named as the system names it (the command line's bytes).
    bool OpenGameFile(const QByteArray& fileName);
    // Greys the entries of "Játszma" that cannot act now.
    void UpdateGameMenu();

    // What the board tells its window.
    void SetCursor(TCursor cursor) override;
    // The message log.
    // Whether the category's messages are shown; a category the flags do not hold yet is
    // added to them, switched off.
    bool DebugFlagOn(const std::string& category) override;
    // Shows the message in the debug window while its category is on.
    void DebugLog(const std::string& text, const std::string& category) override;
    // Makes text the flags and writes it to the settings.
    void SaveDebugFlags(const std::string& text);
    std::string DecimalSeparator() const override;

    // The window is closing: nothing is waited for any more.
    bool Quitting() const { return Closing; }

    // An event handler has failed (the application caught its error): what runs stops now,
    // and the move or turn that failed is taken back as soon as the event is over.
    void HandlerFailed();

    Ui::TMainForm Form;

signals:
    // The window has started the sound of a dropped ball, named as its file ("pop.wav",
    // "cling.wav"); where the file is missing, that is silence.
    void SoundStarted(const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Starts the flow; a human's move is followed by the end of the game, if it has come.
    void Run(TFlow<> flow, bool humanMove);
    // Does what the flow waits for now, or ends it.
    void FollowFlow();
    void FlowEnded();
    // The sound file of a dropped ball: found at start-up, empty where it is missing.
    QString SoundFile(TDropKind drop) const;
    QString PitSoundFile, StoreSoundFile;
    // After a failed handler: the board as it was when the failed flow began, nothing running,
    // the player to move with his pits enabled.
    void EndFailedFlow();

    void BuildGameMenu();
    // Shows the position laid on the board by an undo, a redo or an opened game.
    void ShowNewPosition();
    void ShowFileError(const QString& caption, const QString& what, const QString& file, const QString& reason);

    // Reads the debug flags and, when there are any, opens the debug window.
    void ReadDebugFlags();
    void DeleteDebugWindow();
    void LoadPictures();
    // The paint boxes and labels with their tags, in the window's order.
    std::vector<TTaggedControl> TaggedControls() const;
    void ShowPlayerNames();
    void ShowResult();
    // The pointing hand over every pit that a click would play now, the arrow over the others.
    void ShowPlayablePits();
    // The field of the board bound to the paint box, or null.
    const TField* FieldOf(const TPaintBoxWidget* box) const;

    TSoundPlayer Sound;
    std::vector<TBallSpot> Spots;  // room for the spots of a field, kept between uses
    bool Closing = false;
    bool WaitCursorShown = false;
    bool ResultAfterFlow = false;  // the running flow is a human's move
    // The board and its history when the running flow began: what a failure of the flow goes
    // back to, so that no ball is lost with it.
    struct TFlowStart {
        TBoardState Position;
        TGameHistory History;
    } FlowStart;
    // What DebugFlagOn found for each category in the flags as they are: the simulation asks at
    // every step, and a long text is parsed once per category instead.
    std::map<std::string, bool> FlagsOn;
    bool FlowFailed = false;  // a failure has stopped a flow, which EndFailedFlow ends
    bool Recovering = false;  // EndFailedFlow is on its way
};
