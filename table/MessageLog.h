// The message log that the ball simulation writes to: the debug window, or a test's record.
// A board is given one (TMirvelTable::Log); without one nothing is logged, and nothing is
// composed.
#pragma once

#include <string>

struct TMessageLog {
    virtual ~TMessageLog() = default;
    // Whether the category's messages are shown. Asking may add the category to the log's
    // switches.
    virtual bool DebugFlagOn(const std::string& category) = 0;
    // Shows the text while its category is switched on.
    virtual void DebugLog(const std::string& text, const std::string& category) = 0;
    // The decimal separator of the numbers in messages; a point when empty.
    virtual std::string DecimalSeparator() const = 0;
};
