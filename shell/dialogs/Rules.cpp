#include "Rules.h"

#include "Font.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

QString RulesText()
{
    return QCoreApplication::translate(
        "TRulesForm",
        "<p><i>A képen a gödrök sorszáma a saját sorukban, a két tár, és a nyíl: a vetés iránya.</i></p>"
        "<p>Ketten játsszák. Az alsó sor hat gödre és a jobb szélen álló tár az első játékosé, a felső sor "
        "hat gödre és a bal szélen álló tár a másodiké. Kezdéskor minden gödörben ugyanannyi golyó van; az "
        "első játékos kezd.</p>"
        "<p><b>Vetés.</b> Aki lép, egyik saját gödréből kiveszi az összes golyót, és egyenként elveti őket a "
        "következő gödrökbe, az óramutató járásával ellentétes irányban: lent balról jobbra, fent jobbról "
        "balra, körbe. A vetés a tárakat kihagyja; az ellenfél gödreibe is jut golyó. Ha a gödörben 12 vagy "
        "több golyó volt, a vetés körbeér, és a kiürített gödör is kap golyót, mint a többi.</p>"
        "<p><b>Újra lép, aki a tárába vet.</b> Ha a lépés utolsó golyója a saját tára utáni első gödörbe esne "
        "(az első játékosnak a felső sor jobb szélső, a másodiknak az alsó sor bal szélső gödrébe), akkor "
        "helyette a saját tárába kerül, és ugyanő lép újra. Máskor a másik játékos következik.</p>"
        "<p><b>Nincs ütés.</b> Golyót elvenni nem lehet; a tárba csak így, egy lépés utolsó golyójaként "
        "kerül golyó.</p>"
        "<p><b>A játszma vége.</b> A játszma véget ér, amikor a soron következő játékos minden gödre üres: "
        "nincs mit elvetnie.</p>"
        "<p><b>Csak a tárak számítanak.</b> Az nyer, akinek a tárában több golyó van; a gödrökben maradt "
        "golyók senkinek sem számítanak. Egyenlő tárak: döntetlen.</p>"
        "<p><b>Semmi sem vész el.</b> A visszavonás (Ctrl+Z) az új játékot és a megnyitást is visszavonja. "
        "A táblán álló játszma megmarad: a következő indításkor egy Ctrl+Z visszahozza.</p>"
        "<p><b>Billentyűk.</b> 1–6: a soron lévő játékos gödrei vetési sorrendben (a képen a számok); balra "
        "és jobbra nyíl: a jel a játszható gödrök között; Enter vagy szóköz: a jelölt gödör; Esc: a lépés "
        "azonnal végigmegy; Ctrl+N vagy F2: új játék; Ctrl+Z: a lépés visszavonása; Ctrl+Shift+Z vagy Ctrl+Y: "
        "újra; Ctrl+S: mentés; Ctrl+O: megnyitás; Ctrl+T: tipp, a mester lépése; Ctrl+L: a lépések listája "
        "(benne fel és le nyíl: a lépések állásai); F1: a szabályok; F10 vagy Alt: a menüsor; Ctrl+Q: "
        "kilépés.</p>");
}

namespace {

// The sketch is drawn in the board picture's own pixels, scaled by the painter; these sizes
// are in those pixels, twice what they are on the screen.
constexpr int NumberDiscRadius = 18;
constexpr int NumberFontSize = 24;
constexpr int StoreFontSize = 22;
constexpr int RoundWidth = 4;
constexpr int RoundCornerRadius = 24;
constexpr int ArrowSize = 20;

// The text's lines are this long, in pixels, so that the window stays short, as long as the
// screen leaves room for them.
constexpr int TextWidth = 580;
// The window can be made this small, scrolling the rest.
constexpr int MinimumRulesWidth = 240;
constexpr int MinimumRulesHeight = 120;

const QColor Ink(45, 28, 10);
const QColor Paper(255, 250, 235);

// An arrowhead with its point at tip, pointing along (dx, dy), one of the four axes.
void Arrowhead(QPainter& painter, QPointF tip, int dx, int dy)
{
    const QPointF back(-dx * ArrowSize, -dy * ArrowSize);
    const QPointF side(-dy * ArrowSize * 0.6, dx * ArrowSize * 0.6);
    painter.drawPolygon(QPolygonF{tip, tip + back + side, tip + back - side});
}

} // namespace

