// The language of the interface, chosen in this one place: Hungarian, the language the
// program's texts are written in, or English, from the translation built into the program.
// The desktop's languages decide (LANGUAGE, LC_ALL, LC_MESSAGES and LANG, as Qt reads them),
// unless the player has chosen one in "Nézet" › "Nyelv". Qt's own texts (standard buttons,
// the file dialog) come from Qt's translation of the same language, and Qt's default locale
// follows the language, so that Qt's dialogs and widgets write dates and numbers as that
// language does. The numbers the user reads as his own, the debug window's messages, keep the
// system's locale (QLocale::system()).
#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTranslator>

#include <memory>
#include <string>

enum class TLanguage { Hungarian, English };

// The choices of "Nyelv" as the settings keep them (TViewSettings::Language): the desktop's
// language, or one of the two by name.
enum class TLanguageChoice { System = 0, Hungarian = 1, English = 2 };

// The first of the desktop's languages ("en-GB", "hu-HU", "en" ...) that the game has;
// Hungarian when it has none of them (the C and POSIX locales among them).
TLanguage DesktopLanguage(const QStringList& uiLanguages);
// The language a choice stands for: the desktop's (QLocale::system()) for System and for any
// number that is not a choice.
TLanguage ChosenLanguage(int choice);
// The locale of the language: Hungary's for Hungarian; for English the desktop's own when it
// is English, the United States' otherwise.
QLocale LocaleOf(TLanguage language);

// The interface's translations: the program's own English texts and Qt's texts, in the
// language in use. One for the whole program (InterfaceTexts()).
class TInterfaceTexts {
public:
    // Loads the language's translations and makes the language Qt's default locale. Once the
    // application exists they are installed in it too (Install), and every window is told of
    // the change (QEvent::LanguageChange).
    void Use(TLanguage language);
    // Installs what Use loaded before the application existed.
    void Install();
    // Takes the translations out of the application and lets go of them, as the application
    // ends: nothing of them is left for the end of the process.
    void Release();
    TLanguage Language() const { return Current; }
    // A text of the program in the language in use, where QCoreApplication::translate cannot
    // be asked yet: before the application exists (--help, the lack of a display). The source
    // is marked with QT_TRANSLATE_NOOP so that it is found for translation.
    QString Early(const char* context, const char* source) const;

private:
    void Uninstall();

    // Made at the first Use, so that no object of Qt's is made before it is needed.
    std::unique_ptr<QTranslator> Program;  // the program's texts in English; nothing for Hungarian
    std::unique_ptr<QTranslator> Qt;       // Qt's own texts
    bool Loaded = false;  // the translations of Current are loaded
    bool ProgramLoaded = false;
    bool QtLoaded = false;
    bool Installed = false;
    TLanguage Current = TLanguage::Hungarian;
};

// The program's one: the start loads it, "Nyelv" switches it.
TInterfaceTexts& InterfaceTexts();

// A player's default name in the language in use ("Játékos 1", "Player 1"), before the
// application exists too: how the window words the game's default names (TNameWording).
std::string DefaultNameInUse(int player);
