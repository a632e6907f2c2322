/*
 * Builds ordered lists of absolute folders and looks a file name up in them, the first hit
 * winning. The lists are filled through AddFolder, so the order of adding is the order of search.
 * The functions given a folder work from it and the paths set by the build; the overloads without
 * arguments take it from QCoreApplication, whose object must exist by then. Nothing is kept
 * between calls, so a changed current folder counts at the next picture search.
 */
#include "DataFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

// The build says where, relative to the installed program's folder, its data, its modules and
// the icon themes are installed (with the usual layout: ../share/mirvel, ../lib/mirvel or
// ../lib/<architecture>/mirvel, and ../share/icons).
#ifndef MIRVEL_DATA_FROM_PROGRAM
#error "MIRVEL_DATA_FROM_PROGRAM: the installed data folder, relative to the program's folder"
#endif
#ifndef MIRVEL_MODULES_FROM_PROGRAM
#error "MIRVEL_MODULES_FROM_PROGRAM: the installed modules' folder, relative to the program's folder"
#endif
#ifndef MIRVEL_ICONS_FROM_PROGRAM
#error "MIRVEL_ICONS_FROM_PROGRAM: the installed icon themes' folder, relative to the program's folder"
#endif

namespace {

// Appends the folder, made absolute and clean, unless the list holds it already.
void AddFolder(QStringList& folders, const QString& folder)
{
    // Folding the ".." makes "/opt/m/bin/../share/mirvel" into "/opt/m/share/mirvel", so that one
    // folder spelt in two ways compares equal below. Links are not resolved: a folder and a link
    // to it stay two entries.
    const QString clean = QDir::cleanPath(QDir(folder).absolutePath());
    if (!folders.contains(clean))
        folders.append(clean);
}

// A folder in both lists keeps its earlier place: {A} and {B, A} give A, B.
QStringList Joined(const QStringList& first, const QStringList& then)
{
    QStringList folders;
    for (const QString& folder : first + then)
        AddFolder(folders, folder);
    return folders;
}

} // namespace

QStringList DataFolders(const QString& programFolder)
{
    QStringList folders;
    AddFolder(folders, programFolder);
    AddFolder(folders, QDir(programFolder).filePath(QStringLiteral(MIRVEL_DATA_FROM_PROGRAM)));
    return folders;
}

QStringList PictureFolders(const QString& currentFolder, const QString& programFolder)
{
    // Started from the program's own folder, the current folder is listed once.
    return Joined({currentFolder}, DataFolders(programFolder));
}

QStringList SoundFolders(const QString& programFolder)
{
    // DataFolders begins with the program's folder already, so that folder's second mention is
    // dropped.
    return Joined({programFolder}, DataFolders(programFolder));
}

QStringList PictureFolders()
{
    return PictureFolders(QDir::currentPath(), QCoreApplication::applicationDirPath());
}

QStringList SoundFolders()
{
    return SoundFolders(QCoreApplication::applicationDirPath());
}

QStringList ModuleFolders(const QString& programFolder)
{
    QStringList folders;
    AddFolder(folders, programFolder);
    AddFolder(folders, QDir(programFolder).filePath(QStringLiteral(MIRVEL_MODULES_FROM_PROGRAM)));
    return folders;
}

QStringList ModuleFolders()
{
    return ModuleFolders(QCoreApplication::applicationDirPath());
}

QStringList IconFolders(const QString& programFolder)
{
    QStringList folders;
    AddFolder(folders, QDir(programFolder).filePath(QStringLiteral("icons")));
    AddFolder(folders, QDir(programFolder).filePath(QStringLiteral(MIRVEL_ICONS_FROM_PROGRAM)));
    return folders;
}

std::optional<TDataFile> FindDataFile(const QString& name, const QStringList& folders)
{
    for (const QString& folder : folders) {
        // An absolute name comes back from filePath unchanged, whatever the folder; the folder
        // reported is then merely the first one tried.
        const QString path = QDir(folder).filePath(name);
        if (QFileInfo(path).isFile())
            return TDataFile{path, folder};
    }
    return std::nullopt;
}

QString FindSound(const QString& name)
{
    const std::optional<TDataFile> found = FindDataFile(name, SoundFolders());
    return found ? found->Path : QString();
}

QString NotFoundText(const QString& name, const QStringList& folders)
{
    QStringList paths;
    for (const QString& folder : folders)
        paths.append(QDir(folder).filePath(name));
    return QCoreApplication::translate("DataFiles", "nem található itt: %1").arg(paths.join(QStringLiteral(", ")));
}
