#include "Main.h"

#include "About.h"
#include "BoardAccessibility.h"
#include "BoardKeys.h"
#include "FirstPaint.h"
#include "GameResult.h"
#include "Font.h"
#include "Language.h"
#include "MessageBox.h"
#include "NameLabel.h"
#include "Options.h"
#include "PaintBox.h"
#include "PictureFiles.h"
#include "Rules.h"
#include "StatisticsForm.h"
#include "Title.h"
#include "WindowKeys.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QShortcut>

namespace {

// A name too long for its label may run along the board's edge up to this far from the
// board's middle.
constexpr int NameRoomGap = 6;


} // namespace

TMainForm::TMainForm(TSettingsStore* store, QWidget* parent)
    : QMainWindow(parent)
    , Log(this, store)
    , Store(store)
{
    // In this order: the window and its controls, the settings, the debug flags, the
    // pictures, the first game, the computer.
    Form.setupUi(this);
    setFont(ProgramFont(11));
    Form.PlayerNameLabel1->setFont(ProgramFont(15));
    Form.PlayerNameLabel2->setFont(ProgramFont(15));
    GiveTheNamesRoom();
    // The window opens at the designed size; resized, it scales the board.
    resize(DesignedClientWidth, DesignedClientHeight + Form.MainMenu1->sizeHint().height());
    MakeBoardScalable(Form.ClientArea);
    Screen = std::make_unique<TBoardScreen>(Form.ClientArea, Game);
    for (int pit = 0; pit < PitCount; ++pit) {  // the stores cannot be clicked
        connect(Screen->Boxes.Pit(pit), &TPaintBoxWidget::Clicked, this, &TMainForm::StepActionExecute);
        Screen->Boxes.Pit(pit)->installEventFilter(this);  // a click on a greyed pit
    }
    Status = new TStatusLine(this);

    // The game's settings and the window's own.
    Game.UseSettings(Store, DefaultNameInUse);
    View = LoadViewSettings(Store);
    // The analysis is shown in the list of moves (a settings file edited by hand may hold it
    // without the list).
    View.ShowMoveList = View.ShowMoveList || View.ShowAnalysis;
    Game.SetFastBalls(View.FastBalls);

    // The menu bar: the two commands, then "Játszma", "Nézet" and "Súgó".
    connect(Form.NewGameMenuItem, &QAction::triggered, this, &TMainForm::NewGameActionExecute);
    connect(Form.OptionsMenuItem, &QAction::triggered, this, &TMainForm::OptionsActionExecute);
    BuildGameMenu();
    ViewMenu = new TViewMenu(Form.MainMenu1, View, Store);
    connect(ViewMenu, &TViewMenu::Changed, this, &TMainForm::ViewChanged);
    connect(ViewMenu, &TViewMenu::LanguageChosen, this, &TMainForm::LanguageChosen);
    HelpMenu = AddHelpMenu(Form.MainMenu1);
    connect(HelpMenu.RulesMenuItem, &QAction::triggered, this, [this] { ShowRules(this, [this] { return RulesSketch(); }); });
    connect(HelpMenu.AboutMenuItem, &QAction::triggered, this, [this] { ShowAbout(this); });

    // What the game tells.
    Marks = new TBoardMarks(Form.ClientArea, Screen->Boxes, Game.Board);
    connect(&Game, &TGame::FieldChanged, Marks, &TBoardMarks::FieldChanged);
    connect(&Game, &TGame::PauseBeforePit, Marks, &TBoardMarks::MarkPit);
    connect(&Game, &TGame::PauseOver, Marks, [this] { Marks->MarkPit(-1); });
    connect(&Game, &TGame::BallDropped, this, &TMainForm::BallDropped);
    connect(&Game, &TGame::Halted, this, [this] { Sound.Stop(); });
    connect(&Game, &TGame::CursorChanged, this, &TMainForm::SetCursor);
    connect(&Game, &TGame::FlowStarted, this, &TMainForm::FlowStarted);
    connect(&Game, &TGame::FlowEnded, this, &TMainForm::FlowEnded);
    connect(&Game, &TGame::GameOver, this, &TMainForm::ShowResult);
    // A position laid at rest (a line of "Lépések" chosen) starts no flow: the pointer and the
    // keyboard's mark follow it here.
    connect(&Game, &TGame::PositionLaid, this, [this] {
        ShownResult.reset();
        Status->ClearRefusal();
        ShowTitle();
        UpdateGameMenu();
        Screen->ShowPlayablePits();
        Keys->Settle();
    });
    connect(&Game, &TGame::NamesChanged, this, &TMainForm::ShowPlayerNames);
    connect(&Game, &TGame::HistoryChanged, this, &TMainForm::UpdateGameMenu);
    connect(&Game, &TGame::PlayerToMoveChanged, this, &TMainForm::ShowTitle);
    connect(&Game, &TGame::LastMoveChanged, this, &TMainForm::ShowLastMove);
    connect(&Game, &TGame::HintChanged, this, [this](int pit) {
        Marks->MarkHint(pit, Game.HintReason);
        Keys->Hint(pit);
        Status->ShowHint(pit >= 0 ? Game.HintReason : THintReason{});
    });
    Game.Store = &GameFiles;
    Game.Keeper = &Kept;
    Game.Counter = &Statistics;
    connect(&Game, &TGame::GameCounted, this, [this] {
        if (StatisticsWindow)
            StatisticsWindow->Refresh();
    });
    DemoWatch = new TDemoWatch(Game, this);
    connect(&Game, &TGame::DemoChanged, this, [this](bool running) {
        DemoWatch->Follow(running);
        UpdateGameMenu();
        ShowTitle();
    });
    auto* skip = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    skip->setAutoRepeat(false);  // held down, it finishes one move
    connect(skip, &QShortcut::activated, this, &TMainForm::EscapePressed);
    connect(&Game, &TGame::KeptGameOffered, this, &TMainForm::ShowBar);
    ShowViewSettings();

    Log.Open();
    Game.Board.Log = &Log;
    Sound.TellTo(&Log);
    // The random generator has been seeded once, by the program's start. When a picture cannot
    // be loaded the window is not made, and its log is gone with it.
    Screen->Pictures = LoadPictures();
    // The sound once the board is on the screen.
    AfterFirstPaint(*this, [this] { Sound.Start(); });

    // The network game, and the bar above the board that it speaks in.
    BuildNetwork();

    // The first game.
    Game.Board.BindControls(Screen->TaggedControls());
    ShowPlayerNames();
    Game.Start();
    Screen->ShowPlayablePits();
    ShowTitle();
    if (MoveDock)
        MoveDock->Follow();
    // The keyboard: the board's keys and focus mark, the window's commands.
    Keys = std::make_unique<TBoardKeys>(Game, Screen->Boxes, Form.ClientArea, *Marks);
    Keys->TakeKeysWithin(this);
    connect(Keys.get(), &TBoardKeys::Refused, this, &TMainForm::ShowRefusal);
    AddWindowKeys(this, Form.MainMenu1, Form.NewGameMenuItem, Form.ClientArea);
}

