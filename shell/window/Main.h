// The main window: the board's fourteen paint boxes and two name labels, the menu with
// "Új játék" and "Beállítások" (then "Játszma", "Nézet" and "Súgó"), the board drawn on the
// boxes (BoardScreen.h), and the sound of every dropped ball.
//
// The game itself is the controller's (Game.h): a click, a key or a menu command is handed to
// it as a command, and the window shows what its signals tell. While a flow runs the controller
// ignores the commands; the window greys the entries of "Játszma" then, and shows the pointing
// hand over no pit.
#pragma once

#include "BallSounds.h"
#include "BoardMarks.h"
#include "BoardScreen.h"
#include "DebugLog.h"
#include "DemoWatch.h"
#include "Game.h"
#include "GameFile.h"
#include "GameMenu.h"
#include "HelpMenu.h"
#include "KeptGames.h"
#include "MoveDock.h"
#include "NetworkGame.h"
#include "OfferBar.h"
#include "Title.h"
#include "StatisticsFile.h"
#include "StatusLine.h"
#include "ViewMenu.h"
#include "ViewSettings.h"
#include "ui_Main.h"

#include <QMainWindow>

#include <memory>
#include <optional>

class QToolBar;
class TBoardKeys;
class TDockWidth;
class TPaintBoxWidget;
class TStatisticsForm;

class TMainForm : public QMainWindow {
    Q_OBJECT

public:
    // Builds the window and sets up the first game, with the settings of the game and of the
    // window read from the store, where they are kept (none: the defaults, kept nowhere).
    // Throws std::runtime_error, naming the file and the reason, when a picture cannot be
    // loaded.
    explicit TMainForm(TSettingsStore* store, QWidget* parent = nullptr);
    ~TMainForm() override;

    Ui::TMainForm Form;
    // The game: the board the user sees, its flow, its timers, its state and its settings.
    TGame Game;
    // The network game: the link, and the game on the board kept in step with it.
    TNetworkGame Net{Game};
    // The window's own settings: the switches of "Nézet" and the language.
    TViewSettings View;
    // The message log and the debug window.
    TDebugLog Log;
    // The board on the client area: its pictures, its layout, its paint boxes by field.
    std::unique_ptr<TBoardScreen> Screen;
    // The counts and the computer's ring over the board, and the menus after the two commands.
    TBoardMarks* Marks = nullptr;
    TGameMenu GameMenu;
    TViewMenu* ViewMenu = nullptr;
    THelpMenu HelpMenu;
    // "Lépések", the list of moves beside the board; hidden unless its switch is on, and null
    // until it is first shown.
    TMoveDock* MoveDock = nullptr;
    // The board's keys and focus mark (BoardKeys.h).
    std::unique_ptr<TBoardKeys> Keys;
    // The bar above the board: what the network game has to say, and the other side's
    // proposals to answer; else the game the last run left unfinished while it stands offered
    // (TGame::KeptOffered) and Esc has not closed the bar; hidden while there is nothing.
    TOfferBar* OfferBar = nullptr;
    bool KeptOfferShown = false;
    bool KeptOfferClosed = false;
    // Where every finished game is counted, and the window that shows them while it is open.
    TStatisticsFile Statistics{StatisticsFileName()};
    TStatisticsForm* StatisticsWindow = nullptr;
    // The player's input that stops the demo.
    TDemoWatch* DemoWatch = nullptr;
    // "Állapotsor", the status line under the board; hidden unless its switch is on.
    TStatusLine* Status = nullptr;

    // The handlers of the two commands of the menu bar.
    void NewGameActionExecute();
    void OptionsActionExecute();
    // Saves the game with its history in the file; false, after saying why, when it cannot.
    bool SaveGame(const QString& file);
    // Opens the game kept in the file; false, after saying why, when it is not a game, and
    // the game on the board is left as it was.
    bool OpenGame(const QString& file);
    // Reads the game kept by the last run, which goes in one undo behind the first game. The
    // program asks for it as soon as the window is shown; the computer waits with its opening
    // until it has come. Without it the last run's game is not read (a test's first start).
    void ResumeKeptGame();
    // The kept game is written only once released (start-up releases it after the first
    // paint); a window closed before that writes it as it goes.
    void HoldKeptGameWrites();
    void ReleaseKeptGameWrites();

