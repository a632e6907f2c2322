/*
 * Builds titles from ProgramTitle, a dash, and a player's turn or a result.
 */
#include "Title.h"

namespace {

const QString Between = QStringLiteral(" – ");

} // namespace

QString TurnTitle(const QString& name, bool computer, bool again)
{
    QString who = name;
    if (computer)
        who += QStringLiteral(" (számítógép)");
    // With both flags set, "Anna" gives "Anna (számítógép) újra lép" after the dash.
    return ProgramTitle + Between + who + (again ? QStringLiteral(" újra lép") : QStringLiteral(" lép"));
}

QString ResultTitle(const QString& result)
{
    return ProgramTitle + Between + result;
}
