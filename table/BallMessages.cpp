// The "Ball" messages: the category, the numbers in them, and the line that describes a ball.
#include "BallMessages.h"

#include "NumberFormat.h"
#include "Table.h"

#include <initializer_list>

namespace {

const std::string BallCategory = "Ball";

} // namespace

bool BallMessagesOn(TMessageLog* log)
{
    return log && log->DebugFlagOn(BallCategory);
}

void LogBallMessage(TMessageLog* log, const std::string& text)
{
    if (log)
        log->DebugLog(text, BallCategory);
}

std::string MessageSeparator(const TMessageLog* log)
{
    std::string separator = log ? log->DecimalSeparator() : std::string();
    return separator.empty() ? "." : separator;
}

std::string TimeText(float time, const TMessageLog* log)
{
    return FormatGeneral(time, 5, 3, MessageSeparator(log));
}

// A tab, the index, a tab, X, a tab, Y, a tab, Speed (these three with three decimals), a tab
// and Direction in whole degrees: "\t0\t-5.000\t0.000\t0.000\t0" for ball 0 at rest at (-5, 0).
void TBall::Log(int index, TMessageLog* log) const
{
    if (!BallMessagesOn(log))
        return;
    const std::string separator = MessageSeparator(log);
    const double degrees = Direction / 3.141592653589793 * 180;
    std::string line;
    line.reserve(48);
    line += '\t';
    line += std::to_string(index);
    for (const float value : {X, Y, Speed}) {
        line += '\t';
        line += FormatFixed(value, 5, 3, separator);
    }
    line += '\t';
    line += FormatFixed(degrees, 5, 0, separator);
    LogBallMessage(log, line);
}
