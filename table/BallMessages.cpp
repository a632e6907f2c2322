// The "Ball" messages: the category, the numbers in them, and the line that describes a ball.
#include "BallMessages.h"

#include "MessageLog.h"
#include "NumberFormat.h"
#include "Table.h"

#include <initializer_list>

namespace {

const std::string BallCategory = "Ball";

} // namespace

bool BallMessagesOn()
{
    return MessageLog && MessageLog->DebugFlagOn(BallCategory);
}

void LogBallMessage(const std::string& text)
{
    if (MessageLog)
        MessageLog->DebugLog(text, BallCategory);
}

std::string MessageSeparator()
{
    std::string separator = MessageLog ? MessageLog->DecimalSeparator() : std::string();
    return separator.empty() ? "." : separator;
}

std::string TimeText(float time)
{
    return FormatGeneral(time, 5, 3, MessageSeparator());
}

// A tab, the index, a tab, X, a tab, Y, a tab, Speed (these three with three decimals), a tab
// and Direction in whole degrees: "\t0\t-5.000\t0.000\t0.000\t0" for ball 0 at rest at (-5, 0).
void TBall::Log(int index) const
{
    if (!BallMessagesOn())
        return;
    const std::string separator = MessageSeparator();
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
    LogBallMessage(line);
}
