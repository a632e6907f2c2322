/*
 * Works out where the endgame table's file belongs, the environment variable going before the
 * cache folder; it only builds the path.
 */
#include "CacheFolder.h"

#include "ProgramName.h"

#include <QDir>
#include <QStandardPaths>

QString EndgameTableFile()
{
    if (qEnvironmentVariableIsSet("MIRVEL_ENDGAME_TABLE")) {
        const QString chosen = qEnvironmentVariable("MIRVEL_ENDGAME_TABLE");
        // A variable set to nothing gives the same empty name as "none".
        return chosen == QLatin1String("none") ? QString() : chosen;
    }
    const QDir cache(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation));
    return cache.filePath(QStringLiteral("%1/%2/endgame.table").arg(QString::fromUtf8(OrganisationName), QString::fromUtf8(ApplicationName)));
}
