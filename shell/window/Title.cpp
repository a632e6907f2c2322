#include "Title.h"

#include "Filled.h"
#include "PlainText.h"

#include <QCoreApplication>

namespace {

// By who plays the side (TPlayerKind), then by whether he plays again.
const char* const TurnTitles[3][2] = {
    {QT_TRANSLATE_NOOP("Title", "Mirvel – %1 lép"), QT_TRANSLATE_NOOP("Title", "Mirvel – %1 újra lép")},
    {QT_TRANSLATE_NOOP("Title", "Mirvel – %1 (számítógép) lép"),
     QT_TRANSLATE_NOOP("Title", "Mirvel – %1 (számítógép) újra lép")},
    {QT_TRANSLATE_NOOP("Title", "Mirvel – %1 lép (hálózat)"), QT_TRANSLATE_NOOP("Title", "Mirvel – %1 újra lép (hálózat)")},
};

} // namespace

// The name, and the result that holds one, stand in the title as they are.
QString TurnTitle(const QString& name, TPlayerKind kind, bool again)
{
    return Filled(QCoreApplication::translate("Title", TurnTitles[static_cast<int>(kind)][again]), {TitlePart(name)});
}

QString DemoTitle(const QString& name)
{
    return Filled(QCoreApplication::translate("Title", "Mirvel – Bemutató: %1 lép"), {TitlePart(name)});
}

QString ResultTitle(const QString& result)
{
    return Filled(QCoreApplication::translate("Title", "Mirvel – %1"), {TitlePart(result)});
}
