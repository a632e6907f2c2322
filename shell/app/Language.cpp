#include "Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace {

// The program's English texts, compiled from translations/mirvel_en.ts and built into the
// program, so that loading them reads no file.
const QString EnglishTexts = QStringLiteral(":/translations/mirvel_en.qm");

} // namespace

std::string DefaultNameInUse(int player)
{
    return InterfaceTexts().Early("Settings", QT_TRANSLATE_NOOP("Settings", "Játékos %1")).arg(player + 1).toStdString();
}

// A desktop language is named "en", "en-US", "en_GB" or "hu-HU": its first two letters tell.
TLanguage DesktopLanguage(const QStringList& uiLanguages)
{
    for (const QString& name : uiLanguages) {
        const QString language = name.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
        if (language == QLatin1String("hu"))
            return TLanguage::Hungarian;
        if (language == QLatin1String("en"))
            return TLanguage::English;
    }
    return TLanguage::Hungarian;
}

TLanguage ChosenLanguage(int choice)
{
    switch (static_cast<TLanguageChoice>(choice)) {
    case TLanguageChoice::Hungarian:
        return TLanguage::Hungarian;
    case TLanguageChoice::English:
        return TLanguage::English;
    case TLanguageChoice::System:
        break;
    }
    return DesktopLanguage(QLocale::system().uiLanguages());
}

QLocale LocaleOf(TLanguage language)
{
    if (language == TLanguage::Hungarian)
        return QLocale(QLocale::Hungarian, QLocale::Hungary);
    const QLocale system = QLocale::system();
    return system.language() == QLocale::English ? system : QLocale(QLocale::English, QLocale::UnitedStates);
}

// Without Qt's translation installed (package qt6-translations-l10n) Qt's texts stay English,
// and the rest is still in the language chosen.
void TInterfaceTexts::Use(TLanguage language)
{
    if (!Program) {
        Program = std::make_unique<QTranslator>();
        Qt = std::make_unique<QTranslator>();
    }
    if (!Loaded || language != Current) {
        Uninstall();
        Current = language;
        ProgramLoaded = language == TLanguage::English && Program->load(EnglishTexts);
        QtLoaded = Qt->load(LocaleOf(language), QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        Loaded = true;
    }
    QLocale::setDefault(LocaleOf(language));
    Install();
}

void TInterfaceTexts::Install()
{
    if (Installed || !QCoreApplication::instance())
        return;
    if (QtLoaded)
        QCoreApplication::installTranslator(Qt.get());
    if (ProgramLoaded)
        QCoreApplication::installTranslator(Program.get());
    Installed = true;
}

void TInterfaceTexts::Uninstall()
{
    if (!Installed)
        return;
    if (QCoreApplication::instance()) {
        QCoreApplication::removeTranslator(Program.get());
        QCoreApplication::removeTranslator(Qt.get());
    }
    Installed = false;
}

void TInterfaceTexts::Release()
{
    Uninstall();
    // Loading nothing empties a translator (its file is let go of).
    Program.reset();
    Qt.reset();
    Loaded = ProgramLoaded = QtLoaded = false;
}

QString TInterfaceTexts::Early(const char* context, const char* source) const
{
    const QString text = ProgramLoaded ? Program->translate(context, source) : QString();
    return text.isEmpty() ? QString::fromUtf8(source) : text;
}

TInterfaceTexts& InterfaceTexts()
{
    static TInterfaceTexts texts;
    return texts;
}
