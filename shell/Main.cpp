#include "Main.h"

#include "About.h"
#include "BoardAccessibility.h"
#include "BoardKeys.h"
#include "DataFiles.h"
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
#include "Title.h"
#include "WindowKeys.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QStyle>

#include <algorithm>

namespace {

// A name too long for its label may run along the board's edge up to this far from the
// board's middle.
constexpr int NameRoomGap = 6;

// The sounds of a dropped ball, read from the program's folder, or else its data folder.
const char* const PitSound = "pop.wav";
const char* const StoreSound = "cling.wav";

const char* SoundName(TDropKind drop)
{
    return drop == TDropKind::IntoStore ? StoreSound : PitSound;
}

} // namespace

TMainForm::TMainForm(QWidget* parent)
    : QMainWindow(parent)
{
    // In this order: the window and its controls, the settings (loaded by the board as the
    // game was constructed), the debug flags, the pictures, the first game, the computer.
    Form.setupUi(this);
    setFont(ProgramFont(11));
    Form.PlayerNameLabel1->setFont(ProgramFont(15));
    Form.PlayerNameLabel2->setFont(ProgramFont(15));
    GiveTheNamesRoom();
    // The window opens at the designed size; resized, it scales the board.
    resize(DesignedClientWidth, DesignedClientHeight + Form.MainMenu1->sizeHint().height());
    MakeBoardScalable(Form.ClientArea);
    Form.ClientArea->installEventFilter(this);
    Boxes = TBoardBoxes::Of(Form.ClientArea);
    for (int field = 0; field < FieldCount; ++field) {
        TPaintBoxWidget* box = Boxes.Fields[field];
        connect(box, &TPaintBoxWidget::Painting, this, &TMainForm::PaintBoxPaint);
        connect(box, &TPaintBoxWidget::RedrawAsked, this, &TMainForm::PaintBoxRedraw);
        if (IsPit(field))  // the stores cannot be clicked
            connect(box, &TPaintBoxWidget::Clicked, this, &TMainForm::StepActionExecute);
    }

    // The menu bar: the two commands, then "Játszma", "Nézet" and "Súgó".
    connect(Form.NewGameMenuItem, &QAction::triggered, this, &TMainForm::NewGameActionExecute);
    connect(Form.OptionsMenuItem, &QAction::triggered, this, &TMainForm::OptionsActionExecute);
    BuildGameMenu();
    ViewMenu = new TViewMenu(Form.MainMenu1);
    connect(ViewMenu, &TViewMenu::Changed, this, &TMainForm::ViewChanged);
    connect(ViewMenu, &TViewMenu::LanguageChosen, this, &TMainForm::LanguageChosen);
    HelpMenu = AddHelpMenu(Form.MainMenu1);
    connect(HelpMenu.RulesMenuItem, &QAction::triggered, this, [this] { ShowRules(this, [this] { return RulesSketch(); }); });
    connect(HelpMenu.AboutMenuItem, &QAction::triggered, this, [this] { ShowAbout(this); });

    // What the game tells.
    Marks = new TBoardMarks(Form.ClientArea, Boxes, Game.Board);
    connect(&Game, &TGame::FieldChanged, Marks, &TBoardMarks::FieldChanged);
    connect(&Game, &TGame::PauseBeforePit, Marks, &TBoardMarks::MarkPit);
    connect(&Game, &TGame::PauseOver, Marks, [this] { Marks->MarkPit(-1); });
    connect(&Game, &TGame::BallDropped, this, &TMainForm::BallDropped);
    connect(&Game, &TGame::Halted, this, [this] { Sound.Stop(); });
    connect(&Game, &TGame::CursorChanged, this, &TMainForm::SetCursor);
    connect(&Game, &TGame::FlowStarted, this, &TMainForm::FlowStarted);
    connect(&Game, &TGame::FlowEnded, this, &TMainForm::FlowEnded);
    connect(&Game, &TGame::GameOver, this, &TMainForm::ShowResult);
    connect(&Game, &TGame::PositionLaid, this, [this] {
        ShownResult.reset();
        ShowTitle();
        UpdateGameMenu();
    });
    connect(&Game, &TGame::NamesChanged, this, &TMainForm::ShowPlayerNames);
    connect(&Game, &TGame::HistoryChanged, this, &TMainForm::UpdateGameMenu);
    connect(&Game, &TGame::PlayerToMoveChanged, this, &TMainForm::ShowTitle);
    connect(&Game, &TGame::LastMoveChanged, this, &TMainForm::ShowLastMove);
    connect(&Game, &TGame::HintChanged, this, [this](int pit) {
        Marks->MarkHint(pit);
        Keys->Hint(pit);
    });
    Game.Store = &GameFiles;
    Game.Keeper = &Kept;
    auto* skip = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(skip, &QShortcut::activated, &Game, &TGame::Finish);
    ShowViewSettings();

    Log.Open();
    MessageLog = &Log;
    // The random generator has been seeded once, by the program's start. When a picture cannot
    // be loaded the window is not made, and its log is gone with it.
    Pictures = LoadPictures();
    BallColourCount = static_cast<int>(Pictures.Balls.size());
    // The sound once the board is on the screen.
    AfterFirstPaint(*this, [this] { StartSound(); });

    // The first game.
    Game.Board.BindControls(TaggedControls());
    ShowPlayerNames();
    Game.Start();
    ShowPlayablePits();
    ShowTitle();
    if (MoveDock)
        MoveDock->Follow();
    // The keyboard: the board's keys and focus mark, the window's commands.
    Keys = std::make_unique<TBoardKeys>(Game, Boxes, Form.ClientArea, *Marks);
    AddWindowKeys(this, Form.MainMenu1, Form.NewGameMenuItem, Form.ClientArea);
}

