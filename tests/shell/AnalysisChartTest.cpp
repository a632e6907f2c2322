// The picture of the game on its own, run at QT_SCALE_FACTOR 1, 1.5 and 2: each point where its
// lead puts it, the board's point in its colour there, the lines on whole device pixels, a click
// choosing the nearest point, and the texts of the axes and for a screen reader in both
// languages.
#include "AnalysisChart.h"
#include "GradeMark.h"
#include "Language.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

namespace {

// A game of eleven points: a slow rise, a blunder, a point not rated yet.
std::vector<TChartPoint> Game()
{
    std::vector<TChartPoint> points;
    const double leads[] = {0.5, 1, 1.5, 2, 2.5, 3, -4.5, -4, 0, -3.5, -3};
    for (int i = 0; i < 11; ++i) {
        TChartPoint point;
        point.Lead = leads[i];
        if (i > 0)
            point.Grade = i == 6 ? TMoveGrade::Blunder : TMoveGrade::Best;
        points.push_back(point);
    }
    points[8].Lead.reset();
    return points;
}

QImage Shot(QWidget& widget)
{
    QImage image = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    return image;
}

// The pixels of exactly that colour within the square of the given half side (in device
// pixels) round the place (in window pixels).
int CountNear(const QImage& image, QPointF place, int half, const QColor& colour)
{
    const double ratio = image.devicePixelRatio();
    const QPoint centre(static_cast<int>(place.x() * ratio), static_cast<int>(place.y() * ratio));
    int count = 0;
    for (int y = centre.y() - half; y <= centre.y() + half; ++y)
        for (int x = centre.x() - half; x <= centre.x() + half; ++x)
            if (image.rect().contains(x, y) && image.pixelColor(x, y) == colour)
                ++count;
    return count;
}

} // namespace

class AnalysisChartTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        Chart = std::make_unique<TAnalysisChart>();
        Chart->resize(340, TAnalysisChart::Height);
        Chart->show();
        QVERIFY(QTest::qWaitForWindowExposed(Chart.get()));
    }

    // The leads lie on one scale: the same lead at the same height, a larger one higher, by
    // the same measure; the moves at equal steps. The board's point is its colour, whole.
    void ThePointsLieWhereTheirLeadsPutThem()
    {
        Chart->Show(Game(), 6, QStringLiteral("Anna"));
        const std::vector<TChartPoint>& points = Chart->Points();
        const double unit = Chart->PointPlace(1).y() - Chart->PointPlace(3).y();  // a ball
        QVERIFY(unit > 5);
        const double step = Chart->PointPlace(1).x() - Chart->PointPlace(0).x();
        QVERIFY(step > 10);
        for (int i = 0; i < static_cast<int>(points.size()); ++i) {
            const double lead = points[i].Lead.value_or(0);
            QVERIFY(std::abs(Chart->PointPlace(i).y() - (Chart->PointPlace(1).y() - (lead - 1) * unit)) < 1e-6);
            QVERIFY(std::abs(Chart->PointPlace(i).x() - (Chart->PointPlace(0).x() + i * step)) < 1e-6);
        }
        // The whole drawing within the chart: the lead axis reaches the largest lead.
        for (int i = 0; i < static_cast<int>(points.size()); ++i)
            QVERIFY(Chart->rect().contains(Chart->PointPlace(i).toPoint()));

        const QImage shot = Shot(*Chart);
        const double ratio = shot.devicePixelRatio();
        QCOMPARE(ratio, Chart->devicePixelRatioF());
        const int mark = static_cast<int>(std::floor(3 * ratio));
        QVERIFY(CountNear(shot, Chart->PointPlace(6), mark, MarkColour) >= mark * mark);
        for (int i : {0, 3, 5, 9})
            QCOMPARE(CountNear(shot, Chart->PointPlace(i), mark, MarkColour), 0);
        // Elsewhere the blunder's point is its grade's colour.
        Chart->Show(Game(), 2, QStringLiteral("Anna"));
        QVERIFY(CountNear(Shot(*Chart), Chart->PointPlace(6), static_cast<int>(2 * ratio), GradeColour(TMoveGrade::Blunder)) > 0);
    }

    // The line of the board's position covers whole device pixels: every device pixel of its
    // columns, along its length, is its colour, and the columns beside it are not.
    void TheLinesLieOnWholeDevicePixels()
    {
        Chart->Show(Game(), 4, QStringLiteral("Anna"));
        const QImage shot = Shot(*Chart);
        const double ratio = shot.devicePixelRatio();
        const int middle = static_cast<int>(Chart->PointPlace(4).x() * ratio);
        const int top = static_cast<int>(Chart->PointPlace(5).y() * ratio) - 10;  // above the curve, within the frame
        std::vector<int> columns;
        for (int x = middle - 4; x <= middle + 4; ++x)
            if (shot.pixelColor(x, top) == MarkLineColour)
                columns.push_back(x);
        QCOMPARE(static_cast<int>(columns.size()), static_cast<int>(std::max(1.0, std::round(ratio))));
        for (int x : columns)
            for (int y = top - 5; y <= top + 5; ++y)
                QCOMPARE(shot.pixelColor(x, y), MarkLineColour);
        const QColor base = Chart->palette().base().color();
        for (int x : {columns.front() - 1, columns.back() + 1})
            QCOMPARE(shot.pixelColor(x, top), base);
    }

    // A click chooses the point nearest to it along the moves, rated or not; beside the
    // drawing it chooses none.
    void AClickChoosesTheNearestPoint()
    {
        Chart->Show(Game(), 10, QStringLiteral("Anna"));
        QSignalSpy chosen(Chart.get(), &TAnalysisChart::PointChosen);
        const double step = Chart->PointPlace(1).x() - Chart->PointPlace(0).x();
        for (int i : {0, 3, 8, 10}) {
            const QPointF place = Chart->PointPlace(i) + QPointF(i < 10 ? step / 3 : -step / 3, 20);
            QTest::mouseClick(Chart.get(), Qt::LeftButton, {}, place.toPoint());
            QCOMPARE(chosen.count(), 1);
            QCOMPARE(chosen.takeFirst().at(0).toInt(), i);
        }
        QTest::mouseClick(Chart.get(), Qt::LeftButton, {}, QPoint(2, Chart->height() / 2));
        QTest::mouseClick(Chart.get(), Qt::RightButton, {}, Chart->PointPlace(4).toPoint());
        QCOMPARE(chosen.count(), 0);
    }

    // What a screen reader hears: the lead at the board's position, the player's name as it
    // stands; in English too.
    void AScreenReaderHearsTheLeadAtTheBoardsPosition()
    {
        const QString name = QStringLiteral("<b>Anna</b>");
        Chart->Show(Game(), 6, name);
        QCOMPARE(Chart->accessibleName(), QStringLiteral("Az elemzés képe"));
        QCOMPARE(Chart->accessibleDescription(), QStringLiteral("A 6. lépés után <b>Anna</b> várható előnye: −5 golyó"));
        Chart->Show(Game(), 5, name);
        QCOMPARE(Chart->accessibleDescription(), QStringLiteral("Az 5. lépés után <b>Anna</b> várható előnye: +3 golyó"));
        Chart->Show(Game(), 0, name);
        QCOMPARE(Chart->accessibleDescription(), QStringLiteral("A kezdőállásban <b>Anna</b> várható előnye: +1 golyó"));
        Chart->Show(Game(), 8, name);
        QCOMPARE(Chart->accessibleDescription(), QStringLiteral("A 8. lépés utáni állás még nincs elemezve"));

        InterfaceTexts().Use(TLanguage::English);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(Chart->accessibleName(), QStringLiteral("Picture of the analysis"));
        QCOMPARE(Chart->accessibleDescription(), QStringLiteral("The position after move 8 is not analysed yet"));
        Chart->Show(Game(), 3, name);
        QCOMPARE(Chart->accessibleDescription(), QStringLiteral("After move 3, <b>Anna</b>'s expected lead: +2 balls"));
        Chart->Show(Game(), 1, name);
        QCOMPARE(Chart->accessibleDescription(), QStringLiteral("After move 1, <b>Anna</b>'s expected lead: +1 ball"));
        InterfaceTexts().Use(TLanguage::Hungarian);
    }

private:
    std::unique_ptr<TAnalysisChart> Chart;
};

QTEST_MAIN(AnalysisChartTest)
#include "AnalysisChartTest.moc"
