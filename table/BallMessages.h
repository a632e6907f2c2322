// The "Ball" category of the message log, where the simulation reports every sub-step.
//
// A message is composed only after BallMessagesOn(log) said yes, and then handed to
// LogBallMessage: so nothing is formatted while the category is off (or there is no log), and
// the message log is asked about the category at the moment each message comes up.
#pragma once

#include "MessageLog.h"

#include <string>

// Whether "Ball" messages are shown (asking may add the category to the log's flags); never
// without a log.
bool BallMessagesOn(TMessageLog* log);
void LogBallMessage(TMessageLog* log, const std::string& text);

// The log's decimal separator, a point when it has none.
std::string MessageSeparator(const TMessageLog* log);
// A time in a message: at most 5 significant digits, plain or with an exponent of at least
// three digits.
std::string TimeText(float time, const TMessageLog* log);
