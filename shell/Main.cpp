#include "Main.h"

#include "BoardKeys.h"
#include "Centre.h"
#include "DataFiles.h"
#include "DebugFlags.h"
#include "FocusMark.h"
#include "Font.h"
#include "HelpMenu.h"
#include "NameLabel.h"
#include "Options.h"
#include "PaintBox.h"
#include "WindowKeys.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLocale>
#include <QMessageBox>
#include <QShortcut>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace {

constexpr int TimerInterval = 40;  // milliseconds
const QString WindowTitle = QStringLiteral("Mirvel");

// The pictures, looked for in the current folder, then in the program's data folders.
const char* const BoardFile = "mirvel.jpg";
const char* const BallFiles[] = {"blue.jpg", "yellow.jpg", "red.jpg", "green.jpg"};
// The sounds of a dropped ball, read from the program's folder, or else its data folder.
const char* const PitSound = "pop.wav";
const char* const StoreSound = "cling.wav";

const char* SoundName(TDropKind drop)
{
    return drop == TDropKind::IntoStore ? StoreSound : PitSound;
}

// The picture of that name, from the first folder that has it as a regular file (a named pipe
// by that name counts as missing there, and holds nothing up); foundAt, when given, is told
// the file's path.
QImage LoadPicture(const char* file, QString* foundAt = nullptr)
{
    const QString name = QString::fromUtf8(file);
    const QStringList folders = PictureFolders();
    const std::optional<TDataFile> found = FindDataFile(name, folders);
    if (!found) {
        const QString message = QStringLiteral("Nem tölthető be a kép: %1 (%2)").arg(name, NotFoundText(name, folders));
        throw std::runtime_error(message.toStdString());
    }
    QImageReader reader(found->Path);
    QImage picture = reader.read();
    if (picture.isNull()) {
        const QString message = QStringLiteral("Nem tölthető be a kép: %1 (%2)")
                                    .arg(QFileInfo(reader.fileName()).absoluteFilePath(), reader.errorString());
        throw std::runtime_error(message.toStdString());
    }
    if (foundAt)
        *foundAt = found->Path;
    return picture;
}

// The board drawn with `times` as many pixels each way is looked for beside the board picture,
// in the folder where that was found, under its name with "@2x" or "@3x" before the extension. It may be missing: the 1x picture is
// then scaled. One that is there but cannot be read, or has another size, is said on standard
// error and passed over.
QImage LoadLargerBoard(const QString& boardFile, const QSize& boardSize, int times)
{
    const QFileInfo board(boardFile);
    const QString file = board.dir().filePath(QStringLiteral("%1@%2x.%3").arg(board.completeBaseName()).arg(times).arg(board.suffix()));
    if (!QFileInfo::exists(file))
        return QImage();
    QImageReader reader(file);
    QImage picture = reader.read();
    if (picture.isNull())
        std::fprintf(stderr, "mirvel: cannot read %s (%s); the 1x board is scaled instead\n",
                     qPrintable(QFileInfo(file).absoluteFilePath()), qPrintable(reader.errorString()));
    else if (picture.size() != boardSize * times)
        std::fprintf(stderr, "mirvel: %s is %d x %d, not %d x %d; the 1x board is scaled instead\n",
                     qPrintable(QFileInfo(file).absoluteFilePath()), picture.width(), picture.height(),
                     boardSize.width() * times, boardSize.height() * times);
    else
        return picture;
    return QImage();
}

} // namespace

