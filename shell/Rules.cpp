#include "Rules.h"

#include "Font.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

QString RulesText()
{
    return QStringLiteral(
        "<p><i>A képen a gödrök sorszáma a saját sorukban, a két tár, és a nyíl: a vetés iránya.</i></p>"
        "<p>Ketten játsszák. Az alsó sor hat gödre és a jobb szélen álló tár az első játékosé, a felső sor "
        "hat gödre és a bal szélen álló tár a másodiké. Kezdéskor minden gödörben ugyanannyi golyó van; az "
        "első játékos kezd.</p>"
        "<p><b>Vetés.</b> Aki lép, egyik saját gödréből kiveszi az összes golyót, és egyenként elveti őket a "
        "következő gödrökbe, az óramutató járásával ellentétes irányban: lent balról jobbra, fent jobbról "
        "balra, körbe. A vetés a tárakat kihagyja; az ellenfél gödreibe is jut golyó.</p>"
        "<p><b>Újra lép, aki a tárába vet.</b> Ha a lépés utolsó golyója a saját tára utáni első gödörbe esne "
        "(az első játékosnak a felső sor jobb szélső, a másodiknak az alsó sor bal szélső gödrébe), akkor "
        "helyette a saját tárába kerül, és ugyanő lép újra. Máskor a másik játékos következik.</p>"
        "<p><b>Nincs ütés.</b> Golyót elvenni nem lehet; a tárba csak így, egy lépés utolsó golyójaként "
        "kerül golyó.</p>"
        "<p><b>A játszma vége.</b> A játszma véget ér, amikor a soron következő játékos minden gödre üres: "
        "nincs mit elvetnie.</p>"
        "<p><b>Csak a tárak számítanak.</b> Az nyer, akinek a tárában több golyó van; a gödrökben maradt "
        "golyók senkinek sem számítanak. Egyenlő tárak: döntetlen.</p>"
        "<p><b>Billentyűk.</b> 1–6: a soron lévő játékos gödrei vetési sorrendben (a képen a számok); balra "
        "és jobbra nyíl: a jel a játszható gödrök között; Enter vagy szóköz: a jelölt gödör; Esc: a lépés "
        "azonnal végigmegy; Ctrl+N vagy F2: új játék; Ctrl+Z: a lépés visszavonása, Ctrl+Y: újra; Ctrl+S: "
        "mentés, Ctrl+O: megnyitás; F1: a szabályok; F10 vagy Alt: a menüsor; Ctrl+Q: kilépés.</p>");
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

// The text's lines are this long at least, in pixels, so that the window stays short.
constexpr int TextWidth = 580;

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
        const QString text = QStringLiteral("%1. tár").arg(player + 1);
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

TRulesForm::TRulesForm(QWidget* owner, const QImage& sketch)
    : QDialog(owner)
    , Picture(new QLabel(this))
    , Text(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Szabályok"));
    setFont(ProgramFont(12));
    Picture->setPixmap(QPixmap::fromImage(sketch));
    Picture->setAlignment(Qt::AlignCenter);
    Picture->setAccessibleName(QStringLiteral("A tábla képe"));
    Picture->setAccessibleDescription(
        QStringLiteral("Lent az első játékos gödrei balról jobbra 1-től 6-ig, jobbra a tára; fent a második "
                       "játékosé jobbról balra 1-től 6-ig, balra a tára. A vetés az óramutató járásával "
                       "ellentétesen körbe halad."));
    Text->setTextFormat(Qt::RichText);
    Text->setWordWrap(true);
    Text->setText(RulesText());
    Text->setFixedWidth(std::max(sketch.width(), TextWidth));
    Text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    auto* close = new QPushButton(QStringLiteral("Bezárás"), this);
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::close);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Picture);
    layout->addWidget(Text);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    close->setFocus();
}
