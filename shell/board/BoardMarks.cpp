#include "BoardMarks.h"

#include "BoardLayout.h"
#include "FocusMark.h"
#include "Font.h"
#include "HintMark.h"
#include "HintWords.h"
#include "LastMoveMark.h"
#include "PaintBox.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QHoverEvent>
#include <QStyle>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace {

// Sizes in pixels of the window at its designed size; a larger board scales them.
// A count's band is this high, this far from its field's box ...
constexpr int CountHeight = 16;
constexpr int CountGap = 1;
// ... and holds a plate as wide as its text with a margin at each side (at least as wide as
// high), in bold letters of this size.
constexpr int CountTextSize = 12;
constexpr int CountMargin = 4;
constexpr double CountCornerRadius = 4;
// Light letters on a dark see-through plate read on the light and the dark parts of the wood.
const QColor CountPlate(40, 24, 8, 170);
const QColor CountLetters(255, 248, 232);

// The ring lies this far inside the pit's box: a bright line over a wide faint one.
constexpr int RingInset = 4;
constexpr double RingWidth = 3;
constexpr double RingGlowWidth = 9;
const QColor RingLine(255, 238, 170, 210);
const QColor RingGlow(255, 250, 220, 80);

// The fields of the top row, where their boxes lie on the designed board: the pits of the
// upper half, and the store at the row's left end (player 1's, or on a board turned player
// 0's).
bool OnTopRow(int field, const TPaintBoxWidget* box)
{
    const QRect place = box->Designed;
    return IsPit(field) ? place.center().y() < DesignedClientHeight / 2 : place.center().x() < DesignedClientWidth / 2;
}

} // namespace

QString BallCountText(int count)
{
    return QCoreApplication::translate("Board", "%n golyó", nullptr, count);
}

TBoardMarks::TBoardMarks(QWidget* clientArea, const TBoardBoxes& boxes, const TMirvelTable& board)
    : QWidget(clientArea), Boxes(boxes), Board(board)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(clientArea->rect());
    clientArea->installEventFilter(this);
    // The pointer's moves over the client area, over a disabled box too.
    clientArea->setAttribute(Qt::WA_Hover);
    TipTimer.setSingleShot(true);
    connect(&TipTimer, &QTimer::timeout, this, &TBoardMarks::ShowTip);
    raise();
    hide();
}

QRect TBoardMarks::BoxPlace(int field) const
{
    const QWidget* box = Boxes.Field(field);
    if (!box)
        return QRect();
    return QRect(box->mapTo(parentWidget(), QPoint(0, 0)) - pos(), box->size());
}

double TBoardMarks::Scale(int field) const
{
    const TPaintBoxWidget* box = Boxes.Field(field);
    const int designed = box ? box->Designed.height() : 0;
    return designed > 0 ? double(BoxPlace(field).height()) / designed : 1.0;
}

QRect TBoardMarks::CountPlace(int field) const
{
    const QRect box = BoxPlace(field);
    if (box.isEmpty())
        return QRect();
    const double scale = Scale(field);
    const int height = int(std::lround(CountHeight * scale));
    const int gap = int(std::lround(CountGap * scale));
    const int top = OnTopRow(field, Boxes.Field(field)) ? box.top() - gap - height : box.bottom() + 1 + gap;
    return QRect(box.left(), top, box.width(), height);
}

QRect TBoardMarks::RingPlace(int pit) const
{
    const int inset = int(std::lround(RingInset * Scale(pit)));
    return BoxPlace(pit).adjusted(inset, inset, -inset, -inset);
}

// The hollow lies round the box as it lies round the box's designed place, scaled with it.
THollow TBoardMarks::HollowPlace(int field) const
{
    const QRect box = BoxPlace(field);
    const double scale = Scale(field);
    const THollowCut cut = IsPit(field) ? PitCut : StoreCut;
    return HollowAround(box.left(), box.top(), box.width(), box.height(),
                        THollowCut{cut.Side * scale, cut.End * scale, cut.CornerRadius * scale});
}

