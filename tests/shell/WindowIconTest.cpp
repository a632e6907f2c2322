// The window's icon: the sizes a desktop shows it at, each picture read only when asked for,
// from icon files laid out as in an icon theme.
#include "WindowIcon.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A source of the given sizes whose pictures are squares of their size, each read counted.
struct TCountedSource {
    std::vector<int> Reads;

    TIconSource Of(std::vector<int> sizes)
    {
        return {std::move(sizes), [this](int size) {
                    Reads.push_back(size);
                    QPixmap picture(size, size);
                    picture.fill(Qt::red);
                    return picture;
                }};
    }
};

// Writes a PNG of that size at folder/hicolor/<name>/apps/<appId>.png.
void WriteIcon(const QString& folder, const QString& name, int size)
{
    const QString apps = QDir(folder).filePath(QStringLiteral("hicolor/%1/apps").arg(name));
    QVERIFY(QDir().mkpath(apps));
    QImage picture(size, size, QImage::Format_ARGB32);
    picture.fill(Qt::blue);
    QVERIFY(picture.save(QDir(apps).filePath(QStringLiteral("hu.quildar.Mirvel.png"))));
}

} // namespace

class WindowIconTest : public QObject {
    Q_OBJECT

private slots:
    // Only the sizes up to 128 are offered, and none is read until asked for; a size asked for
    // is read once, and one between the sizes is scaled down from the next larger.
    void theIconOffersTheShownSizesAndReadsThemWhenAsked()
    {
        TCountedSource source;
        const QIcon icon = WindowIconOf(source.Of({512, 16, 48, 128, 256, 32}));
        QCOMPARE(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {48, 48}, {128, 128}}));
        QVERIFY(source.Reads.empty());

        QCOMPARE(icon.pixmap(QSize(32, 32), 1.0).size(), QSize(32, 32));
        QCOMPARE(icon.pixmap(QSize(32, 32), 1.0).size(), QSize(32, 32));
        QCOMPARE(icon.pixmap(QSize(40, 40), 1.0).size(), QSize(40, 40));
        QCOMPARE(source.Reads, (std::vector<int>{32, 48}));
        // Larger than any it offers: its largest, never one of the sizes it leaves out.
        QCOMPARE(icon.pixmap(QSize(300, 300), 1.0).size(), QSize(128, 128));
        QCOMPARE(source.Reads, (std::vector<int>{32, 48, 128}));
    }

    void anIconWithoutShownSizesIsNull()
    {
        TCountedSource source;
        QVERIFY(WindowIconOf(source.Of({})).isNull());
        QVERIFY(WindowIconOf(source.Of({256, 512})).isNull());
    }

    // The files of the first folder that has any; a folder whose name is no size is passed over.
    void theFilesAreFoundByTheirFoldersSizes()
    {
        QTemporaryDir empty, tree;
        WriteIcon(tree.path(), QStringLiteral("16x16"), 16);
        WriteIcon(tree.path(), QStringLiteral("64x64"), 64);
        WriteIcon(tree.path(), QStringLiteral("512x512"), 512);
        WriteIcon(tree.path(), QStringLiteral("scalable"), 8);
        WriteIcon(tree.path(), QStringLiteral("48x32"), 8);
        const TIconSource source = IconFiles(QStringLiteral("hu.quildar.Mirvel"), {empty.path(), tree.path()});
        QCOMPARE(source.Sizes, (std::vector<int>{16, 64, 512}));
        QCOMPARE(source.Read(64).size(), QSize(64, 64));
        QVERIFY(IconFiles(QStringLiteral("other.App"), {tree.path()}).Sizes.empty());
    }
};

QTEST_MAIN(WindowIconTest)
#include "WindowIconTest.moc"
