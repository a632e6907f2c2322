#include "FileColumns.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QScreen>
#include <QTimer>
#include <QTreeView>

#include <algorithm>

namespace {

// The columns of Qt's file model.
constexpr int SizeColumn = 1;
constexpr int TypeColumn = 2;
constexpr int DateColumn = 3;

// Qt 6.4's Hungarian translation lacks the type of a folder, which it writes "Folder".
const char* const FolderType = QT_TRANSLATE_NOOP("FileColumns", "Mappa");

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
            return file.isDir() ? QCoreApplication::translate("FileColumns", FolderType) : QIdentityProxyModel::data(index, role);
        default:
            return file.isDir() ? QIdentityProxyModel::data(index, role) : QLocale().formattedDataSize(file.size());
        }
    }
};

// The view's window grows by what its columns lack of room; kept on its screen.
void WidenToShowEveryColumn(QTreeView* view)
{
    const int lacking = view->header()->length() - view->viewport()->width();
    QWidget* window = view->window();
    if (lacking <= 0 || !window->screen())
        return;
    const QRect room = window->screen()->availableGeometry();
    const int frame = window->frameGeometry().width() - window->width();
    const int width = std::min(window->width() + lacking, room.width() - frame);
    if (width <= window->width())
        return;
    window->resize(width, window->height());
    const int over = window->frameGeometry().right() - room.right();
    if (over > 0)
        window->move(std::max(room.left(), window->x() - over), window->y());
}

// The size, type and date columns at least as wide as what the rows shown hold now (wider
// ones, widened by the player, stay so), and the view's window as much wider as they need.
void FitTheColumns(QTreeView* view)
{
    if (view->model()->rowCount(view->rootIndex()) == 0)
        return;
    for (int column : {SizeColumn, TypeColumn, DateColumn}) {
        const int width = view->header()->sectionSize(column);
        view->resizeColumnToContents(column);
        if (view->header()->sectionSize(column) < width)
            view->header()->resizeSection(column, width);
    }
    WidenToShowEveryColumn(view);
}

} // namespace

void ShowFileColumnsInTheDefaultLocale(QFileDialog& dialog)
{
    dialog.setProxyModel(new TDefaultLocaleColumns(&dialog));
    auto* files = dialog.findChild<QFileSystemModel*>();
    auto* view = dialog.findChild<QTreeView*>();
    if (!files || !view)
        return;
    // The model reads a folder's files and their sizes and dates bit by bit, on a thread of its
    // own: whenever the rows have changed, once the changes are over, the columns widen to what
    // they show (however narrow the dialog kept them from its last use), and the dialog grows as
    // much wider as they need, as far as the screen lets it.
    auto* fit = new QTimer(view);
    fit->setSingleShot(true);
    fit->setInterval(0);
    QObject::connect(fit, &QTimer::timeout, view, [view] { FitTheColumns(view); });
    const QAbstractItemModel* shown = view->model();
    QObject::connect(shown, &QAbstractItemModel::rowsInserted, fit, qOverload<>(&QTimer::start));
    QObject::connect(shown, &QAbstractItemModel::dataChanged, fit, qOverload<>(&QTimer::start));
    QObject::connect(shown, &QAbstractItemModel::layoutChanged, fit, qOverload<>(&QTimer::start));
    QObject::connect(files, &QFileSystemModel::directoryLoaded, fit, qOverload<>(&QTimer::start));
}