void TBoardMarks::ShowCounts(bool shown)
{
    if (shown == Counts)
        return;
    Counts = shown;
    Refresh();
}

void TBoardMarks::MarkPit(int pit)
{
    if (!IsPit(pit))
        pit = -1;
    if (pit == Marked)
        return;
    Marked = pit;
    Refresh();
}

// Only where the marks were and are: the board under them is drawn again there alone.
void TBoardMarks::MarkLastMove(const std::vector<int>& pits)
{
    std::vector<int> marked;
    for (int pit : pits)
        if (IsPit(pit))
            marked.push_back(pit);
    if (marked == LastMove)
        return;
    const QRegion changed = PitsPlace(LastMove) + PitsPlace(marked);
    LastMove = std::move(marked);
    setVisible(HasMarks());
    update(changed);
}

void TBoardMarks::MarkHint(int pit, const THintReason& reason)
{
    if (!IsPit(pit))
        pit = -1;
    const int before = Hinted;
    HintWhy = pit >= 0 ? reason : THintReason{};
    if (pit != Hinted) {
        const QRect changed = HintPlace(Hinted).united(HintPlace(pit));
        Hinted = pit;
        setVisible(HasMarks());
        update(changed);
    }
    for (const int field : {before, pit})
        if (IsPit(field))
            FieldChanged(field);
}

void TBoardMarks::ShowHintInTooltip(bool shown)
{
    if (shown == HintInTooltip)
        return;
    HintInTooltip = shown;
    if (IsPit(Hinted))
        FieldChanged(Hinted);
}

QRect TBoardMarks::HintPlace(int pit) const
{
    if (!IsPit(pit))
        return QRect();
    return HintMarkPlace(RingPlace(pit), Scale(pit)).toAlignedRect().adjusted(-1, -1, 1, 1);
}

void TBoardMarks::MarkFocus(int pit)
{
    if (!IsPit(pit) || !Boxes.Pit(pit))
        pit = -1;
    if (pit == Focused)
        return;
    const QRect changed = FocusPlace(Focused).united(FocusPlace(pit));
    Focused = pit;
    setVisible(HasMarks());
    update(changed);
}

QRect TBoardMarks::FocusPlace(int pit) const
{
    if (!IsPit(pit) || !Boxes.Pit(pit))
        return QRect();
    return FocusMarkPlace(HollowPlace(pit), Scale(pit)).toAlignedRect().adjusted(-1, -1, 1, 1);
}

bool TBoardMarks::HasMarks() const
{
    return Counts || Marked >= 0 || !LastMove.empty() || Hinted >= 0 || Focused >= 0;
}

QRegion TBoardMarks::PitsPlace(const std::vector<int>& pits) const
{
    QRegion place;
    for (int pit : pits)
        place += LastMoveMarkPlace(RingPlace(pit), Scale(pit)).toAlignedRect().adjusted(-1, -1, 1, 1);
    return place;
}

void TBoardMarks::Refresh()
{
    setVisible(HasMarks());
    update();
}

void TBoardMarks::FieldChanged(int field)
{
    if (TPaintBoxWidget* box = Boxes.Field(field)) {
        QString text = BallCountText(Board.Field(field).Count());
        if (field == Hinted && HintInTooltip && HintWhy.Pit == field)
            text += QLatin1Char('\n') + HintLineWords(HintWhy);
        box->setToolTip(text);
        // A tooltip being read shows the new count at once.
        if (QToolTip::isVisible() && BoxAt(QCursor::pos()) == box)
            QToolTip::showText(QCursor::pos(), text, box, box->rect());
    }
    if (Counts)
        update(CountPlace(field));
}

// The tooltips in the language now shown.
void TBoardMarks::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        for (int field = 0; field < FieldCount; ++field)
            FieldChanged(field);
}