TMainForm::TMainForm(QWidget* parent)
    : QMainWindow(parent)
{
    // In this order: the window and its controls, the settings (loaded by the board as it
    // was constructed), the debug flags, the pictures, the first game, the computer.
    Form.setupUi(this);
    setFont(ProgramFont(11));
    Form.PlayerNameLabel1->setFont(ProgramFont(15));
    Form.PlayerNameLabel2->setFont(ProgramFont(15));
    // The window opens at the designed size; resized, it scales the board.
    resize(DesignedClientWidth, DesignedClientHeight + Form.MainMenu1->sizeHint().height());
    MakeBoardScalable(Form.ClientArea);
    Form.ClientArea->installEventFilter(this);
    connect(Form.NewGameMenuItem, &QAction::triggered, this, &TMainForm::NewGameActionExecute);
    connect(Form.OptionsMenuItem, &QAction::triggered, this, &TMainForm::OptionsActionExecute);
    BuildGameMenu();
    for (TPaintBoxWidget* box : Form.ClientArea->findChildren<TPaintBoxWidget*>()) {
        connect(box, &TPaintBoxWidget::Painting, this, &TMainForm::PaintBoxPaint);
        connect(box, &TPaintBoxWidget::RedrawAsked, this, &TMainForm::PaintBoxRedraw);
        const int tag = box->property("tag").toInt();
        if (IsPit(FieldOfTag(tag)))  // the stores cannot be clicked
            connect(box, &TPaintBoxWidget::Clicked, this, &TMainForm::StepActionExecute);
    }
    Marks = new TBoardMarks(Form.ClientArea, Board);
    ViewMenu = new TViewMenu(Form.MainMenu1);
    connect(ViewMenu, &TViewMenu::Changed, this, &TMainForm::ViewChanged);
    Timer.setTimerType(Qt::PreciseTimer);
    Timer.setInterval(TimerInterval);
    connect(&Timer, &QTimer::timeout, this, &TMainForm::TimerTimer);
    PauseTimer.setTimerType(Qt::PreciseTimer);
    PauseTimer.setSingleShot(true);
    connect(&PauseTimer, &QTimer::timeout, this, &TMainForm::PauseTimerTimeout);
    auto* skip = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(skip, &QShortcut::activated, this, &TMainForm::SkipActionExecute);
    Board.Observer = this;
    MessageLog = this;
    ShowViewSettings();

    ReadDebugFlags();
    // The random generator has been seeded once, by the program's start. When a picture
    // cannot be loaded the window is not made, and nothing may refer to it.
    try {
        LoadPictures();
    } catch (...) {
        DeleteDebugWindow();
        MessageLog = nullptr;
        throw;
    }
    // The sounds are found and loaded now, once: a drop neither looks for its file nor waits
    // for it to be read.
    PitSoundFile = FindSound(QString::fromUtf8(PitSound));
    StoreSoundFile = FindSound(QString::fromUtf8(StoreSound));
    for (const TDropKind drop : {TDropKind::IntoPit, TDropKind::IntoStore})
        Sound.Preload(SoundFile(drop));
    // The first game.
    Board.BindControls(TaggedControls());
    Board.NewGame();
    ShowPlayerNames();
    Board.UpdateView();
    Board.EnablePits();
    Busy = false;
    AnimationDone = true;
    // The keyboard: the board's keys and focus mark, the window's commands, the help menu.
    Keys = std::make_unique<TBoardKeys>(*this);
    AddWindowKeys(*this);
    AddHelpMenu(*this);
    // The computer opens the game if it plays player 0: as soon as the window is up, so
    // that its first moves are seen and heard, and the window can be closed during them.
    QMetaObject::invokeMethod(this, &TMainForm::ComputerLoop, Qt::QueuedConnection);
}

TMainForm::~TMainForm()
{
    DeleteDebugWindow();
    Timer.stop();
    PauseTimer.stop();
    Play.Drop();
    Sound.Stop();
    SetCursor(TCursor::Default);
    PlayerLabels = {};
    if (MessageLog == this)
        MessageLog = nullptr;
}

void TMainForm::ReadDebugFlags()
{
    DebugFlags.clear();
    FlagsOn.clear();
    if (!SettingsStore)
        return;
    {
        const std::unique_ptr<TSettingsKey> key = SettingsStore->OpenProgramKey();
        if (!key)
            return;
        if (key->ValueExists("DebugFlags"))
            DebugFlags = key->ReadString("DebugFlags");
    }
    if (DebugFlags.empty())
        return;
    // The debug window opens with the main window, centred over it; closing it hides it for
    // the rest of the run.
    DebugForm = new TDebugForm(this);
    DebugForm->SaveFlags = [this](const std::string& text) { SaveDebugFlags(text); };
    DebugForm->FormHide = [this] { DebugForm = nullptr; };
    ShowCentredOver(DebugForm, this);
    DebugForm->SetFlags(DebugFlags);
}

