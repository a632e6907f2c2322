/*
 * Puts a game's result into translated sentences with the names and counts filled in.
 */
#include "GameResult.h"

#include "Filled.h"

#include <QCoreApplication>

QString ResultWords(const TGameResult& result, const TPlayerNames& names)
{
    // A negative Winner stands for a draw and must not reach the indexing of names below.
    if (result.Winner < 0)
        return QCoreApplication::translate("GameResult", "Döntetlen");
    //: The winner's name, his store's count, the loser's.
    return Filled(QCoreApplication::translate("GameResult", "%1 nyert, %2 : %3"),
                  {QString::fromStdString(names[result.Winner]), QString::number(result.WinnerStore),
                   QString::number(result.LoserStore)});
}

QString LeftInPitsWords(const TGameResult& result)
{
    if (result.LeftInPits <= 0)
        return {};
    // Qt puts the count in place of %n and picks the translation's plural form by it.
    return QCoreApplication::translate("GameResult", "A gödrökben maradt: %n golyó", nullptr, result.LeftInPits);
}
