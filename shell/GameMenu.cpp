#include "GameMenu.h"

#include "FileColumns.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QStandardPaths>
#include <QStringList>

namespace {

// Without a file yet: a game of the name "játszma.mirvel" in the user's documents, or his home
// where there is no such folder.
QString DefaultFile()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    return QDir(folder).filePath(QStringLiteral("játszma.") + QString::fromUtf8(GameFileSuffix));
}

// Qt's own dialog, not the desktop's: the same on every desktop, in Hungarian with the rest of
// Qt's texts, and offscreen too.
QString AskFile(QWidget* parent, const QString& caption, const QString& file, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent, caption);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    ShowFileColumnsInTheDefaultLocale(dialog);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters({QStringLiteral("Mirvel-játszmák (*.%1)").arg(QString::fromUtf8(GameFileSuffix)),
                           QStringLiteral("Minden fájl (*)")});
    dialog.setDefaultSuffix(QString::fromUtf8(GameFileSuffix));
    const QFileInfo start(file.isEmpty() ? DefaultFile() : file);
    dialog.setDirectory(start.absolutePath());
    if (mode == QFileDialog::AcceptSave)
        dialog.selectFile(start.fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

// A menu shows an entry's first shortcut only, unless its text names the keys after a tab: it
// then shows those. The keys as Qt writes them in the interface's language, the way the menu
// writes one.
QString EveryShortcut(const QAction* entry)
{
    QStringList keys;
    for (const QKeySequence& shortcut : entry->shortcuts())
        keys << shortcut.toString(QKeySequence::NativeText);
    return QLatin1Char('\t') + keys.join(QStringLiteral(", "));
}

void ShowEveryShortcut(QAction* entry)
{
    entry->setText(entry->text() + EveryShortcut(entry));
}

// What a step is called in the entries.
QString StepName(TStepKind kind)
{
    switch (kind) {
    case TStepKind::Move:
        return QStringLiteral("lépés");
    case TStepKind::NewGame:
        return QStringLiteral("új játék");
    case TStepKind::Open:
        return QStringLiteral("megnyitás");
    }
    return {};
}

// The entry's text, with the step it acts on when there is one.
QString EntryText(const QString& entry, std::optional<TStepKind> step)
{
    return step ? entry + QStringLiteral(": ") + StepName(*step) : entry;
}

const QString UndoEntry = QStringLiteral("&Visszavonás");
const QString RedoEntry = QStringLiteral("Új&ra");

} // namespace

TGameMenu AddGameMenu(QMenuBar* bar)
{
    TGameMenu menu;
    menu.Menu = bar->addMenu(QStringLiteral("Já&tszma"));
    menu.Menu->setObjectName(QStringLiteral("GameMenu"));
    menu.UndoMenuItem = menu.Menu->addAction(UndoEntry);
    menu.UndoMenuItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    menu.RedoMenuItem = menu.Menu->addAction(RedoEntry);
    menu.RedoMenuItem->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    ShowEveryShortcut(menu.RedoMenuItem);
    menu.Menu->addSeparator();
    menu.SaveMenuItem = menu.Menu->addAction(QStringLiteral("&Mentés…"));
    menu.SaveMenuItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    menu.OpenMenuItem = menu.Menu->addAction(QStringLiteral("Meg&nyitás…"));
    menu.OpenMenuItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    return menu;
}

void ShowSteps(const TGameMenu& menu, std::optional<TStepKind> undo, std::optional<TStepKind> redo)
{
    menu.UndoMenuItem->setText(EntryText(UndoEntry, undo));
    menu.RedoMenuItem->setText(EntryText(RedoEntry, redo) + EveryShortcut(menu.RedoMenuItem));
}

QString AskFileToSave(QWidget* parent, const QString& suggested)
{
    return AskFile(parent, QStringLiteral("Mentés"), suggested, QFileDialog::AcceptSave);
}

QString AskFileToOpen(QWidget* parent, const QString& near)
{
    return AskFile(parent, QStringLiteral("Megnyitás"), near, QFileDialog::AcceptOpen);
}