// The debug window goes before the main window, while what it reports to is still there.
void TMainForm::DeleteDebugWindow()
{
    for (TDebugForm* form : findChildren<TDebugForm*>(Qt::FindDirectChildrenOnly))
        delete form;
    DebugForm = nullptr;
}

void TMainForm::LoadPictures()
{
    QString boardFile;
    const QImage board = LoadPicture(BoardFile, &boardFile);
    std::vector<QImage> balls;
    for (const char* file : BallFiles)
        balls.push_back(LoadPicture(file));
    Pictures = TPictures(board, balls, LoadLargerBoard(boardFile, board.size(), 2), LoadLargerBoard(boardFile, board.size(), 3));
    BallColourCount = static_cast<int>(Pictures.Balls.size());
}

std::vector<TTaggedControl> TMainForm::TaggedControls() const
{
    std::vector<TTaggedControl> controls;
    for (QObject* child : Form.ClientArea->children()) {
        const QVariant tag = child->property("tag");
        if (!tag.isValid())
            continue;
        auto* box = dynamic_cast<TPaintBoxWidget*>(child);
        // A field keeps the box's designed size, whatever the window's scale.
        const QSize size = box ? box->Designed.size() : QSize(0, 0);
        controls.push_back({tag.toInt(), box, dynamic_cast<TNameLabel*>(child), size.width(), size.height()});
    }
    return controls;
}

void TMainForm::ShowPlayerNames()
{
    Form.PlayerNameLabel1->setText(QString::fromStdString(PlayerNames[0]));
    Form.PlayerNameLabel2->setText(QString::fromStdString(PlayerNames[1]));
}

// ---------------------------------------------------------------------------------------------
// The game.

void TMainForm::StepActionExecute(TPaintBoxWidget* sender)
{
    if (Busy || ComputerPlayerIndex == Board.PlayerToMove)
        return;
    Run(PlayHumanMove(Board, sender->property("tag").toInt() - 1), true);
}

// Once the box is closed, the title keeps the result until a new game starts.
void TMainForm::ShowResult()
{
    const QString result = QString::fromStdString(Board.ResultText());
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Eredmény"), result, QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
    setWindowTitle(WindowTitle + QStringLiteral(" – ") + result);
}

void TMainForm::NewGameActionExecute()
{
    if (Busy)
        return;
    setWindowTitle(WindowTitle);
    Board.NewGame();
    Board.UpdateView();
    Board.EnablePits();
    ComputerLoop();
}

// The dialog, then the computer, whether or not the dialog was confirmed: making the computer
// the player to move lets it play at once. On "Ok" the names show at once, the computer's
// strength counts from its next search, and the balls per pit from the next new game.
void TMainForm::OptionsActionExecute()
{
    if (Busy)
        return;
    {
        TOptionsForm dialog(this);
        dialog.Fill();
        if (dialog.exec() == QDialog::Accepted) {
            dialog.Apply();
            ShowPlayerNames();
            TMirvelTable::SaveSettings();
        }
    }
    ComputerLoop();
}

void TMainForm::ComputerLoop()
{
    if (Busy || Closing)
        return;
    Run(PlayComputerTurns(Board), false);
}

// The settings are loaded again at every turn of the computer: a value edited by hand shows
// from the end of the flow on.
void TMainForm::ShowViewSettings()
{
    ViewMenu->Show();
    Play.BallTicks = FastBalls ? FastTicksPerBall : TicksPerBall;
    Marks->ShowCounts(ShowBallCounts);
}

void TMainForm::ViewChanged()
{
    ShowViewSettings();
    if (!SoundOn)
        Sound.Stop();
}