// The round of sowing runs through the gaps around the two rows of pits, leaving the stores
// outside:
//     top    = half the height above the highest pit,
//     bottom = halfway between the lowest pit's bottom and the picture's bottom edge,
//     left   = halfway between store 1's right edge and the leftmost pit,
//     right  = halfway between the rightmost pit and store 0's left edge.
// Along it the arrows point the way the balls go: right below, up on the right, left above,
// down on the left.
QImage BoardSketch(const QImage& board, const TBoardPlaces& places)
{
    QImage sketch = board.scaled((QSizeF(board.size()) * SketchScale).toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&sketch);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(SketchScale, SketchScale);

    int top = board.height(), bottom = 0, left = board.width(), right = 0;
    for (const QRect& pit : places.Pits) {
        top = std::min(top, pit.top());
        bottom = std::max(bottom, pit.bottom() + 1);
        left = std::min(left, pit.left());
        right = std::max(right, pit.right() + 1);
    }
    const QRectF round(QPointF((places.Stores[1].right() + 1 + left) / 2.0, top / 2.0),
                       QPointF((right + places.Stores[0].left()) / 2.0, (bottom + board.height()) / 2.0));
    painter.setPen(QPen(Paper, RoundWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(round, RoundCornerRadius, RoundCornerRadius);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Paper);
    Arrowhead(painter, QPointF(round.center().x() + ArrowSize, round.bottom()), 1, 0);
    Arrowhead(painter, QPointF(round.right(), round.center().y() - ArrowSize), 0, -1);
    Arrowhead(painter, QPointF(round.center().x() - ArrowSize, round.top()), -1, 0);
    Arrowhead(painter, QPointF(round.left(), round.center().y() + ArrowSize), 0, 1);

    // Each pit's number in its owner's row, on a disc.
    QFont font = ProgramFont(NumberFontSize);
    font.setBold(true);
    painter.setFont(font);
    for (int pit = 0; pit < PitCount; ++pit) {
        const QPointF centre = QRectF(places.Pits[pit]).center();
        painter.setPen(QPen(Ink, 2));
        painter.setBrush(Paper);
        painter.drawEllipse(centre, NumberDiscRadius, NumberDiscRadius);
        painter.setPen(Ink);
        const QRectF disc(centre - QPointF(NumberDiscRadius, NumberDiscRadius), QSizeF(2, 2) * NumberDiscRadius);
        painter.drawText(disc, Qt::AlignCenter, QString::number(DigitOf(pit)));
    }
    // Each store's owner.
    font.setPixelSize(StoreFontSize);
    painter.setFont(font);
    for (int player = 0; player < PlayerCount; ++player) {
        const QRectF store(places.Stores[player]);
        const QString text = QCoreApplication::translate("TRulesForm", "%1. tár").arg(player + 1);
        QRectF label = painter.fontMetrics().boundingRect(text).toRectF().adjusted(-6, -3, 6, 3);
        label.moveCenter(store.center());
        painter.setPen(QPen(Ink, 2));
        painter.setBrush(Paper);
        painter.drawRoundedRect(label, 8, 8);
        painter.setPen(Ink);
        painter.drawText(label, Qt::AlignCenter, text);
    }
    return sketch;
}

// The picture and the text scroll together, the button stays below them. The window opens as
// large as they are, with the text's lines TextWidth long, but never larger than the room the
// screen has beside its owner's frame: then it scrolls, and it can be made smaller still.
TRulesForm::TRulesForm(QWidget* owner, std::function<QImage()> sketch)
    : QDialog(owner)
    , Sketch(std::move(sketch))
    , Picture(new QLabel)
    , Text(new QLabel)
    , Scroll(new QScrollArea(this))
{
    setFont(ProgramFont(12));
    Picture->setAlignment(Qt::AlignCenter);
    Text->setTextFormat(Qt::RichText);
    Text->setWordWrap(true);
    Text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Text->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* content = new QWidget;
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->addWidget(Picture);
    contentLayout->addWidget(Text, 1);
    Scroll->setWidget(content);
    Scroll->setWidgetResizable(true);
    Scroll->setFrameShape(QFrame::NoFrame);

    auto* close = new QPushButton(this);
    CloseButton = close;
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Scroll, 1);
    layout->addLayout(buttons);
    close->setFocus();

    // The keys that scroll the text, wherever the keyboard is in the window.
    QScrollBar* bar = Scroll->verticalScrollBar();
    const std::pair<QKeySequence, QAbstractSlider::SliderAction> keys[] = {
        {QKeySequence(Qt::Key_Down), QAbstractSlider::SliderSingleStepAdd},
        {QKeySequence(Qt::Key_Up), QAbstractSlider::SliderSingleStepSub},
        {QKeySequence(Qt::Key_PageDown), QAbstractSlider::SliderPageStepAdd},
        {QKeySequence(Qt::Key_PageUp), QAbstractSlider::SliderPageStepSub},
        {QKeySequence(Qt::Key_End), QAbstractSlider::SliderToMaximum},
        {QKeySequence(Qt::Key_Home), QAbstractSlider::SliderToMinimum},
    };
    for (const auto& [key, action] : keys) {
        auto* shortcut = new QShortcut(key, this);
        connect(shortcut, &QShortcut::activated, bar, [bar, action = action] { bar->triggerAction(action); });
    }

    Scroll->setMinimumSize(MinimumRulesWidth, MinimumRulesHeight);
    ShowTexts();
}

