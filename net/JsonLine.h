// One line of the link read as JSON (RFC 8259): an object whose values are strings, integers,
// booleans or arrays of integers, the only kinds a message has. Anything else (null, a number
// with a fraction or an exponent, a nested object, an array of anything but integers) is a
// fault of its key; so is a key given twice. The first fault stops the reading, with what it is,
// the key it lies in and the byte where it was found.
//
// Whatever the line, each byte is looked at a bounded number of times and nothing nests: a
// hostile line costs what its length costs. Plain C++.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The largest magnitude of an integer taken: every integer of a message is far smaller, and
// any within it is exact in a 64-bit integer.
constexpr std::int64_t MaxJsonInteger = 1000LL * 1000 * 1000 * 1000 * 1000;
// The most keys an object may have: a message has at most seven. A key beyond is unknown.
constexpr std::size_t MaxJsonMembers = 16;

// What is wrong with a line, first found first: the faults of the JSON itself, then those of
// the message (Message.h) that its object does not make.
struct TLineFault {
    enum class TKind {
        None,
        NotJson,       // the text stops being JSON at the byte At
        NotObject,     // the JSON is not an object
        WrongKind,     // Key's value is of a kind the message does not have there
        OutOfRange,    // Key's value is of its kind, but not one the message allows
        BadText,       // Key's string (or Key itself) is not well-formed UTF-8 text
        DuplicateKey,  // Key is given twice
        UnknownKey,    // the message has no key Key
        MissingKey,    // the message lacks the key Key
        UnknownType,   // "type" names no message (Key holds what it names)
    };
    TKind Kind = TKind::None;
    std::string Key;
    std::size_t At = 0;
};

struct TJsonValue {
    enum class TKind { String, Integer, Boolean, Integers };
    TKind Kind = TKind::Integer;
    // A string in UTF-8, its escapes decoded, and its length in UTF-16 code units.
    std::string Text;
    int Utf16Length = 0;
    // An integer (within MaxJsonInteger) or a boolean (0 or 1).
    std::int64_t Integer = 0;
    std::vector<std::int64_t> Integers;
};

struct TJsonMember {
    std::string Key;
    TJsonValue Value;
};

// The members of the object that is the whole line, in their order; false with the fault when
// the line is no such object.
bool ReadJsonLine(std::string_view line, std::vector<TJsonMember>& members, TLineFault& fault);

// Appends the text as a JSON string, quotes and all: the quote, the backslash and the control
// characters escaped, everything else as it stands (UTF-8).
void AppendJsonString(std::string& out, std::string_view text);