// A pit plays when it is enabled (a non-empty pit of the player to move), nothing runs and the
// player to move is a human. (Qt shows no widget's own pointer over a disabled one anyway.)
void TMainForm::ShowPlayablePits()
{
    const bool humanToMove = !Busy && ComputerPlayerIndex != Board.PlayerToMove;
    for (const TField& pit : Board.Pits) {
        auto* box = dynamic_cast<TPaintBoxWidget*>(pit.PaintBox);
        if (!box)
            continue;
        if (humanToMove && box->isEnabled())
            box->setCursor(Qt::PointingHandCursor);
        else
            box->unsetCursor();
    }
}

// ---------------------------------------------------------------------------------------------
// The flow of the game.

void TMainForm::Run(TFlow<> flow, bool humanMove)
{
    FlowStart = {TBoardState::Of(Board), Board.History};
    Busy = true;
    UpdateGameMenu();
    ResultAfterFlow = humanMove;
    ShowPlayablePits();
    Keys->Settle();
    Play.Start(std::move(flow));
    FollowFlow();
}

void TMainForm::FollowFlow()
{
    if (!Play.Running()) {
        FlowEnded();
        return;
    }
    const TWait& wait = Play.Waiting();
    if (wait.Kind == TWait::TKind::Ball) {
        BallDropped(wait.Drop);
    } else {
        Marks->MarkPit(wait.Pit);  // the pit the computer plays after the pause
        PauseTimer.start(std::min(wait.Milliseconds, PauseLimit));
    }
}

// The end of a human's move (with the computer's answer) is where the end of the game is
// looked at.
void TMainForm::FlowEnded()
{
    Busy = false;
    UpdateGameMenu();
    SetCursor(TCursor::Default);
    Marks->MarkPit(-1);
    ShowViewSettings();
    ShowPlayablePits();
    Keys->Settle();
    if (ResultAfterFlow && Board.IsGameOver())
        ShowResult();
}

void TMainForm::PauseTimerTimeout()
{
    Marks->MarkPit(-1);
    Play.EndPause();
    FollowFlow();
}

// The rest of the move, and the computer's moves after it, end at once in the very position
// they would have reached: Finish still runs every tick of the simulation.
void TMainForm::SkipActionExecute()
{
    if (!Busy || !Play.Running())
        return;
    Timer.stop();
    PauseTimer.stop();
    Sound.Stop();
    Play.Finish();
    AnimationDone = true;
    Board.DrawAll();
    FlowEnded();
}

QString TMainForm::SoundFile(TDropKind drop) const
{
    return drop == TDropKind::IntoStore ? StoreSoundFile : PitSoundFile;
}

// ---------------------------------------------------------------------------------------------
// The animation.

void TMainForm::BallDropped(TDropKind drop)
{
    if (SoundOn) {
        Sound.Play(SoundFile(drop));
        emit SoundStarted(QString::fromUtf8(SoundName(drop)));
    }
    StartAnimation();
}

void TMainForm::StartAnimation()
{
    Board.DrawAll();
    AnimationDone = false;
    Timer.start();
}

// The first ticks move the balls one unit of simulation time each and show them; the last
// one stops them and ends the animation without drawing, and the flow goes on.
void TMainForm::TimerTimer()
{
    if (Play.Tick() == TPlay::TTick::Rolling) {
        Board.DrawAll();
        return;
    }
    Timer.stop();
    AnimationDone = true;
    FollowFlow();
}

// ---------------------------------------------------------------------------------------------
// Painting. Qt paints only inside paint events: a field drawn again asks its box for one
// (PaintBoxRedraw), and the paint event of each box draws its own field as the board holds
// it now.

const TField* TMainForm::FieldOf(const TPaintBoxWidget* box) const
{
    const int field = Board.FieldNumberOf(box);
    return field < 0 ? nullptr : &Board.Field(field);
}

void TMainForm::PaintBoxPaint(TPaintBoxWidget* sender, QPainter& painter)
{
    const TField* field = FieldOf(sender);
    if (!field || !DrawingEnabled)
        return;
    const QRect& designed = sender->Designed;
    DrawField(painter, *field, designed.topLeft(), designed.size(), Pictures,
              TBoardView{Layout.Origin - QPointF(sender->pos()), Layout.Scale});
    if (Keys && Keys->Marks(sender))
        DrawFocusMark(painter, sender->rect());
    SpotsOf(*field, designed.topLeft(), sender->Shown);
    sender->Painted = true;
}

