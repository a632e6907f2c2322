#include "Title.h"

#include "Filled.h"
#include "PlainText.h"

#include <QCoreApplication>

namespace {

// By whether the player is the computer, then by whether he plays again.
const char* const TurnTitles[2][2] = {
    {QT_TRANSLATE_NOOP("Title", "Mirvel – %1 lép"), QT_TRANSLATE_NOOP("Title", "Mirvel – %1 újra lép")},
    {QT_TRANSLATE_NOOP("Title", "Mirvel – %1 (számítógép) lép"),
     QT_TRANSLATE_NOOP("Title", "Mirvel – %1 (számítógép) újra lép")},
};

} // namespace

// The name, and the result that holds one, stand in the title as they are.
QString TurnTitle(const QString& name, bool computer, bool again)
{
    return Filled(QCoreApplication::translate("Title", TurnTitles[computer][again]), {TitlePart(name)});
}

QString DemoTitle(const QString& name)
{
    return Filled(QCoreApplication::translate("Title", "Mirvel – Bemutató: %1 lép"), {TitlePart(name)});
}

QString ResultTitle(const QString& result)
{
    return Filled(QCoreApplication::translate("Title", "Mirvel – %1"), {TitlePart(result)});
}
