// The main window's "Játszma" menu: undo, redo, saving and opening a game, the hint, the demo,
// the statistics and quitting. The game acts on each but the statistics and quitting only while
// no flow runs, and its entry is greyed while it cannot act. In a network game undo and opening
// are proposals to the other side, and there is no demo (NetworkActions.cpp).
#include "Main.h"

#include "MessageBox.h"
#include "StatisticsForm.h"

#include <QDir>
#include <QFileInfo>

void TMainForm::BuildGameMenu()
{
    GameMenu = AddGameMenu(Form.MainMenu1);
    connect(GameMenu.UndoMenuItem, &QAction::triggered, this, &TMainForm::UndoActionExecute);
    connect(GameMenu.RedoMenuItem, &QAction::triggered, this, &TMainForm::RedoActionExecute);
    connect(GameMenu.SaveMenuItem, &QAction::triggered, this, &TMainForm::SaveActionExecute);
    connect(GameMenu.OpenMenuItem, &QAction::triggered, this, &TMainForm::OpenActionExecute);
    connect(GameMenu.HintMenuItem, &QAction::triggered, &Game, &TGame::Hint);
    connect(GameMenu.DemoMenuItem, &QAction::triggered, &Game, &TGame::Demo);
    connect(GameMenu.NetworkMenuItem, &QAction::triggered, this, &TMainForm::NetworkActionExecute);
    connect(GameMenu.StatisticsMenuItem, &QAction::triggered, this, &TMainForm::StatisticsActionExecute);
    connect(GameMenu.QuitMenuItem, &QAction::triggered, this, &QWidget::close);
    UpdateGameMenu();
}

// The entries say what undo and redo act on even while a move runs and they are greyed.
void TMainForm::UpdateGameMenu()
{
    const bool atRest = Game.AtRest();
    const TGameHistory& history = Game.History;
    GameMenu.SaveMenuItem->setEnabled(atRest);
    GameMenu.HintMenuItem->setEnabled(Game.HumanMayPlay() && !Game.Board.IsGameOver());
    GameMenu.DemoMenuItem->setEnabled((atRest || Game.DemoRunning()) && !Net.Active());
    GameMenu.DemoMenuItem->setChecked(Game.DemoRunning());
    GameMenu.NetworkMenuItem->setEnabled(atRest && !Game.DemoRunning());
    if (Net.Active() && Net.Stage() != TNetworkGame::TStage::Over) {
        GameMenu.UndoMenuItem->setEnabled(Net.MayProposeUndo());
        GameMenu.RedoMenuItem->setEnabled(false);
        ShowSteps(GameMenu, Net.MayProposeUndo() ? std::optional(TStepKind::Move) : std::nullopt, std::nullopt);
        GameMenu.OpenMenuItem->setEnabled(Net.MayPropose());
        return;
    }
    GameMenu.UndoMenuItem->setEnabled(atRest && history.CanUndo());
    GameMenu.RedoMenuItem->setEnabled(atRest && history.CanRedo());
    ShowSteps(GameMenu, history.CanUndo() ? std::optional(history.UndoKind()) : std::nullopt,
              history.CanRedo() ? std::optional(history.RedoKind()) : std::nullopt);
    GameMenu.OpenMenuItem->setEnabled(atRest);
}

// The statistics as the file holds them, read again whenever a game is counted while the
// window is open.
void TMainForm::StatisticsActionExecute()
{
    TStatisticsForm window(Statistics, Game.Settings().PlayerNames, this);
    StatisticsWindow = &window;
    window.exec();
    StatisticsWindow = nullptr;
}

void TMainForm::SaveActionExecute()
{
    if (!Game.AtRest())
        return;
    const QString file = AskFileToSave(this, Game.File);
    if (!file.isEmpty())
        SaveGame(file);
}

void TMainForm::OpenActionExecute()
{
    if (!Game.AtRest())
        return;
    const QString file = AskFileToOpen(this, Game.File);
    if (file.isEmpty())
        return;
    if (LeaveEndedNetworkGame() || !Net.Active()) {
        OpenGame(file);
        return;
    }
    QString reason;
    if (!Net.ProposeOpen(file, reason) && !reason.isEmpty())
        ShowFileError(tr("Megnyitás"), tr("Ebből a fájlból nem nyitható meg játszma:"), file, reason);
}

void TMainForm::UndoActionExecute()
{
    if (LeaveEndedNetworkGame() || !Net.Active())
        Game.Undo();
    else
        Net.ProposeUndo();
}

void TMainForm::RedoActionExecute()
{
    if (LeaveEndedNetworkGame() || !Net.Active())
        Game.Redo();
}

bool TMainForm::SaveGame(const QString& file)
{
    QString reason;
    if (Game.Save(file, reason))
        return true;
    if (!reason.isEmpty())
        ShowFileError(tr("Mentés"), tr("A játszma nem menthető ebbe a fájlba:"), file, reason);
    return false;
}

bool TMainForm::OpenGame(const QString& file)
{
    QString reason;
    if (Game.Open(file, reason))
        return true;
    if (!reason.isEmpty())
        ShowFileError(tr("Megnyitás"), tr("Ebből a fájlból nem nyitható meg játszma:"), file, reason);
    return false;
}

void TMainForm::ShowFileError(const QString& caption, const QString& what, const QString& file, const QString& reason)
{
    const QString text = QStringLiteral("%1\n%2\n\n%3").arg(what, QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath()), reason);
    TMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::Ok, this);
    box.exec();
}
