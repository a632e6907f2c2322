// The "Ball" category of the message log, where the simulation reports every sub-step.
//
// A message is composed only after BallMessagesOn() said yes, and then handed to
// LogBallMessage: so nothing is formatted while the category is off, and the message log is
// asked about the category at the moment each message comes up.
#pragma once

#include <string>

// Whether "Ball" messages are shown (asking may add the category to the log's flags).
bool BallMessagesOn();
void LogBallMessage(const std::string& text);

// The user's decimal separator, a point when the message log has none.
std::string MessageSeparator();
// A time in a message: at most 5 significant digits, plain or with an exponent of at least
// three digits.
std::string TimeText(float time);