// The texts, and the picture with its stores' names, in the interface's language.
void TRulesForm::ShowTexts()
{
    setWindowTitle(tr("Szabályok"));
    Picture->setPixmap(QPixmap::fromImage(Sketch()));
    Picture->setAccessibleName(tr("A tábla képe"));
    Picture->setAccessibleDescription(
        tr("Lent az első játékos gödrei balról jobbra 1-től 6-ig, jobbra a tára; fent a második "
           "játékosé jobbról balra 1-től 6-ig, balra a tára. A vetés az óramutató járásával "
           "ellentétesen körbe halad."));
    Text->setText(RulesText());
    CloseButton->setText(tr("Bezárás"));
}

void TRulesForm::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        ShowTexts();
}

// The content's natural size: the text's lines TextWidth long (or as long as the picture is
// wide), and as high as the text then is; the rest of the window (its margins, the button)
// around it. Where the screen is too low, the window scrolls, and is as much wider as the scroll
// bar takes, so that the lines stay as long. Worked out as the window is first shown, when
// every control has its style's sizes, and before it is placed.
void TRulesForm::showEvent(QShowEvent* event)
{
    if (!Sized) {
        Sized = true;
        const QLayout* content = Scroll->widget()->layout();
        const QMargins around = content->contentsMargins();
        const int width = std::max(Picture->pixmap().width(), TextWidth) + around.left() + around.right();
        const QSize natural(width, content->totalHeightForWidth(width));
        const QSize chrome = size() - Scroll->viewport()->size();
        QSize wanted = natural + chrome;
        const QSize room = Room(parentWidget());
        if (wanted.height() > room.height())
            wanted.rwidth() += Scroll->verticalScrollBar()->sizeHint().width();
        resize(wanted.boundedTo(room));
    }
    QDialog::showEvent(event);
}

QSize TRulesForm::Room(const QWidget* owner)
{
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // A window not shown yet has no frame: it will get one like its owner's. At a scale that
    // does not divide the screen's pixels the screen's size in window pixels is rounded, maybe
    // up: one pixel less then.
    const QSize frame = owner ? owner->frameGeometry().size() - owner->size() : QSize(0, 0);
    const QSize rounding = screen->devicePixelRatio() == 1 ? QSize(0, 0) : QSize(1, 1);
    return screen->availableGeometry().size() - frame - rounding;
}
