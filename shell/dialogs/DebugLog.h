// The program's message log (MessageLog.h) on the debug window: the debug flags of the
// settings, read at start-up, say which categories of messages the window shows.
//
// With no flags there is no window and nothing is logged. With flags the debug window opens
// with the main window, centred over it; closing it hides it for the rest of the run, and
// from then on the messages go nowhere.
#pragma once

#include "Debug.h"
#include "MessageLog.h"
#include "SettingsKey.h"

#include <map>
#include <string>

class QWidget;

class TDebugLog : public TMessageLog {
public:
    // Opens nothing yet: Open does, once the owner (the main window) is built. The flags are
    // read from the store and written there; without one they are not read.
    TDebugLog(QWidget* owner, TSettingsStore* store) : Owner(owner), Store(store) {}
    // The debug window goes first, while what it reports to is still there.
    ~TDebugLog() override;
    TDebugLog(const TDebugLog&) = delete;
    TDebugLog& operator=(const TDebugLog&) = delete;

    // Reads the debug flags and, when there are any, opens the debug window over the owner.
    void Open();

    // The debug flags: which message categories are shown (see DebugFlags.h). Read at start-up;
    // empty means that debugging is off. Changed by SaveDebugFlags only, which keeps the
    // answers of DebugFlagOn in step with it.
    std::string DebugFlags;
    // The debug window while it is open; null when there is none or it has been closed.
    TDebugForm* DebugForm = nullptr;

    // Whether the category's messages are shown; a category the flags do not hold yet is
    // added to them, switched off.
    bool DebugFlagOn(const std::string& category) override;
    // Shows the message in the debug window while its category is on.
    void DebugLog(const std::string& text, const std::string& category) override;
    // The user's decimal separator.
    std::string DecimalSeparator() const override;
    // Makes text the flags and writes it to the settings.
    void SaveDebugFlags(const std::string& text);

private:
    QWidget* Owner;
    TSettingsStore* Store;
    // What DebugFlagOn found for each category in the flags as they are: the simulation asks at
    // every step, and a long text is parsed once per category instead.
    std::map<std::string, bool> FlagsOn;
};
