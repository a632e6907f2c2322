/*
 * Defines the log pointer, null at start, so logging begins switched off.
 */
#include "MessageLog.h"

#include "Table.h"

TMessageLog* MessageLog = nullptr;
TSettingsStore* SettingsStore = nullptr;
