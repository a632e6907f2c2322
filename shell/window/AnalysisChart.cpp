#include "AnalysisChart.h"

#include "Filled.h"
#include "GradeMark.h"
#include "HintWords.h"
#include "NumberWords.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

const char* const Context = "AnalysisChart";

QString Text(const char* source)
{
    return QCoreApplication::translate(Context, source);
}

// Sizes in window pixels.
constexpr double Gap = 4;          // between a number and its axis, a title and the numbers
constexpr double RightRoom = 10;   // beside the last point
constexpr double CurveWidth = 1.5;
constexpr double DotRadius = 2;    // the point of a move within a ball of the best
constexpr double GradeRadius = 3.5;  // the point of an inaccuracy, a mistake, a blunder
constexpr double MarkRadius = 4;   // the board's position
constexpr double MarkRingWidth = 1.5;
// Of the curve's colour, the area between it and the line of 0.
constexpr int FillAlpha = 45;
// The lead's axis has at most this many steps above 0; the moves' axis a number each so many
// widths of a number.
constexpr int MostLeadSteps = 3;
constexpr double MoveNumberRoom = 2.5;
// The least lead the axis goes to, in balls, so that a quiet game does not look wild.
constexpr int LeastRange = 2;

// The smallest of 1, 2, 5, 10, 20, 50 ... that divides the span into at most that many steps.
int NiceStep(double span, int most)
{
    for (int step = 1;; step *= 10)
        for (const int factor : {1, 2, 5})
            if (span <= static_cast<double>(step) * factor * std::max(1, most))
                return step * factor;
}

// A band one window pixel thick, across (at the height y) or up (at x), laid on whole device
// pixels: as many as the device pixel ratio gives, at least one.
double Thickness(double ratio)
{
    return std::max(1.0, std::round(ratio)) / ratio;
}
double OnDevicePixels(double at, double ratio)
{
    return std::round((at - Thickness(ratio) / 2) * ratio) / ratio;
}
QRectF Across(double y, double left, double right, double ratio)
{
    return QRectF(QPointF(OnDevicePixels(left, ratio), OnDevicePixels(y, ratio)),
                  QSizeF(OnDevicePixels(right, ratio) - OnDevicePixels(left, ratio), Thickness(ratio)));
}
QRectF Up(double x, double top, double bottom, double ratio)
{
    return QRectF(QPointF(OnDevicePixels(x, ratio), OnDevicePixels(top, ratio)),
                  QSizeF(Thickness(ratio), OnDevicePixels(bottom, ratio) - OnDevicePixels(top, ratio)));
}

// A number of the lead's axis, its sign written as the gains are.
QString LeadNumber(int balls)
{
    if (balls > 0)
        return QStringLiteral("+%1").arg(balls);
    if (balls < 0)
        return QStringLiteral("−%1").arg(-balls);
    return QStringLiteral("0");
}

// The numbers under the points: a little smaller than the window's text.
QFont NumberFont(const QFont& font)
{
    QFont small = font;
    if (font.pointSizeF() > 0)
        small.setPointSizeF(font.pointSizeF() * 0.85);
    else
        small.setPixelSize(std::max(8, font.pixelSize() * 85 / 100));
    return small;
}

} // namespace

TAnalysisChart::TAnalysisChart(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AnalysisChart"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(false);
    setCursor(Qt::PointingHandCursor);
    Describe();
}

void TAnalysisChart::Show(std::vector<TChartPoint> points, int marked, const QString& firstPlayer)
{
    if (marked >= static_cast<int>(points.size()))
        marked = -1;
    if (points == Shown && marked == MarkedPoint && firstPlayer == FirstPlayer)
        return;
    Shown = std::move(points);
    MarkedPoint = marked;
    FirstPlayer = firstPlayer;
    Describe();
    update();
}

QSize TAnalysisChart::sizeHint() const
{
    return {200, Height};
}

QSize TAnalysisChart::minimumSizeHint() const
{
    return {120, Height * 2 / 3};
}

TAnalysisChart::TFrame TAnalysisChart::Frame() const
{
    TFrame frame;
    double largest = LeastRange;
    for (const TChartPoint& point : Shown)
        if (point.Lead)
            largest = std::max(largest, std::abs(*point.Lead));
    frame.LeadStep = NiceStep(largest, MostLeadSteps);
    frame.Range = frame.LeadStep * static_cast<int>(std::ceil(largest / frame.LeadStep));

    const QFontMetricsF title(font());
    const QFontMetricsF numbers(NumberFont(font()));
    const double numberWidth = numbers.horizontalAdvance(LeadNumber(-frame.Range));
    const double left = Gap + numberWidth + Gap;
    const double top = title.height() + numbers.height() / 2;
    const double bottom = std::max(numbers.height(), title.height()) + 2;
    frame.Plot = QRectF(QPointF(left, top), QPointF(width() - RightRoom, height() - bottom));

    const int moves = std::max(1, static_cast<int>(Shown.size()) - 1);
    const double numberRoom = numbers.horizontalAdvance(QString::number(moves)) * MoveNumberRoom;
    frame.MoveStep = NiceStep(moves, static_cast<int>(frame.Plot.width() / std::max(1.0, numberRoom)));
    return frame;
}