// The whole board is drawn again after every tick, but during an animation most fields lie
// still: a box is painted again only when its balls would land on other pixels.
void TMainForm::PaintBoxRedraw(TPaintBoxWidget* sender)
{
    const TField* field = FieldOf(sender);
    if (field)
        Marks->FieldChanged(*field);
    if (field && sender->Painted) {
        SpotsOf(*field, sender->Designed.topLeft(), Spots);
        if (Spots == sender->Shown)
            return;
    }
    sender->update();
}

// The board picture at the device pixels where the fields take their pieces from it, on the
// window's white where the board leaves room. Only the region asked for is drawn: a name
// label or the marks' layer changes a few rectangles of the client area, and the rest of the
// board is not copied again for them.
void TMainForm::FormPaint(const QRegion& region)
{
    QPainter painter(Form.ClientArea);
    for (const QRect& rect : region)
        painter.fillRect(rect, Qt::white);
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

// ---------------------------------------------------------------------------------------------
// A handler that failed. The error may come from below a flow that is still running (a
// handler of an event that the flow's own code sent), so nothing is dropped here: the timers
// stop, nothing new starts (Busy), and EndFailedFlow does the rest from an event of its own.

void TMainForm::HandlerFailed()
{
    Timer.stop();
    PauseTimer.stop();
    Sound.Stop();
    if (Recovering)
        return;
    Recovering = true;
    FlowFailed = Busy;
    Busy = true;
    QMetaObject::invokeMethod(this, &TMainForm::EndFailedFlow, Qt::QueuedConnection);
}

// A move sows from balls it holds apart from the board: a flow dropped in its middle would
// lose them, so the board goes back to where the flow began. The next click plays again.
void TMainForm::EndFailedFlow()
{
    Recovering = false;
    if (FlowFailed) {
        Play.Drop();
        FlowStart.Position.PutOn(Board);
        Board.History = FlowStart.History;
        FlowFailed = false;
    }
    AnimationDone = true;
    ResultAfterFlow = false;
    Board.UpdateView();
    Board.EnablePits();
    FlowEnded();
}

// ---------------------------------------------------------------------------------------------
// Closing.

void TMainForm::closeEvent(QCloseEvent* event)
{
    Closing = true;
    Timer.stop();
    PauseTimer.stop();
    Sound.Stop();
    Play.Drop();
    Busy = false;
    SetCursor(TCursor::Default);
    Marks->MarkPit(-1);
    event->accept();
}

// ---------------------------------------------------------------------------------------------
// What the board tells the window.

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

// ---------------------------------------------------------------------------------------------
// The message log.

bool TMainForm::DebugFlagOn(const std::string& category)
{
    if (const auto known = FlagsOn.find(category); known != FlagsOn.end())
        return known->second;
    if (const std::optional<bool> on = FlagState(DebugFlags, category)) {
        FlagsOn.emplace(category, *on);
        return *on;
    }
    // Nothing is added while debugging is off.
    if (!DebugFlags.empty()) {
        SaveDebugFlags(WithFlagAdded(DebugFlags, category));
        if (DebugForm)
            DebugForm->SetFlags(DebugFlags);
    }
    return false;
}

void TMainForm::DebugLog(const std::string& text, const std::string& category)
{
    const bool on = DebugFlagOn(category);
    if (on && DebugForm)
        DebugForm->AddMessage(text);
}

// When the settings cannot be opened the flags change in memory only.
void TMainForm::SaveDebugFlags(const std::string& text)
{
    DebugFlags = text;
    FlagsOn.clear();
    if (!SettingsStore)
        return;
    if (const std::unique_ptr<TSettingsKey> key = SettingsStore->OpenProgramKey())
        key->WriteString("DebugFlags", DebugFlags);
    else
        SettingsStore->NotWritten();
}

std::string TMainForm::DecimalSeparator() const
{
    return QLocale().decimalPoint().toStdString();
}
