/*
 * Words a move's rating from translated pieces: a short phrase for the grade Best, and for the
 * others a template filled with the grade, the better pit and the gain.
 */
#include "AnalysisWords.h"

#include "Filled.h"
#include "Geometry.h"
#include "HintWords.h"

#include <QCoreApplication>

namespace {

// Has to equal the literal in each QT_TRANSLATE_NOOP, which is what lupdate files the texts under;
// otherwise the lookup finds nothing and the Hungarian source shows.
const char* const Context = "AnalysisWords";

QString Text(const char* source)
{
    return QCoreApplication::translate(Context, source);
}

QString GradeWords(TMoveGrade grade)
{
    switch (grade) {
    case TMoveGrade::Best:
        break;
    case TMoveGrade::Inaccuracy:
        return Text(QT_TRANSLATE_NOOP("AnalysisWords", "pontatlanság"));
    case TMoveGrade::Mistake:
        return Text(QT_TRANSLATE_NOOP("AnalysisWords", "hiba"));
    case TMoveGrade::Blunder:
        return Text(QT_TRANSLATE_NOOP("AnalysisWords", "durva hiba"));
    }
    return Text(QT_TRANSLATE_NOOP("AnalysisWords", "legjobb lépés"));
}

} // namespace

QString RatingWords(const TMoveRating& rating)
{
    // Best can include a small loss, so only a loss of exactly 0 is called "legjobb lépés".
    if (rating.Grade == TMoveGrade::Best)
        return rating.PointsLost() == 0 ? GradeWords(rating.Grade) : Text(QT_TRANSLATE_NOOP("AnalysisWords", "jó lépés"));
    //: The grade, the better move's pit in its owner's row, what it gains over the move played.
    return Filled(Text(QT_TRANSLATE_NOOP("AnalysisWords", "%1 – jobb: %2. gödör, %3")),
                  {GradeWords(rating.Grade), QString::number(DigitOf(rating.BestPit)), GainWords(WholeBalls(rating.PointsLost()))});
}
