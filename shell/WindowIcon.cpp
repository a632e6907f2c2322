/*
 * Finds the program's window icon, first in the desktop's theme, then among the files beside the
 * program. Either one is wrapped in an engine that narrows only the list of sizes; requests for
 * pictures go on to the wrapped icon unchanged in content.
 */
#include "WindowIcon.h"

#include "DataFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QIconEngine>
#include <QPainter>

namespace {

// Offers the sizes of another icon up to LargestWindowIcon, and hands over its pictures.
class TWindowIconEngine : public QIconEngine {
public:
    explicit TWindowIconEngine(const QIcon& icon) : Icon(icon) {}

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        QList<QSize> sizes;
        // Both sides must be within the limit: a picture too large in one direction alone is left
        // out as well.
        for (const QSize& size : Icon.availableSizes(mode, state))
            if (size.width() <= LargestWindowIcon && size.height() <= LargestWindowIcon)
                sizes.append(size);
        return sizes;
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon.actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        // The ratio 1.0 makes size count as plain pixels; left out, the application's own device
        // pixel ratio would be applied.
        return Icon.pixmap(size, 1.0, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        // QIcon multiplies the size by the ratio itself, so it is divided first: 64 at scale 2 is
        // asked for as 32 with ratio 2, giving 64 pixels again.
        return Icon.pixmap(size / scale, scale, mode, state);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        Icon.paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    bool isNull() override { return Icon.isNull(); }
    QString key() const override { return QStringLiteral("TWindowIconEngine"); }
    QIconEngine* clone() const override { return new TWindowIconEngine(Icon); }

private:
    const QIcon Icon;
};

// The icon files of the tree beside the program, hicolor/<size>/apps/<appId>.png, each added
// as a file: read when its size is asked for.
QIcon IconFiles(const QString& appId)
{
    QIcon icon;
    for (const QString& folder : IconFolders(QCoreApplication::applicationDirPath())) {
        const QDir sizes(QDir(folder).filePath(QStringLiteral("hicolor")));
        for (const QString& size : sizes.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            const QString file = sizes.filePath(size + QStringLiteral("/apps/") + appId + QStringLiteral(".png"));
            if (QFileInfo(file).isFile())
                icon.addFile(file);
        }
        // The first folder that gives a picture wins; sizes from different folders are not mixed.
        if (!icon.isNull())
            break;
    }
    return icon;
}

} // namespace

QIcon WithWindowIconSizes(const QIcon& icon)
{
    // A null icon stays a plain null one, without an engine. Otherwise the new QIcon takes
    // ownership of the engine.
    return icon.isNull() ? icon : QIcon(new TWindowIconEngine(icon));
}

QIcon WindowIcon(const QString& appId)
{
    const QIcon theme = QIcon::fromTheme(appId);
    return WithWindowIconSizes(theme.isNull() ? IconFiles(appId) : theme);
}