    // A network game (NetworkActions.cpp), as the dialog or the command line starts it: hosted
    // on the port with the code, or joined at the host's address. The game on the board stays
    // one undo behind it. False, after saying why on the bar, when it cannot start.
    bool HostGame(quint16 port, const QString& code);
    void JoinGame(const QString& host, quint16 port, const QString& code);

signals:
    // The window has started the sound of a dropped ball, named as its file ("pop.wav",
    // "cling.wav"); where the file is missing, that is silence.
    void SoundStarted(const QString& name);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    // A click on a pit that cannot be played: the status line says why.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A click on a pit's box.
    void StepActionExecute(TPaintBoxWidget* sender);
    // "Játszma" (GameActions.cpp).
    void BuildGameMenu();
    void SaveActionExecute();
    void OpenActionExecute();
    void StatisticsActionExecute();
    void UpdateGameMenu();
    void UndoActionExecute();
    void RedoActionExecute();
    void ShowFileError(const QString& caption, const QString& what, const QString& file, const QString& reason);

    // What the controller tells.
    void BallDropped(TDropKind drop);
    void FlowStarted();
    void FlowEnded();
    void ShowResult(const TGameResult& result);
    void ShowPlayerNames();
    // The title and the status line: whose turn it is, or the result.
    void ShowTitle();
    // The status line says why the pit chosen cannot be played.
    void ShowRefusal(int pit);
    // The last move's mark as the switch has it, and the title.
    void ShowLastMove();
    // The labels' room for a long name.
    void GiveTheNamesRoom();
    // Esc: the move under way at once, or else the bar closed that offers the last run's game.
    void EscapePressed();
    void SetCursor(TCursor cursor);

    // The network game (NetworkActions.cpp): the menu's entry and its dialog, the bar above
    // the board as the link stands, and the board turned for the guest.
    void BuildNetwork();
    void NetworkActionExecute();
    void ShowNetwork();
    // What the bar says, the network game's first; and its room above the board: the window
    // grows by it, so that the board keeps its size.
    void ShowBar();
    void ShowOfferRoom();
    // A network game whose link has ended is left for the game at this board, before a command
    // that would have been a proposal acts on it: whether there was one.
    bool LeaveEndedNetworkGame();
    // Who plays the side: a human here, the computer, the other side of the link.
    TPlayerKind KindOf(int player) const;
    QString BarAddresses() const;
    QString LinkWords(const QString& peer) const;

    // "Nézet" (ViewActions.cpp).
    // Shows the switches of "Nézet" as the settings have them: the menu's marks and the counts.
    void ShowViewSettings();
    // The list of moves shown or hidden as its switch has it, the window widened or narrowed
    // by its room.
    void ShowMoveDock();
    // The status line shown or hidden as its switch has it, the window made taller or lower by
    // its height.
    void ShowStatusLine();
    void MakeMoveDock();
    // The player has turned one of them over; turning the sound off silences a sound at once.
    void ViewChanged();
    // The player has chosen a language in "Nyelv": the interface takes it at once.
    void LanguageChosen();
    // Every text of the window and its menus again, in the language now in use; the game
    // goes on as it is.
    void Retranslate();
    // The rules' picture of the board, with the fields where the boxes lie on it.
    QImage RulesSketch() const;

    TSettingsStore* Store;
    TGameFileStore GameFiles;
    // This run's kept game, written after every change of the game at rest.
    TKeptGames Kept{KeptGamesFolder()};
    // Started after the window's first paint or at the first drop, whichever comes first.
    TBallSounds Sound;
    bool WaitCursorShown = false;  // the hourglass is pushed on the application's cursor
    std::optional<TGameResult> ShownResult;  // the result the title keeps; none while none stands
    int WidthBeforeList = -1;      // the window's width before the list took some of the board's; -1: it took none
    // The list's width, as the player gives it (DockWidth.h); null until the list is made.
    TDockWidth* MoveDockWidth = nullptr;
    QToolBar* OfferRoom = nullptr; // holds the bar above the board
    int BarHeight = 0;             // the height the window grew by for the bar; 0 while it is hidden
    QString NetworkSaid;           // what the link said last, until the player has read it
    QString LastJoined;            // the address the player last joined in this run, host:port
};
