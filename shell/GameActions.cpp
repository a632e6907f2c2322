// The main window's "Játszma" menu: undo, redo, saving and opening a game. Each acts only
// while no flow runs, and its entry is greyed while it cannot act.
#include "GameFile.h"
#include "Main.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>

void TMainForm::BuildGameMenu()
{
    GameMenu = AddGameMenu(Form.MainMenu1);
    connect(GameMenu.UndoMenuItem, &QAction::triggered, this, &TMainForm::UndoActionExecute);
    connect(GameMenu.RedoMenuItem, &QAction::triggered, this, &TMainForm::RedoActionExecute);
    connect(GameMenu.SaveMenuItem, &QAction::triggered, this, &TMainForm::SaveActionExecute);
    connect(GameMenu.OpenMenuItem, &QAction::triggered, this, &TMainForm::OpenActionExecute);
    UpdateGameMenu();
}

void TMainForm::UpdateGameMenu()
{
    GameMenu.UndoMenuItem->setEnabled(!Busy && Board.History.CanUndo());
    GameMenu.RedoMenuItem->setEnabled(!Busy && Board.History.CanRedo());
    GameMenu.SaveMenuItem->setEnabled(!Busy);
    GameMenu.OpenMenuItem->setEnabled(!Busy);
}

// The board shows its new position at once, without animation, and the title no result. The
// computer moves only when it is its turn there (the options may have made it so since the
// position was kept).
void TMainForm::ShowNewPosition()
{
    setWindowTitle(QStringLiteral("Mirvel"));
    Board.UpdateView();
    Board.EnablePits();
    UpdateGameMenu();
    ComputerLoop();
}

void TMainForm::UndoActionExecute()
{
    if (Busy || !Board.History.CanUndo())
        return;
    Board.History.Undo(Board);
    ShowNewPosition();
}

void TMainForm::RedoActionExecute()
{
    if (Busy || !Board.History.CanRedo())
        return;
    Board.History.Redo(Board);
    ShowNewPosition();
}

void TMainForm::SaveActionExecute()
{
    if (Busy)
        return;
    const QString file = AskFileToSave(this, GameFile);
    if (!file.isEmpty())
        SaveGame(file);
}

void TMainForm::OpenActionExecute()
{
    if (Busy)
        return;
    const QString file = AskFileToOpen(this, GameFile);
    if (!file.isEmpty())
        OpenGame(file);
}

bool TMainForm::SaveGame(const QString& file)
{
    if (Busy)
        return false;
    if (const std::optional<QString> reason = WriteGameFile(file, TSavedGame::Of(Board))) {
        ShowFileError(QStringLiteral("Mentés"), QStringLiteral("A játszma nem menthető ebbe a fájlba:"), file, *reason);
        return false;
    }
    GameFile = file;
    return true;
}

// Opened, the file's names, computer player and strength become the settings, kept as a
// confirmed options dialog keeps them; the balls per pit stay as they are, for the next game.
bool TMainForm::OpenGame(const QString& file)
{
    return OpenGameFile(QFile::encodeName(file));
}

bool TMainForm::OpenGameFile(const QByteArray& fileName)
{
    if (Busy)
        return false;
    const QString file = QFile::decodeName(fileName);
    QString reason;
    const std::optional<TSavedGame> game = ReadGameFile(fileName, Board, reason);
    if (!game) {
        ShowFileError(QStringLiteral("Megnyitás"), QStringLiteral("Ebből a fájlból nem nyitható meg játszma:"), file, reason);
        return false;
    }
    game->PutOn(Board);
    TMirvelTable::SaveSettings();
    ShowPlayerNames();
    GameFile = file;
    ShowNewPosition();
    return true;
}

void TMainForm::ShowFileError(const QString& caption, const QString& what, const QString& file, const QString& reason)
{
    const QString text = QStringLiteral("%1\n%2\n\n%3").arg(what, QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath()), reason);
    QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
