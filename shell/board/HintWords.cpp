#include "HintWords.h"

#include "Filled.h"
#include "Geometry.h"

#include <QCoreApplication>

#include <cstdlib>

namespace {

const char* const Context = "HintWords";

QString Text(const char* source, int n = -1)
{
    return QCoreApplication::translate(Context, source, nullptr, n);
}

} // namespace

QString GainWords(int balls)
{
    // A minus sign, not a hyphen, as the numbers of a text are written.
    const QString sign = balls > 0 ? QStringLiteral("+") : balls < 0 ? QStringLiteral("−") : QString();
    //: %1 the sign of the gain (+, − or nothing), %n its balls.
    return Filled(Text(QT_TRANSLATE_N_NOOP("HintWords", "%1%n golyó"), std::abs(balls)), {sign});
}

QString HintWhyWords(const THintReason& reason)
{
    if (!IsPit(reason.Pit))
        return {};
    // By what the move does (nothing to say, another turn, the end), then by whether the gain
    // is exact; %1 the gain.
    static const char* const sentences[3][2] = {
        {QT_TRANSLATE_NOOP("HintWords", "várhatóan %1"), QT_TRANSLATE_NOOP("HintWords", "tökéletes játékkal %1")},
        {QT_TRANSLATE_NOOP("HintWords", "az utolsó golyó a tárba esik: újra lépsz; várhatóan %1"),
         QT_TRANSLATE_NOOP("HintWords", "az utolsó golyó a tárba esik: újra lépsz; tökéletes játékkal %1")},
        {QT_TRANSLATE_NOOP("HintWords", "ezzel vége a játszmának; várhatóan %1"),
         QT_TRANSLATE_NOOP("HintWords", "ezzel vége a játszmának; tökéletes játékkal %1")},
    };
    const int does = reason.EndsGame ? 2 : reason.Again ? 1 : 0;
    return Filled(Text(sentences[does][reason.Exact]), {GainWords(reason.Balls())});
}

QString HintLineWords(const THintReason& reason)
{
    if (!IsPit(reason.Pit))
        return {};
    //: %1 the pit in its owner's row, %2 why.
    return Filled(Text(QT_TRANSLATE_NOOP("HintWords", "Tipp: %1. gödör – %2")),
                  {QString::number(DigitOf(reason.Pit)), HintWhyWords(reason)});
}
