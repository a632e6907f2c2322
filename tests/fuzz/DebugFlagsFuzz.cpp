// Any text may stand in the settings file as the debug flags: parsing it must neither crash
// nor hang, and what the parser promises must hold for every input.
#include "DebugFlags.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);

    // Untrimmed, a cut keeps every character: token, separator and rest give the text back.
    for (const std::string separator : {";", "="}) {
        std::string rest = text;
        const std::string token = CutToken(rest, separator, false);
        if (text.find(separator) != std::string::npos ? token + separator + rest != text : token != text || !rest.empty())
            std::abort();
    }

    const std::vector<TFlagEntry> entries = ParseFlags(text);
    for (const TFlagEntry& entry : entries)
        if (entries.size() > 1 && entry.Name.find(';') != std::string::npos)
            std::abort();

    // A category looked up and not found is added, and then found, switched off.
    // The lookup agrees with the parsed entries.
    std::optional<bool> first;
    for (const TFlagEntry& entry : entries) {
        if (entry.Name == "Ball") {
            first = entry.IsOn();
            break;
        }
    }
    if (FlagState(text, "Ball") != first)
        std::abort();

    // A category looked up and not found is added, and then found, switched off.
    if (!first && FlagState(WithFlagAdded(text, "Ball"), "Ball") != false)
        std::abort();
    return 0;
}
