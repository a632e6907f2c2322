// The main window: the board the user sees, its fourteen paint boxes and two name labels, the
// menu with "Új játék" and "Beállítások", and the animation that every dropped ball waits for.
//
// A move runs inside the handler that started it. After each ball the board calls
// BallDropped, which plays the sound and waits, in a nested event loop, for the 20 ticks of
// the ball's animation; meanwhile painting, the timer, clicks and menu commands go on, and
// Busy makes the clicks and commands be ignored.
//
// Closing the window ends the program at once, even in the middle of a move: from then on
// no animation is waited for and the computer is asked nothing more, so the handler that runs
// returns quickly and the program's event loop ends.
#pragma once

#include "BoardLayout.h"
#include "Debug.h"
#include "Drawing.h"
#include "Sound.h"
#include "Table.h"
#include "ui_Main.h"

#include <QEventLoop>
#include <QMainWindow>
#include <QTimer>

#include <string>
#include <vector>

class TMainForm : public QMainWindow, public TTableHost {
    Q_OBJECT

public:
    // Builds the window and sets up the first game. Throws std::runtime_error, naming the
    // file and the reason, when a picture cannot be loaded. Needs the settings store
    // installed before, since the board loads the settings.
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    TMirvelTable Board;
    // A move or a run of computer turns is in progress: clicks on pits and the two menu
    // commands are ignored.
    bool Busy = false;
    // False from the start of an animation until its last tick.
    bool AnimationDone = true;
    // The debug flags: which message categories are shown (see DebugFlags.h). Read at start-up;
    // empty means that debugging is off.
    std::string DebugFlags;
    // The debug window while it is open; null when there is none or it has been closed.
    TDebugForm* DebugForm = nullptr;
    // The board picture and the four ball pictures.
    TPictures Pictures;
    // Where the board lies in the client area, at what scale.
    TBoardLayout Layout;
    // The animation timer: 40 ms; TimerTicks counts down the ticks of the running animation.
    QTimer Timer;
    int TimerTicks = 0;
    // The computer's pause before each move it plays is cut to this many milliseconds at most.
    int PauseLimit = 500;

    // The handlers.
    void StepActionExecute(TPaintBoxWidget* sender);
    void NewGameActionExecute();
    void OptionsActionExecute();
    void TimerTimer();
    void PaintBoxPaint(TPaintBoxWidget* sender, QPainter& painter);
    void PaintBoxRedraw(TPaintBoxWidget* sender);
    void FormPaint();
    void FormResize();

    // Starts an animation of the given number of timer ticks.
    void StartAnimation(int ticks);
    // The computer takes its turns, as long as it is to move.
    void ComputerLoop();

    // What the board needs of its window.
    void BallDropped(const std::string& soundPath) override;
    int BallImageCount() const override { return static_cast<int>(Pictures.Balls.size()); }
    void SetCursor(TCursor cursor) override;
    void Pause(int milliseconds) override;
    std::string ProgramFolder() const override;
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

    Ui::TMainForm Form;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Reads the debug flags and, when there are any, opens the debug window.
    void ReadDebugFlags();
    void DeleteDebugWindow();
    void LoadPictures();
    // The paint boxes and labels with their tags, in the window's order.
    std::vector<TTaggedControl> TaggedControls() const;
    void ShowPlayerNames();
    void ShowResult();
    // The field of the board bound to the paint box, or null.
    const TField* FieldOf(const TPaintBoxWidget* box) const;
    // Asks the computer for its turns until it is not to move any more.
    void ComputerTurns();
    // Runs the local event loop until done is set; when the program ends first, the window
    // is closing.
    void Wait(QEventLoop& loop, const bool& done, QEventLoop::ProcessEventsFlags flags);

    TSoundPlayer Sound;
    std::vector<TBallSpot> Spots;  // room for the spots of a field, kept between uses
    bool Closing = false;
    bool WaitCursorShown = false;
    QEventLoop* AnimationLoop = nullptr;  // the wait for the running animation, if any
    QEventLoop* PauseLoop = nullptr;      // the computer's pause, if any
};
