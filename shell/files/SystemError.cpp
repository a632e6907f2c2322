/*
 * Maps an error number to a translated phrase by one switch, holding no state. The program's own
 * codes are negative and errno's values positive, so both kinds share the switch without
 * colliding.
 */
#include "SystemError.h"

#include <QCoreApplication>
#include <cerrno>

QString SystemErrorText(int error)
{
    switch (error) {
    // qt_error_string takes -1, this code's value, as a request for the current errno: without
    // this case the player would read about an unrelated error.
    case NotARegularFile:
        return QCoreApplication::translate("SystemError", "Nem közönséges fájl");
    case TooLargeToWriteInPlace:
        return QCoreApplication::translate("SystemError", "Túl nagy ahhoz, hogy a helyén biztonságosan felülírható legyen, "
                                                          "a mappájába pedig nem írható új fájl");
    case ENOSPC:
        return QCoreApplication::translate("SystemError", "Nincs elég szabad hely az eszközön");
    case EDQUOT:
        return QCoreApplication::translate("SystemError", "Elfogyott a felhasználónak jutó lemezterület");
    case EROFS:
        return QCoreApplication::translate("SystemError", "Csak olvasható fájlrendszer");
    case EACCES:
    case EPERM:
        return QCoreApplication::translate("SystemError", "Hozzáférés megtagadva");
    case ENOENT:
        return QCoreApplication::translate("SystemError", "Nincs ilyen fájl vagy mappa");
    case ENOTDIR:
        return QCoreApplication::translate("SystemError", "Az útvonal egyik tagja nem mappa");
    case EISDIR:
        return QCoreApplication::translate("SystemError", "Ez egy mappa");
    case ENAMETOOLONG:
        return QCoreApplication::translate("SystemError", "Túl hosszú fájlnév");
    case EIO:
        return QCoreApplication::translate("SystemError", "Be- és kiviteli hiba");
    // A new code of the program's own needs a case above, as the system has no words for it.
    default:
        return qt_error_string(error);
    }
}
