#include "Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

QLocale InterfaceLocale()
{
    return QLocale(QLocale::Hungarian, QLocale::Hungary);
}

// Without Qt's translation installed (package qt6-translations-l10n) Qt's texts stay English,
// and the rest is still Hungarian.
void UseInterfaceLanguage(QTranslator& qtTexts)
{
    const QLocale locale = InterfaceLocale();
    if (qtTexts.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTexts);
    QLocale::setDefault(locale);
}
