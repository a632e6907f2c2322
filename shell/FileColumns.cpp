#include "FileColumns.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QTreeView>

namespace {

// The columns of Qt's file model.
constexpr int SizeColumn = 1;
constexpr int TypeColumn = 2;
constexpr int DateColumn = 3;

// Qt 6.4's Hungarian translation lacks the type of a folder, which it writes "Folder".
const char* const FolderType = "Mappa";

// The file model's own texts, but a file's size and date in the default locale. A folder has
// no size, as in the model itself.
class TDefaultLocaleColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files || index.column() < SizeColumn || index.column() > DateColumn)
            return QIdentityProxyModel::data(index, role);
        const QFileInfo file = files->fileInfo(mapToSource(index));
        switch (index.column()) {
        case DateColumn:
            return QLocale().toString(file.lastModified(), QLocale::ShortFormat);
        case TypeColumn:
            return file.isDir() ? QString::fromUtf8(FolderType) : QIdentityProxyModel::data(index, role);
        default:
            return file.isDir() ? QIdentityProxyModel::data(index, role) : QLocale().formattedDataSize(file.size());
        }
    }
};

} // namespace

void ShowFileColumnsInTheDefaultLocale(QFileDialog& dialog)
{
    dialog.setProxyModel(new TDefaultLocaleColumns(&dialog));
    auto* files = dialog.findChild<QFileSystemModel*>();
    auto* view = dialog.findChild<QTreeView*>();
    if (!files || !view)
        return;
    // A folder read, its rows are shown: the columns take the width of what they show, whatever
    // width the dialog kept from its last use.
    QObject::connect(files, &QFileSystemModel::directoryLoaded, view, [view] {
        for (int column : {SizeColumn, TypeColumn, DateColumn})
            view->resizeColumnToContents(column);
    }, Qt::QueuedConnection);
}
