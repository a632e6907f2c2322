#include "SystemError.h"

#include <cerrno>

QString SystemErrorText(int error)
{
    switch (error) {
    case NotARegularFile:
        return QStringLiteral("Nem közönséges fájl");
    case ENOSPC:
        return QStringLiteral("Nincs elég szabad hely az eszközön");
    case EDQUOT:
        return QStringLiteral("Elfogyott a felhasználónak jutó lemezterület");
    case EROFS:
        return QStringLiteral("Csak olvasható fájlrendszer");
    case EACCES:
    case EPERM:
        return QStringLiteral("Hozzáférés megtagadva");
    case ENOENT:
        return QStringLiteral("Nincs ilyen fájl vagy mappa");
    case ENOTDIR:
        return QStringLiteral("Az útvonal egyik tagja nem mappa");
    case EISDIR:
        return QStringLiteral("Ez egy mappa");
    case ENAMETOOLONG:
        return QStringLiteral("Túl hosszú fájlnév");
    case EIO:
        return QStringLiteral("Be- és kiviteli hiba");
    default:
        return qt_error_string(error);
    }
}