void TBoardMarks::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (Focused >= 0 && event->region().intersects(FocusPlace(Focused)))
        DrawFocusMark(painter, HollowPlace(Focused), Scale(Focused));
    if (Counts)
        for (int field = 0; field < FieldCount; ++field)
            if (event->region().intersects(CountPlace(field)))
                DrawCount(painter, field);
    const int chain = static_cast<int>(LastMove.size());
    for (int i = 0; i < chain; ++i)
        if (event->region().intersects(PitsPlace({LastMove[i]})))
            DrawLastMoveMark(painter, RingPlace(LastMove[i]), Scale(LastMove[i]), chain > 1 ? i + 1 : 0);
    if (Hinted >= 0 && event->region().intersects(HintPlace(Hinted)))
        DrawHintMark(painter, RingPlace(Hinted), Scale(Hinted));
    if (Marked >= 0 && event->region().intersects(RingPlace(Marked)))
        DrawRing(painter);
}

// The plate is centred in the count's band.
void TBoardMarks::DrawCount(QPainter& painter, int field) const
{
    const QRect band = CountPlace(field);
    if (band.isEmpty())
        return;
    const double scale = Scale(field);
    QFont font = ProgramFont(std::max(1, int(std::lround(CountTextSize * scale))));
    font.setBold(true);
    const QString text = QString::number(Board.Field(field).Count());
    const int textWidth = QFontMetrics(font).horizontalAdvance(text);
    const int width = std::min(band.width(), std::max(band.height(), textWidth + 2 * int(std::lround(CountMargin * scale))));
    const QRect plate(band.left() + (band.width() - width) / 2, band.top(), width, band.height());
    painter.setPen(Qt::NoPen);
    painter.setBrush(CountPlate);
    painter.drawRoundedRect(plate, CountCornerRadius * scale, CountCornerRadius * scale);
    painter.setFont(font);
    painter.setPen(CountLetters);
    painter.drawText(plate, Qt::AlignCenter, text);
}

void TBoardMarks::DrawRing(QPainter& painter) const
{
    const QRectF ring = RingPlace(Marked);
    const double scale = Scale(Marked);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(RingGlow, RingGlowWidth * scale));
    painter.drawEllipse(ring);
    painter.setPen(QPen(RingLine, RingWidth * scale));
    painter.drawEllipse(ring);
}

QWidget* TBoardMarks::BoxAt(QPoint global) const
{
    for (int index = 0; index < FieldCount; ++index) {
        QWidget* box = Boxes.Field(index);
        if (box && box->isVisible() && box->rect().contains(box->mapFromGlobal(global)))
            return box;
    }
    return nullptr;
}

// Qt gives a disabled box no mouse events, and so no tooltip of its own: the client area's
// hover events show it instead, after the style's usual delay (at once while another tooltip
// is up, as Qt does). Over an enabled box Qt shows the box's tooltip itself.
void TBoardMarks::Hovered(QPoint global)
{
    QWidget* box = BoxAt(global);
    if (box && box->isEnabled())
        box = nullptr;
    if (box == TipBox)
        return;
    TipBox = box;
    TipTimer.stop();
    if (!box) {
        if (TipShown)
            QToolTip::hideText();
        TipShown = false;
    } else if (QToolTip::isVisible()) {
        ShowTip();
    } else {
        TipTimer.start(style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, box));
    }
}

void TBoardMarks::ShowTip()
{
    if (!TipBox || BoxAt(QCursor::pos()) != TipBox)
        return;
    QToolTip::showText(QCursor::pos(), TipBox->toolTip(), TipBox, TipBox->rect());
    TipShown = true;
}

// The layer covers the client area, whatever its size.
bool TBoardMarks::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget()) {
        if (event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        else if (event->type() == QEvent::HoverMove || event->type() == QEvent::HoverEnter)
            Hovered(parentWidget()->mapToGlobal(static_cast<QHoverEvent*>(event)->position().toPoint()));
        else if (event->type() == QEvent::HoverLeave)
            Hovered(QPoint(-1000000, -1000000));  // over no box
    }
    return QWidget::eventFilter(watched, event);
}
