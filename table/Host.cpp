/*
 * Gives callers the main form, or one shared default host while MainForm is null.
 */
#include "Table.h"

TTableHost* MainForm = nullptr;
TSettingsStore* SettingsStore = nullptr;

TTableHost& Host()
{
    static TTableHost nothing;
    return MainForm ? *MainForm : nothing;
}