TMainForm::~TMainForm()
{
    Game.Close();
    PlayerLabels = {};
}

std::vector<TTaggedControl> TMainForm::TaggedControls() const
{
    std::vector<TTaggedControl> controls;
    for (QObject* child : Form.ClientArea->children()) {
        const QVariant tag = child->property("tag");
        if (!tag.isValid())
            continue;
        TPaintBoxWidget* box = Boxes.Field(Boxes.FieldOf(qobject_cast<QWidget*>(child)));
        // A field keeps the box's designed size, whatever the window's scale.
        const QSize size = box ? box->Designed.size() : QSize(0, 0);
        controls.push_back({tag.toInt(), box, qobject_cast<TNameLabel*>(child), size.width(), size.height()});
    }
    return controls;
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
    Form.PlayerNameLabel1->setText(QString::fromStdString(PlayerNames[0]));
    Form.PlayerNameLabel2->setText(QString::fromStdString(PlayerNames[1]));
    ShowTitle();
}

// The result once its box has been closed; nothing while the game is over and it is not told
// yet (as its last ball rolls and while the box is open), or when it has ended otherwise; whose
// turn it is the rest of the time. While a move sows, its player's row may lie empty with his
// balls still to come: the game can be over only once the move's last ball has dropped.
void TMainForm::ShowTitle()
{
    if (ShownResult) {
        setWindowTitle(ResultTitle(ResultWords(*ShownResult)));
        return;
    }
    const std::vector<TMoveRecord>& moves = Game.LastMove.Moves;
    const bool sowing = !moves.empty() && !moves.back().Sown();
    const int player = Game.Board.PlayerToMove;
    if (!sowing && Game.Board.IsGameOver())
        setWindowTitle(ProgramTitle);
    else
        setWindowTitle(TurnTitle(SpokenPlayerName(player), ComputerPlayerIndex == player, Game.LastMove.AnotherTurn));
}

// ---------------------------------------------------------------------------------------------
// The commands.

void TMainForm::StepActionExecute(TPaintBoxWidget* sender)
{
    Game.PlayPit(Boxes.FieldOf(sender));
}

void TMainForm::NewGameActionExecute()
{
    Game.NewGame();
}

// The dialog, then the computer, whether or not the dialog was confirmed.
void TMainForm::OptionsActionExecute()
{
    if (!Game.AtRest())
        return;
    bool applied = false;
    {
        TOptionsForm dialog(this);
        dialog.Fill();
        if (dialog.exec() == QDialog::Accepted) {
            dialog.Apply();
            applied = true;
        }
    }
    Game.OptionsClosed(applied);
}

void TMainForm::ShowViewSettings()
{
    ViewMenu->Show();
    Marks->ShowCounts(ShowBallCounts);
    ShowLastMove();
    ShowMoveDock();
}

