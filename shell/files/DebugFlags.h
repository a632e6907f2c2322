// The debug flags text: which message categories the debug window shows.
//
// The text is a sequence of entries separated by ";", each a category name, "=" and a value;
// a category is on when its value is exactly "1". Spaces and control characters around
// entries, names and values are ignored, except in a text that is a single entry with neither
// ";" nor "=", which is taken whole. Names are compared byte for byte, case-sensitively.
// Examples: "Ball=1;" (written by the debug window's list), " Ball = 1 ;x=0", "Ball=1".
//
// Plain C++: the text comes from a file anyone can edit, so it is parsed without any
// assumption about its contents.
#pragma once

#include <optional>
#include <string>
#include <vector>

// The longest flags text taken from the settings, in characters: some 90,000 entries, where a
// real text has a few, and the debug window with as many opens in a fraction of a second. A
// longer text counts as missing (no debug window), and is left in the file as it is.
constexpr int MaxDebugFlagsLength = 1000 * 1000;

// Cuts the part before the first separator off text and returns it; text keeps the part after
// it. When trim is set both are trimmed of characters 0 to 32 at either end. Without a
// separator the whole text is the token, untrimmed, and text becomes empty.
std::string CutToken(std::string& text, const std::string& separator, bool trim);

struct TFlagEntry {
    std::string Name;
    std::string Value;
    bool IsOn() const { return Value == "1"; }
};

// Every entry of the text in order, empty ones included.
std::vector<TFlagEntry> ParseFlags(const std::string& text);

// Whether the first entry named category is on; nothing when the text has no such entry.
std::optional<bool> FlagState(const std::string& flags, const std::string& category);

// The text with an entry for category added, switched off: ";", the name and "=0".
std::string WithFlagAdded(const std::string& flags, const std::string& category);

// The text the debug window's list writes: "name=1;" or "name=0;" for each item in order.
struct TFlagItem {
    std::string Name;
    bool Checked;
};
std::string FlagsText(const std::vector<TFlagItem>& items);
