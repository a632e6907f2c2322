#include "Font.h"

#include <QFontDatabase>
#include <QStringList>

namespace {

const QString Tahoma = QStringLiteral("Tahoma");

// Whether Tahoma is installed, looked up once: the list of families is the whole font
// database's, made afresh at each call, and every window and label asks for the font.
bool HasTahoma()
{
    static const bool installed = QFontDatabase::families().contains(Tahoma, Qt::CaseInsensitive);
    return installed;
}

} // namespace

QFont ProgramFont(int pixelSize)
{
    QFont font = HasTahoma() ? QFont(Tahoma) : QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(pixelSize);
    return font;
}