QPointF TAnalysisChart::PointPlace(int index) const
{
    const TFrame frame = Frame();
    const int moves = std::max(1, static_cast<int>(Shown.size()) - 1);
    const double x = frame.Plot.left() + frame.Plot.width() * index / moves;
    double lead = 0;
    if (index >= 0 && index < static_cast<int>(Shown.size()) && Shown[index].Lead)
        lead = std::clamp(*Shown[index].Lead, -1.0 * frame.Range, 1.0 * frame.Range);
    const double y = frame.Plot.center().y() - lead / frame.Range * frame.Plot.height() / 2;
    return {x, y};
}

int TAnalysisChart::PointAt(QPointF place) const
{
    if (Shown.empty() || !rect().contains(place.toPoint()))
        return -1;
    const TFrame frame = Frame();
    const int moves = std::max(1, static_cast<int>(Shown.size()) - 1);
    const double step = frame.Plot.width() / moves;
    if (place.x() < frame.Plot.left() - step / 2 || place.x() > frame.Plot.right() + step / 2)
        return -1;
    const int index = static_cast<int>(std::lround((place.x() - frame.Plot.left()) / step));
    return std::clamp(index, 0, static_cast<int>(Shown.size()) - 1);
}

void TAnalysisChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const double ratio = devicePixelRatioF();
    const TFrame frame = Frame();
    const QRectF& plot = frame.Plot;
    const QPalette& colours = palette();
    painter.fillRect(rect(), colours.base());
    if (plot.width() < 1 || plot.height() < 1)
        return;

    // The lead's lines and numbers, the line of 0 darker; the title along the axis.
    const QFont numberFont = NumberFont(font());
    painter.setFont(numberFont);
    const QFontMetricsF numbers(numberFont);
    QColor grid = colours.text().color();
    grid.setAlpha(40);
    QColor zero = colours.text().color();
    zero.setAlpha(140);
    for (int lead = -frame.Range; lead <= frame.Range; lead += frame.LeadStep) {
        const double y = plot.center().y() - lead * plot.height() / 2 / frame.Range;
        painter.fillRect(Across(y, plot.left(), plot.right(), ratio), lead == 0 ? zero : grid);
        painter.setPen(colours.text().color());
        painter.drawText(QRectF(0, y - numbers.height() / 2, plot.left() - Gap, numbers.height()),
                         Qt::AlignRight | Qt::AlignVCenter, LeadNumber(lead));
    }
    // The moves' numbers under the frame, the axis' title at its right end, where it takes the
    // room of the numbers it would cover.
    const QFontMetricsF title(font());
    const QString movesTitle = Text(QT_TRANSLATE_NOOP("AnalysisChart", "lépés"));
    const QRectF movesTitlePlace(width() - title.horizontalAdvance(movesTitle) - 2, plot.bottom() + 1,
                                 title.horizontalAdvance(movesTitle) + 2, title.height());
    const int moves = std::max(1, static_cast<int>(Shown.size()) - 1);
    for (int move = 0; move <= moves; move += frame.MoveStep) {
        const double x = plot.left() + plot.width() * move / moves;
        painter.fillRect(Up(x, plot.top(), plot.bottom(), ratio), grid);
        const double width = numbers.horizontalAdvance(QString::number(move)) + 2;
        const QRectF place(x - width / 2, plot.bottom() + 1, width, numbers.height());
        if (!place.adjusted(-Gap, 0, Gap, 0).intersects(movesTitlePlace))
            painter.drawText(place, Qt::AlignCenter, QString::number(move));
    }
    painter.setFont(font());
    painter.drawText(movesTitlePlace, Qt::AlignRight | Qt::AlignVCenter, movesTitle);
    const QString leadTitle = title.elidedText(
        Filled(Text(QT_TRANSLATE_NOOP("AnalysisChart", "%1 várható előnye (golyó)")), {FirstPlayer}), Qt::ElideMiddle, width() - 2 * Gap);
    painter.drawText(QRectF(Gap, 0, width() - 2 * Gap, title.height()), Qt::AlignLeft | Qt::AlignVCenter, leadTitle);

    const bool anyKnown = std::any_of(Shown.begin(), Shown.end(), [](const TChartPoint& point) { return point.Lead; });
    if (!anyKnown) {
        painter.setPen(colours.placeholderText().color());
        painter.drawText(plot, Qt::AlignCenter,
                         Shown.size() < 2 ? Text(QT_TRANSLATE_NOOP("AnalysisChart", "Még nincs lépés"))
                                          : Text(QT_TRANSLATE_NOOP("AnalysisChart", "Elemzés…")));
    }

    // The board's position: a line across the chart, under the curve.
    if (MarkedPoint >= 0)
        painter.fillRect(Up(PointPlace(MarkedPoint).x(), plot.top(), plot.bottom(), ratio), MarkLineColour);

    // The curve, a run of rated points at a time, over the area between it and the line of 0.
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor curve = colours.highlight().color();
    QColor fill = curve;
    fill.setAlpha(FillAlpha);
    const double zeroY = plot.center().y();
    for (std::size_t first = 0; first < Shown.size();) {
        if (!Shown[first].Lead) {
            ++first;
            continue;
        }
        std::size_t end = first;
        QPainterPath line(PointPlace(static_cast<int>(first)));
        while (end + 1 < Shown.size() && Shown[end + 1].Lead)
            line.lineTo(PointPlace(static_cast<int>(++end)));
        QPainterPath area = line;
        area.lineTo(PointPlace(static_cast<int>(end)).x(), zeroY);
        area.lineTo(PointPlace(static_cast<int>(first)).x(), zeroY);
        area.closeSubpath();
        painter.fillPath(area, fill);
        painter.strokePath(line, QPen(curve, CurveWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        first = end + 1;
    }

    // The points: a move that lost a ball or more in its grade's colour; the others where
    // there is room between them.
    const bool dotted = plot.width() / moves >= 3 * DotRadius;
    for (std::size_t i = 0; i < Shown.size(); ++i) {
        if (!Shown[i].Lead)
            continue;
        const QPointF place = PointPlace(static_cast<int>(i));
        const bool graded = Shown[i].Grade && *Shown[i].Grade != TMoveGrade::Best;
        if (!graded && !dotted)
            continue;
        painter.setPen(graded ? QPen(colours.base().color(), 1) : Qt::NoPen);
        painter.setBrush(graded ? GradeColour(*Shown[i].Grade) : curve);
        const double radius = graded ? GradeRadius : DotRadius;
        painter.drawEllipse(place, radius, radius);
    }

    // The point of the board's position: ringed, its middle in its colour, whole.
    if (MarkedPoint >= 0 && Shown[MarkedPoint].Lead) {
        const QPointF place = PointPlace(MarkedPoint);
        painter.setPen(QPen(colours.base().color(), MarkRingWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(place, MarkRadius + MarkRingWidth / 2, MarkRadius + MarkRingWidth / 2);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(Qt::NoPen);
        painter.setBrush(MarkColour);
        painter.drawEllipse(place, MarkRadius, MarkRadius);
    }
}

void TAnalysisChart::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const int index = PointAt(event->position());
    if (index >= 0)
        emit PointChosen(index);
}

void TAnalysisChart::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        Describe();
        update();
    }
}

