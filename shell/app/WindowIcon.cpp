/*
 * Finds the program's icon pictures and gives Qt an icon that reads each one only on demand. A
 * source, a list of sizes with a reading function, comes from the icon files or, failing those,
 * from the desktop theme. Its sizes are filtered and sorted, then moved with the function into an
 * icon engine, which keeps the pictures it has read. The engine relies on its sizes being
 * ascending and not empty, which WindowIconOf ensures before making one.
 */
#include "WindowIcon.h"

#include "DataFiles.h"
#include "FirstPaint.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QIconEngine>
#include <QPainter>

#include <algorithm>
#include <map>

namespace {

class TWindowIconEngine : public QIconEngine {
public:
    // sizes: ascending, none larger than LargestWindowIcon.
    TWindowIconEngine(std::vector<int> sizes, std::function<QPixmap(int)> read)
        : Sizes(std::move(sizes)), Read(std::move(read))
    {
    }

    // Answered from the list of sizes alone, so asking reads no picture.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (int size : Sizes)
            sizes.append(QSize(size, size));
        return sizes;
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const int side = std::min({size.width(), size.height(), Sizes.back()});
        return QSize(side, side);
    }
    // The picture of the smallest size that covers the request, or of the largest, scaled down
    // to the request when it is not that size.
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        // With sizes 16, 32 and 48, a request for 24 takes 32 and scales it down; one for 64 finds
        // none that covers it and gets 48 as it is, never enlarged.
        const int wanted = std::max(size.width(), size.height());
        const auto covering = std::lower_bound(Sizes.begin(), Sizes.end(), wanted);
        const int source = covering == Sizes.end() ? Sizes.back() : *covering;
        // A read that gave a null picture is kept too, so it is not tried again.
        auto [kept, isNew] = Pictures.try_emplace(source);
        if (isNew)
            kept->second = Read(source);
        if (kept->second.isNull() || kept->second.size() == size || source < wanted)
            return kept->second;
        return kept->second.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    // The size asked for is in device pixels already.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal) override
    {
        return pixmap(size, mode, state);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        // The rectangle is in logical units: 16x16 at a ratio of 2 asks for 32x32 device pixels.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawPixmap(rect, pixmap((QSizeF(rect.size()) * ratio).toSize(), mode, state));
    }
    bool isNull() override { return Sizes.empty(); }
    QString key() const override { return QStringLiteral("TWindowIconEngine"); }
    QIconEngine* clone() const override { return new TWindowIconEngine(*this); }

private:
    const std::vector<int> Sizes;
    const std::function<QPixmap(int)> Read;
    std::map<int, QPixmap> Pictures;  // by size, once read
};

} // namespace

TIconSource IconFiles(const QString& appId, const QStringList& folders)
{
    for (const QString& folder : folders) {
        const QDir theme(QDir(folder).filePath(QStringLiteral("hicolor")));
        std::map<int, QString> files;
        for (const QString& sizes : theme.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            // A folder "48x48" holds the icon of 48 pixels.
            const QStringList sides = sizes.split(QLatin1Char('x'));
            bool wide = false, high = false;
            const int size = sides.size() == 2 ? sides[0].toInt(&wide) : 0;
            // The second toInt sets high, so it has to stand before the test of high. Names such
            // as "scalable" or "48x32" are passed over.
            if (!wide || sides[1].toInt(&high) != size || !high || size <= 0)
                continue;
            const QString file = theme.filePath(sizes + QStringLiteral("/apps/") + appId + QStringLiteral(".png"));
            if (QFileInfo(file).isFile())
                files.emplace(size, file);
        }
        if (files.empty())
            continue;
        TIconSource source;
        for (const auto& [size, file] : files)
            source.Sizes.push_back(size);
        // The map is copied in because the function outlives this call; at() throws for a size
        // that is not in Sizes.
        source.Read = [files](int size) { return QPixmap(files.at(size)); };
        return source;
    }
    return {};
}

QIcon WindowIconOf(TIconSource source)
{
    std::vector<int> sizes;
    for (int size : source.Sizes)
        if (size > 0 && size <= LargestWindowIcon)
            sizes.push_back(size);
    std::sort(sizes.begin(), sizes.end());
    // unique drops only neighbouring duplicates, so the sort has to come first.
    sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
    if (sizes.empty())
        return QIcon();
    return QIcon(new TWindowIconEngine(std::move(sizes), std::move(source.Read)));
}

QIcon WindowIcon(const QString& appId)
{
    TIconSource source = IconFiles(appId, IconFolders(QCoreApplication::applicationDirPath()));
    if (source.Sizes.empty()) {
        const QIcon theme = QIcon::fromTheme(appId);
        for (const QSize& size : theme.availableSizes())
            if (size.width() == size.height())
                source.Sizes.push_back(size.width());
        // The ratio of 1.0 makes the size asked for count as device pixels, as the engine expects.
        source.Read = [theme](int size) { return theme.pixmap(QSize(size, size), 1.0); };
    }
    return WindowIconOf(std::move(source));
}

void SetWindowIconAfterFirstPaint(QWidget& window, const QString& appId)
{
    // The id is captured by value, since the caller's string may be gone by the first paint.
    AfterFirstPaint(window, [appId] { QApplication::setWindowIcon(WindowIcon(appId)); });
}
