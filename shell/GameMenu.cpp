#include "GameMenu.h"

#include "FileColumns.h"

#include <QAction>
#include <QCoreApplication>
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
    //: The name a game is first offered to be saved under, without its extension.
    const QString name = QCoreApplication::translate("GameMenu", "játszma");
    return QDir(folder).filePath(name + QLatin1Char('.') + QString::fromUtf8(GameFileSuffix));
}

// Qt's own dialog, not the desktop's: the same on every desktop, in the interface's language
// with the rest of Qt's texts, and offscreen too.
QString AskFile(QWidget* parent, const QString& caption, const QString& file, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent, caption);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    ShowFileColumnsInTheDefaultLocale(dialog);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters({QCoreApplication::translate("GameMenu", "Mirvel-játszmák (*.%1)").arg(QString::fromUtf8(GameFileSuffix)),
                           QCoreApplication::translate("GameMenu", "Minden fájl (*)")});
    dialog.setDefaultSuffix(QString::fromUtf8(GameFileSuffix));
    const QFileInfo start(file.isEmpty() ? DefaultFile() : file);
    dialog.setDirectory(start.absolutePath());
    if (mode == QFileDialog::AcceptSave)
        dialog.selectFile(start.fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

// A menu shows an entry's first shortcut only, unless its text names the keys after a tab:
// it then shows those. The keys as Qt writes them in the interface's language, the way the menu
// writes one.
void ShowEveryShortcut(QAction* entry)
{
    QStringList keys;
    for (const QKeySequence& shortcut : entry->shortcuts())
        keys << shortcut.toString(QKeySequence::NativeText);
    entry->setText(entry->text() + QLatin1Char('\t') + keys.join(QStringLiteral(", ")));
}

} // namespace

TGameMenu AddGameMenu(QMenuBar* bar)
{
    TGameMenu menu;
    menu.Menu = bar->addMenu(QString());
    menu.Menu->setObjectName(QStringLiteral("GameMenu"));
    menu.UndoMenuItem = menu.Menu->addAction(QString());
    menu.UndoMenuItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    menu.RedoMenuItem = menu.Menu->addAction(QString());
    menu.RedoMenuItem->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    menu.Menu->addSeparator();
    menu.SaveMenuItem = menu.Menu->addAction(QString());
    menu.SaveMenuItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    menu.OpenMenuItem = menu.Menu->addAction(QString());
    menu.OpenMenuItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    NameGameMenu(menu);
    return menu;
}

void NameGameMenu(const TGameMenu& menu)
{
    menu.Menu->setTitle(QCoreApplication::translate("GameMenu", "Já&tszma"));
    menu.UndoMenuItem->setText(QCoreApplication::translate("GameMenu", "&Visszavonás"));
    menu.RedoMenuItem->setText(QCoreApplication::translate("GameMenu", "Új&ra"));
    ShowEveryShortcut(menu.RedoMenuItem);
    menu.SaveMenuItem->setText(QCoreApplication::translate("GameMenu", "&Mentés…"));
    menu.OpenMenuItem->setText(QCoreApplication::translate("GameMenu", "Meg&nyitás…"));
}

QString AskFileToSave(QWidget* parent, const QString& suggested)
{
    return AskFile(parent, QCoreApplication::translate("GameMenu", "Mentés"), suggested, QFileDialog::AcceptSave);
}

QString AskFileToOpen(QWidget* parent, const QString& near)
{
    return AskFile(parent, QCoreApplication::translate("GameMenu", "Megnyitás"), near, QFileDialog::AcceptOpen);
}