// The list of moves is made the first time it is shown, hidden: a start without it does not
// wait for its window. It follows every change of the history and of the names.
void TMainForm::MakeMoveDock()
{
    MoveDock = new TMoveDock(Game, this);
    addDockWidget(Qt::RightDockWidgetArea, MoveDock);
    MoveDock->hide();
    connect(MoveDock, &TMoveDock::CloseAsked, this, [this] {
        if (ViewMenu->MoveListItem->isChecked())
            ViewMenu->MoveListItem->trigger();
    });
    for (auto told : {&TGame::PositionLaid, &TGame::FlowEnded, &TGame::HistoryChanged, &TGame::NamesChanged,
                      &TGame::LastMoveChanged})
        connect(&Game, told, MoveDock, &TMoveDock::Follow);
}

// The window grows by the list's room beside the board, so that the board keeps its size and
// scale, and gives the room back when the list is hidden. It grows only as far as its screen
// allows, moving left to stay on it: on a screen too narrow for both, the board shrinks by
// the rest (it scales with the client area), and gets it back as the list hides. A maximised or
// full-screen window keeps its size.
void TMainForm::ShowMoveDock()
{
    if (!MoveDock) {
        if (!ShowMoveList)
            return;
        MakeMoveDock();
    }
    if (MoveDock->isHidden() != ShowMoveList)
        return;
    const bool keepSize = isMaximized() || isFullScreen();
    const int separator = style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, this);
    if (!ShowMoveList) {
        const int room = MoveDock->width() + separator;
        const int before = std::exchange(WidthBeforeList, -1);
        MoveDock->hide();
        if (!keepSize)
            resize(before >= 0 ? before : std::max(width() - room, minimumSizeHint().width()), height());
        return;
    }
    MoveDock->show();
    MoveDock->Follow();
    if (keepSize)
        return;
    const QRect screenRoom = screen()->availableGeometry();
    const int frame = frameGeometry().width() - width();
    const int wanted = width() + TMoveDock::Width + separator;
    const int width = std::min(wanted, screenRoom.width() - frame);
    WidthBeforeList = width < wanted ? this->width() : -1;
    resize(width, height());
    resizeDocks({MoveDock}, {TMoveDock::Width}, Qt::Horizontal);
    if (isVisible() && frameGeometry().right() > screenRoom.right())
        move(std::max(screenRoom.left(), screenRoom.right() + 1 - frameGeometry().width()), y());
}

// The last move's mark when the player asks for it; the title tells of an extra turn either way.
void TMainForm::ShowLastMove()
{
    Marks->MarkLastMove(MarkLastMove ? Game.LastMove.Pits() : std::vector<int>());
    ShowTitle();
}

void TMainForm::ViewChanged()
{
    ShowViewSettings();
    Game.ViewChanged();
    if (!SoundOn)
        Sound.Stop();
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
    if (!SoundOn)
        return;
    StartSound();
    Sound.Play(drop == TDropKind::IntoStore ? StoreSoundFile : PitSoundFile);
    emit SoundStarted(QString::fromUtf8(SoundName(drop)));
}

// The sounds are found and read once, before the first drop: a drop neither looks for its file
// nor waits for it to be read. The audio thread starts with them, loading Qt Multimedia and
// connecting to the sound server, so that the first drop sounds at once.
void TMainForm::StartSound()
{
    if (SoundReady)
        return;
    SoundReady = true;
    PitSoundFile = FindSound(QString::fromUtf8(PitSound));
    StoreSoundFile = FindSound(QString::fromUtf8(StoreSound));
    for (const QString& file : {PitSoundFile, StoreSoundFile})
        Sound.Preload(file);
    Sound.Start();
}

void TMainForm::FlowStarted()
{
    UpdateGameMenu();
    ShowPlayablePits();
    Keys->Settle();
}

void TMainForm::FlowEnded()
{
    UpdateGameMenu();
    ShowViewSettings();
    ShowPlayablePits();
    Keys->Settle();
}