void TAnalysisChart::Describe()
{
    setAccessibleName(Text(QT_TRANSLATE_NOOP("AnalysisChart", "Az elemzés képe")));
    QString description;
    if (MarkedPoint >= 0) {
        const TChartPoint& point = Shown[MarkedPoint];
        // %1 the Hungarian article before the move's number, %2 the number.
        const QStringList move = {QString::fromUtf8(CapitalArticleBefore(MarkedPoint)), QString::number(MarkedPoint)};
        if (!point.Lead) {
            description = MarkedPoint == 0 ? Text(QT_TRANSLATE_NOOP("AnalysisChart", "A kezdőállás még nincs elemezve"))
                                           : Filled(Text(QT_TRANSLATE_NOOP("AnalysisChart", "%1 %2. lépés utáni állás még nincs elemezve")), move);
        } else {
            const QString lead = GainWords(static_cast<int>(std::lround(*point.Lead)));
            description = MarkedPoint == 0
                              ? Filled(Text(QT_TRANSLATE_NOOP("AnalysisChart", "A kezdőállásban %1 várható előnye: %2")), {FirstPlayer, lead})
                              : Filled(Text(QT_TRANSLATE_NOOP("AnalysisChart", "%1 %2. lépés után %3 várható előnye: %4")),
                                       move + QStringList{FirstPlayer, lead});
        }
    }
    if (accessibleDescription() != description)
        setAccessibleDescription(description);
}
