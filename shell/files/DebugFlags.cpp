/*
 * Takes the flags text apart by cutting pieces off the front of a view, copying only what is
 * returned. Cut splits an entry off at ";" and then its name at "=", which leaves the value in the
 * entry. ParseFlags and FlagState both go this way, so they agree on what an entry is.
 */
#include "DebugFlags.h"

#include <string_view>

namespace {

bool IsBlank(char c)
{
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and count as
    // blank.
    return static_cast<unsigned char>(c) <= 32;
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// CutToken on a view, so that a long text is parsed in one pass.
std::string_view Cut(std::string_view& text, std::string_view separator, bool trim)
{
    const size_t at = text.find(separator);
    if (at == std::string_view::npos) {
        const std::string_view token = text;
        text = {};
        return token;
    }
    std::string_view token = text.substr(0, at);
    text.remove_prefix(at + separator.size());
    if (trim) {
        token = Trimmed(token);
        text = Trimmed(text);
    }
    return token;
}

} // namespace

std::string CutToken(std::string& text, const std::string& separator, bool trim)
{
    std::string_view rest = text;
    // The token is copied before text is assigned, because both views point into text.
    const std::string token(Cut(rest, separator, trim));
    text = std::string(rest);
    return token;
}

std::vector<TFlagEntry> ParseFlags(const std::string& text)
{
    std::vector<TFlagEntry> entries;
    std::string_view rest = text;
    while (!rest.empty()) {
        std::string_view entry = Cut(rest, ";", true);
        const std::string_view name = Cut(entry, "=", true);
        // "a=b=c" gives the value "b=c", and an entry without "=" an empty one.
        entries.push_back({std::string(name), std::string(entry)});
    }
    return entries;
}

std::optional<bool> FlagState(const std::string& flags, const std::string& category)
{
    std::string_view rest = flags;
    while (!rest.empty()) {
        std::string_view entry = Cut(rest, ";", true);
        if (Cut(entry, "=", true) == category)
            return entry == "1";
    }
    return std::nullopt;
}

std::string WithFlagAdded(const std::string& flags, const std::string& category)
{
    // An earlier entry of that name stays in force, since FlagState stops at the first.
    return flags + ";" + category + "=0";
}

std::string FlagsText(const std::vector<TFlagItem>& items)
{
    std::string text;
    for (const TFlagItem& item : items)
        text += item.Name + (item.Checked ? "=1;" : "=0;");
    return text;
}
