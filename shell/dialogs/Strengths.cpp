#include "Strengths.h"

#include <QCoreApplication>

#include <iterator>

namespace {

const char* const DegreeNames[] = {
    QT_TRANSLATE_NOOP("Strengths", "Kezdő"), QT_TRANSLATE_NOOP("Strengths", "Könnyű"), QT_TRANSLATE_NOOP("Strengths", "Közepes"),
    QT_TRANSLATE_NOOP("Strengths", "Nehéz"), QT_TRANSLATE_NOOP("Strengths", "Erős"),
};

} // namespace

QString DegreeName(int degree)
{
    if (degree >= 0 && degree < int(std::size(DegreeNames)))
        return QCoreApplication::translate("Strengths", DegreeNames[degree]);
    //: A degree of the computer's strength beyond those the options offer, by its number.
    return QCoreApplication::translate("Strengths", "%1. fokozat").arg(degree);
}

QString MasterName()
{
    return QCoreApplication::translate("Strengths", "Mester");
}