// Once the box is closed, the title keeps the result until another position is laid.
void TMainForm::ShowResult(const TGameResult& result)
{
    TMessageBox box(QMessageBox::NoIcon, tr("Eredmény"), ResultWords(result), QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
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
}

// A pit plays when it is enabled (a non-empty pit of the player to move), nothing runs and the
// player to move is a human. (Qt shows no widget's own pointer over a disabled one anyway.)
void TMainForm::ShowPlayablePits()
{
    const bool humanToMove = Game.HumanMayPlay();
    for (int pit = 0; pit < PitCount; ++pit) {
        TPaintBoxWidget* box = Boxes.Pit(pit);
        if (humanToMove && box->isEnabled())
            box->setCursor(Qt::PointingHandCursor);
        else
            box->unsetCursor();
    }
}

// ---------------------------------------------------------------------------------------------
// Painting. Qt paints only inside paint events: a field drawn again asks its box for one
// (PaintBoxRedraw), and the paint event of each box draws its own field as the board holds
// it now.

void TMainForm::PaintBoxPaint(TPaintBoxWidget* sender, QPainter& painter)
{
    const int field = Boxes.FieldOf(sender);
    if (field < 0 || !DrawingEnabled)
        return;
    const TField& shown = Game.Board.Field(field);
    const QRect& designed = sender->Designed;
    DrawField(painter, shown, designed.topLeft(), designed.size(), Pictures,
              TBoardView{Layout.Origin - QPointF(sender->pos()), Layout.Scale});
    SpotsOf(shown, designed.topLeft(), sender->Shown);
    sender->Painted = true;
}

// The whole board is drawn again after every tick, but during an animation most fields lie
// still: a box is painted again only when its balls would land on other pixels.
void TMainForm::PaintBoxRedraw(TPaintBoxWidget* sender)
{
    const int field = Boxes.FieldOf(sender);
    if (field >= 0 && sender->Painted) {
        SpotsOf(Game.Board.Field(field), sender->Designed.topLeft(), Spots);
        if (Spots == sender->Shown)
            return;
    }
    sender->update();
}

// The board picture at the device pixels where the fields take their pieces from it, on the
// colour of the board's edge where the window's shape leaves room around it. Only the region
// asked for is drawn: a name label or the marks' layer changes a few rectangles of the client
// area, and the rest of the board is not copied again for them.
void TMainForm::FormPaint(const QRegion& region)
{
    QPainter painter(Form.ClientArea);
    for (const QRect& rect : region)
        painter.fillRect(rect, Pictures.Margin);
    DrawBoard(painter, Pictures, TBoardView{Layout.Origin, Layout.Scale}, region);
}

// The board and its controls scale with the client area.
void TMainForm::FormResize()
{
    Layout = TBoardLayout::Fit(Form.ClientArea->size());
    LayOutBoard(Form.ClientArea, Layout);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Form.ClientArea && event->type() == QEvent::Paint) {
        FormPaint(static_cast<QPaintEvent*>(event)->region());
        return true;
    }
    if (watched == Form.ClientArea && event->type() == QEvent::Resize)
        FormResize();
    return QMainWindow::eventFilter(watched, event);
}

// Where the window's fields lie on the board picture: at their paint boxes' designed places,
// whatever the window's scale.
QImage TMainForm::RulesSketch() const
{
    TBoardPlaces places;
    for (int pit = 0; pit < PitCount; ++pit)
        places.Pits[pit] = Boxes.Pit(pit)->Designed;
    for (int player = 0; player < PlayerCount; ++player)
        places.Stores[player] = Boxes.Field(StoreField(player))->Designed;
    return BoardSketch(Pictures.Board, places);
}

// ---------------------------------------------------------------------------------------------
// Closing.

// ---------------------------------------------------------------------------------------------
// The language.

// The language is changed in the application: each window hears of it (QEvent::LanguageChange)
// and words itself again, this one in Retranslate.
void TMainForm::LanguageChosen()
{
    InterfaceTexts().Use(ChosenLanguage(LanguageChoice));
}

void TMainForm::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        Retranslate();
}

// The names that are not stored are the default ones, in the new language.
void TMainForm::Retranslate()
{
    Form.retranslateUi(this);
    NameGameMenu(GameMenu);
    ViewMenu->Name();
    ViewMenu->Show();
    NameHelpMenu(HelpMenu);
    NameWindowKeys(this);
    if (auto* about = findChild<QMessageBox*>(QStringLiteral("AboutBox")))
        NameAbout(*about);
    NameBoard(Form.ClientArea);
    FollowDefaultNames();
    ShowPlayerNames();
    DescribeBoard(Game.Board, Boxes);
    UpdateGameMenu();
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    Game.Close();
    event->accept();
}
