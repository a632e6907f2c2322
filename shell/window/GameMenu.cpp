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

// The entries' texts, each whole in the interface's language: bare while there is nothing to
// take back or bring again, else with what undo or redo acts on, by TStepKind.
struct TEntryTexts {
    const char* Bare;
    const char* ByStep[3];  // Move, NewGame, Open
};

const TEntryTexts UndoTexts = {
    QT_TRANSLATE_NOOP("GameMenu", "&Visszavonás"),
    {QT_TRANSLATE_NOOP("GameMenu", "&Visszavonás: lépés"), QT_TRANSLATE_NOOP("GameMenu", "&Visszavonás: új játék"),
     QT_TRANSLATE_NOOP("GameMenu", "&Visszavonás: megnyitás")},
};
const TEntryTexts RedoTexts = {
    QT_TRANSLATE_NOOP("GameMenu", "Új&ra"),
    {QT_TRANSLATE_NOOP("GameMenu", "Új&ra: lépés"), QT_TRANSLATE_NOOP("GameMenu", "Új&ra: új játék"),
     QT_TRANSLATE_NOOP("GameMenu", "Új&ra: megnyitás")},
};

int StepIndex(TStepKind kind)
{
    switch (kind) {
    case TStepKind::Move:
        return 0;
    case TStepKind::NewGame:
        return 1;
    case TStepKind::Open:
        return 2;
    }
    return 0;
}

// The entry's text, with the step it acts on when there is one.
QString EntryText(const TEntryTexts& texts, std::optional<TStepKind> step)
{
    return QCoreApplication::translate("GameMenu", step ? texts.ByStep[StepIndex(*step)] : texts.Bare);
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
    menu.Menu->addSeparator();
    menu.HintMenuItem = menu.Menu->addAction(QString());
    menu.HintMenuItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    menu.DemoMenuItem = menu.Menu->addAction(QString());
    menu.DemoMenuItem->setCheckable(true);
    menu.NetworkMenuItem = menu.Menu->addAction(QString());
    menu.Menu->addSeparator();
    menu.StatisticsMenuItem = menu.Menu->addAction(QString());
    menu.Menu->addSeparator();
    menu.QuitMenuItem = menu.Menu->addAction(QString());
    menu.QuitMenuItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    menu.QuitMenuItem->setShortcutContext(Qt::ApplicationShortcut);
    NameGameMenu(menu);
    return menu;
}

void NameGameMenu(const TGameMenu& menu)
{
    menu.Menu->setTitle(QCoreApplication::translate("GameMenu", "Já&tszma"));
    ShowSteps(menu, std::nullopt, std::nullopt);
    menu.SaveMenuItem->setText(QCoreApplication::translate("GameMenu", "&Mentés…"));
    menu.OpenMenuItem->setText(QCoreApplication::translate("GameMenu", "Meg&nyitás…"));
    menu.HintMenuItem->setText(QCoreApplication::translate("GameMenu", "&Tipp"));
    menu.DemoMenuItem->setText(QCoreApplication::translate("GameMenu", "&Bemutató"));
    menu.NetworkMenuItem->setText(QCoreApplication::translate("GameMenu", "&Hálózati játék…"));
    menu.StatisticsMenuItem->setText(QCoreApplication::translate("GameMenu", "&Statisztika…"));
    menu.QuitMenuItem->setText(QCoreApplication::translate("GameMenu", "&Kilépés"));
}

void ShowSteps(const TGameMenu& menu, std::optional<TStepKind> undo, std::optional<TStepKind> redo)
{
    menu.UndoMenuItem->setText(EntryText(UndoTexts, undo));
    menu.RedoMenuItem->setText(EntryText(RedoTexts, redo) + EveryShortcut(menu.RedoMenuItem));
}

QString AskFileToSave(QWidget* parent, const QString& suggested)
{
    return AskFile(parent, QCoreApplication::translate("GameMenu", "Mentés"), suggested, QFileDialog::AcceptSave);
}

QString AskFileToOpen(QWidget* parent, const QString& near)
{
    return AskFile(parent, QCoreApplication::translate("GameMenu", "Megnyitás"), near, QFileDialog::AcceptOpen);
}
