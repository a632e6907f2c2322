/*
 * Gives each grade a colour and a sign, and paints both together as an icon. The two come from
 * separate switches, so a new grade needs a case in each: without one it would get the colour of
 * Best and an empty sign.
 */
#include "GradeMark.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

namespace {

// The colours, dark enough for white signs on them, and apart for those who see red and green
// alike (the signs tell them too).
const QColor BestColour(46, 139, 87);
const QColor InaccuracyColour(214, 170, 0);
const QColor MistakeColour(230, 120, 20);
const QColor BlunderColour(200, 30, 40);

} // namespace

QColor GradeColour(TMoveGrade grade)
{
    switch (grade) {
    case TMoveGrade::Best:
        return BestColour;
    case TMoveGrade::Inaccuracy:
        return InaccuracyColour;
    case TMoveGrade::Mistake:
        return MistakeColour;
    case TMoveGrade::Blunder:
        return BlunderColour;
    }
    return BestColour;
}

QString GradeSign(TMoveGrade grade)
{
    switch (grade) {
    case TMoveGrade::Best:
        return QStringLiteral("✓");
    case TMoveGrade::Inaccuracy:
        return QStringLiteral("?!");
    case TMoveGrade::Mistake:
        return QStringLiteral("?");
    case TMoveGrade::Blunder:
        return QStringLiteral("??");
    }
    return {};
}

QIcon GradeIcon(TMoveGrade grade, int size)
{
    QIcon icon;
    // With size 16 the pixmaps are 16, 32 and 48 device pixels wide; the ratio set on each lets
    // the same logical coordinates serve all three.
    for (const int ratio : {1, 2, 3}) {
        QPixmap pixmap(size * ratio, size * ratio);
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(GradeColour(grade));
        // The half-pixel inset keeps the smoothed edge from being cut off at the pixmap's border.
        painter.drawEllipse(QRectF(0.5, 0.5, size - 1, size - 1));
        // The sizes are whole-number divisions: at size 16, one sign gets 10 pixels and two get 8.
        QFont font;
        font.setBold(true);
        // Two signs fill less of the disc's height than one.
        font.setPixelSize(GradeSign(grade).size() > 1 ? size * 11 / 20 : size * 13 / 20);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, GradeSign(grade));
        // Painting ends before the icon takes the pixmap, which should not be copied under an
        // active painter.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}