// The debug window goes before the game: the board is told so.
TMainForm::~TMainForm()
{
    Net.Close();
    Game.Close();
    Game.Board.Log = nullptr;
}

// Player 1's label lies at the top left corner, player 0's at the bottom right one: a long name
// runs from there along the board's edge, toward the middle of the board, up to NameRoomGap
// before it. Below the bottom row it reaches down to the board's edge, so that it passes under
// the counts that "Számok mutatása" draws below the pits; above the top row it keeps to the
// label's own height, over the counts above the pits.
void TMainForm::GiveTheNamesRoom()
{
    const int middle = DesignedClientWidth / 2;
    const QRect top = Form.PlayerNameLabel2->geometry();
    Form.PlayerNameLabel2->SetRoom(QRect(top.topLeft(), QPoint(middle - NameRoomGap - 1, top.bottom())),
                                   Qt::AlignTop | Qt::AlignLeft);
    const QRect bottom = Form.PlayerNameLabel1->geometry();
    const QPoint bottomEnd(bottom.right(), DesignedClientHeight - 1);
    Form.PlayerNameLabel1->SetRoom(QRect(QPoint(middle + NameRoomGap, bottom.top()), bottomEnd),
                                   Qt::AlignBottom | Qt::AlignRight);
}

void TMainForm::ShowPlayerNames()
{
    const TPlayerNames& names = Game.Settings().PlayerNames;
    Form.PlayerNameLabel1->setText(QString::fromStdString(names[0]));
    Form.PlayerNameLabel2->setText(QString::fromStdString(names[1]));
    ShowTitle();
}

// The result once its box has been closed; nothing while the game is over and it is not told
// yet (as its last ball rolls and while the box is open), or when it has ended otherwise; whose
// turn it is the rest of the time. While a move sows, its player's row may lie empty with his
// balls still to come: the game can be over only once the move's last ball has dropped.
void TMainForm::ShowTitle()
{
    TTurn turn;
    if (ShownResult) {
        turn.Result = ResultWords(*ShownResult, Game.Settings().PlayerNames);
        setWindowTitle(ResultTitle(*turn.Result));
        Status->ShowTurn(turn);
        return;
    }
    const std::vector<TMoveRecord>& moves = Game.LastMove.Moves;
    const bool sowing = !moves.empty() && !moves.back().Sown();
    const int player = Game.Board.PlayerToMove;
    turn.Player = SpokenPlayerName(Game.Settings().PlayerNames[player], player);
    turn.Computer = KindOf(player) == TPlayerKind::Computer;
    turn.Network = KindOf(player) == TPlayerKind::Network;
    turn.Again = Game.LastMove.AnotherTurn;
    turn.Thinking = WaitCursorShown;
    turn.Demo = Game.DemoRunning();
    turn.Over = !sowing && Game.Board.IsGameOver();
    if (turn.Over)
        setWindowTitle(ProgramTitle);
    else if (turn.Demo)
        setWindowTitle(DemoTitle(turn.Player));
    else
        setWindowTitle(TurnTitle(turn.Player, KindOf(player), turn.Again));
    Status->ShowTurn(turn);
}

