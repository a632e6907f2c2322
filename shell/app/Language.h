// The language of the interface, chosen in this one place: Hungarian. The program's own texts
// are written in it; Qt's texts (standard buttons, the file dialog) come from Qt's Hungarian
// translation, and Qt's default locale follows the language, so that Qt's dialogs and widgets
// write dates and numbers as Hungarian does. The numbers the user reads as his own, the debug
// window's messages, keep the system's locale (QLocale::system()).
#pragma once

#include <QLocale>

class QTranslator;

// The locale of the interface's language.
QLocale InterfaceLocale();
// Makes it the application's: Qt's translation of that language into the translator, which is
// then installed (it must live as long as the application), and Qt's default locale.
void UseInterfaceLanguage(QTranslator& qtTexts);