// The pit's owner is named when it is the other player's.
void TMainForm::ShowRefusal(int pit)
{
    const TRefusal why = Game.Refusal(pit);
    if (why == TRefusal::None || !IsPit(pit))
        return;
    const int owner = OwnerOf(pit);
    Status->ShowRefusal(why, DigitOf(pit), SpokenPlayerName(Game.Settings().PlayerNames[owner], owner));
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        auto* box = qobject_cast<TPaintBoxWidget*>(watched);
        if (box && !box->isEnabled() && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            ShowRefusal(Screen->Boxes.FieldOf(box));
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// The commands.

void TMainForm::StepActionExecute(TPaintBoxWidget* sender)
{
    Game.PlayPit(Screen->Boxes.FieldOf(sender));
}

void TMainForm::NewGameActionExecute()
{
    if (LeaveEndedNetworkGame() || !Net.Active())
        Game.NewGame();
    else
        Net.ProposeNewGame();
}

// The dialog, then the computer, whether or not the dialog was confirmed.
void TMainForm::OptionsActionExecute()
{
    if (!Game.AtRest())
        return;
    std::optional<TSettings> chosen;
    {
        TOptionsForm dialog(this);
        dialog.Fill(Game.StoredSettings());
        if (dialog.exec() == QDialog::Accepted)
            chosen = dialog.Chosen(Game.StoredSettings());
    }
    Game.OptionsClosed(chosen);
}

// A bar closed by Esc stays closed; the undo goes on bringing the game it offered. What the
// network game says on the bar stays for its buttons.
void TMainForm::EscapePressed()
{
    if (Game.Busy()) {
        Game.Finish();
    } else if (KeptOfferShown) {
        KeptOfferClosed = true;
        ShowBar();
    }
}

void TMainForm::ResumeKeptGame()
{
    Game.AwaitKeptGame();
    Kept.ReadNewest(TFieldSizes::Of(Game.Board), [this](std::optional<TSavedGame> kept) { Game.KeptGameRead(std::move(kept)); });
}

void TMainForm::HoldKeptGameWrites()
{
    Kept.HoldWrites();
}

void TMainForm::ReleaseKeptGameWrites()
{
    Kept.ReleaseWrites();
}

// ---------------------------------------------------------------------------------------------
// What the game tells.

void TMainForm::BallDropped(TDropKind drop)
{
    if (!View.SoundOn)
        return;
    Sound.Play(drop);
    emit SoundStarted(TBallSounds::Name(drop));
}

void TMainForm::FlowStarted()
{
    Status->ClearRefusal();
    ShowBar();  // its button greyed
    UpdateGameMenu();
    Screen->ShowPlayablePits();
    Keys->Settle();
}

void TMainForm::FlowEnded()
{
    ShowBar();
    UpdateGameMenu();
    ShowViewSettings();
    Screen->ShowPlayablePits();
    Keys->Settle();
}

// Once the box is closed, the title keeps the result until another position is laid. The box
// says under the result how many balls were left in the pits, when some were.
void TMainForm::ShowResult(const TGameResult& result)
{
    QString text = ResultWords(result, Game.Settings().PlayerNames);
    if (const QString left = LeftInPitsWords(result); !left.isEmpty())
        text += QLatin1Char('\n') + left;
    TMessageBox box(QMessageBox::NoIcon, tr("Eredmény"), text, QMessageBox::Ok, this);
    box.exec();
    ShownResult = result;
    ShowTitle();
}

// The application's cursor is a stack: the hourglass is pushed once and popped once.
void TMainForm::SetCursor(TCursor cursor)
{
    const bool wait = cursor == TCursor::Hourglass;
    if (wait == WaitCursorShown)
        return;
    if (wait)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
    WaitCursorShown = wait;
    ShowTitle();  // the status line says that the computer thinks
}

// Where the window's fields lie on the board picture: at their paint boxes' designed places,
// whatever the window's scale.
QImage TMainForm::RulesSketch() const
{
    const TBoardBoxes& boxes = Screen->Boxes;
    TBoardPlaces places;
    for (int pit = 0; pit < PitCount; ++pit)
        places.Pits[pit] = boxes.Pit(pit)->Designed;
    for (int player = 0; player < PlayerCount; ++player)
        places.Stores[player] = boxes.Field(StoreField(player))->Designed;
    return BoardSketch(Screen->Pictures.Board, places);
}

// ---------------------------------------------------------------------------------------------
// Closing.

void TMainForm::closeEvent(QCloseEvent* event)
{
    Net.Close();
    Game.Close();
    event->accept();
}
