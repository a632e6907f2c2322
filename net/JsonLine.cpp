/*
 * Reads one line holding a flat JSON object into a list of keys and values, and writes strings as
 * JSON. ReadJsonLine walks the members with one TReader, whose position At is shared by its
 * methods; String, Integer and Value each read one piece starting there. Values are limited to
 * strings, integers, booleans and arrays of integers. A method that meets a fault records it
 * through Failed and returns false, which its callers pass up at once, so reading stops at the
 * first fault and the members read until then stay in the list.
 */
#include "JsonLine.h"

namespace {

// The reader of one line: where it is, and the first fault met.
struct TReader {
    std::string_view Text;
    std::size_t At = 0;
    TLineFault& Fault;

    // Returns false so that a caller can report and leave in one statement. A fault already
    // recorded is kept with its position, and later ones are ignored.
    bool Failed(TLineFault::TKind kind, std::string_view key = {})
    {
        if (Fault.Kind == TLineFault::TKind::None) {
            Fault.Kind = kind;
            Fault.Key = std::string(key);
            Fault.At = At;
        }
        return false;
    }
    bool NotJson() { return Failed(TLineFault::TKind::NotJson); }

    bool AtEnd() const { return At >= Text.size(); }
    // The zero given at the end matches no character the callers look for, so they need no bounds
    // check of their own; a zero byte in the text is refused in the same way.
    char Peek() const { return AtEnd() ? '\0' : Text[At]; }
    void Space()
    {
        while (!AtEnd() && (Text[At] == ' ' || Text[At] == '\t' || Text[At] == '\r' || Text[At] == '\n'))
            ++At;
    }
    bool Take(char c)
    {
        Space();
        if (Peek() != c)
            return false;
        ++At;
        return true;
    }

    bool String(std::string& text, int& utf16Length, std::string_view key);
    bool Hex4(unsigned& code);
    bool Integer(std::int64_t& number, std::string_view key);
    bool Value(TJsonValue& value, std::string_view key);
};

// Writes the code as one to four bytes, with six bits in each byte after the first. U+00E9 is
// below 0x800, so it becomes 0xc0 | 3 and 0x80 | 0x29, the bytes c3 a9. Surrogates are not checked
// here: the caller must have joined or refused them.
void AppendUtf8(std::string& text, char32_t code)
{
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xc0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3f));
    } else if (code < 0x10000) {
        text += static_cast<char>(0xe0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
        text += static_cast<char>(0x80 | (code & 0x3f));
    } else {
        text += static_cast<char>(0xf0 | (code >> 18));
        text += static_cast<char>(0x80 | ((code >> 12) & 0x3f));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
        text += static_cast<char>(0x80 | (code & 0x3f));
    }
}

// The length of the well-formed UTF-8 sequence at text[at] (no overlong form, no surrogate,
// nothing beyond U+10FFFF), with its code point; 0 when there is none.
std::size_t Utf8Sequence(std::string_view text, std::size_t at, char32_t& code)
{
    // Beyond the end a byte reads as 0, which is no continuation byte, so a sequence cut short
    // fails below.
    const auto byte = [&](std::size_t i) { return at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : 0u; };
    const unsigned lead = byte(0);
    std::size_t length = 0;
    char32_t least = 0;
    // c0 and c1 could only begin overlong forms, and f5 and above lie beyond U+10FFFF, so none of
    // them is taken as a lead byte.
    if (lead >= 0xc2 && lead <= 0xdf)
        length = 2, code = lead & 0x1f, least = 0x80;
    else if (lead >= 0xe0 && lead <= 0xef)
        length = 3, code = lead & 0x0f, least = 0x800;
    else if (lead >= 0xf0 && lead <= 0xf4)
        length = 4, code = lead & 0x07, least = 0x10000;
    else
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80)
            return 0;
        code = code << 6 | (byte(i) & 0x3f);
    }
    // Catches what the lead byte lets through: e0 80 80 decodes to 0, below its least of 0x800; ed
    // a0 80 is the surrogate d800; f4 90 80 80 is 0x110000.
    if (code < least || (code >= 0xd800 && code <= 0xdfff) || code > 0x10ffff)
        return 0;
    return length;
}

// Reads exactly four hex digits; on a bad one At stays there, so the fault points at it.
bool TReader::Hex4(unsigned& code)
{
    code = 0;
    for (int i = 0; i < 4; ++i, ++At) {
        const char c = Peek();
        const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (digit < 0)
            return NotJson();
        code = code << 4 | static_cast<unsigned>(digit);
    }
    return true;
}

// The string at the quote (the reader just past it), decoded; a fault of its text is the key's.
bool TReader::String(std::string& text, int& utf16Length, std::string_view key)
{
    text.clear();
    utf16Length = 0;
    while (true) {
        if (AtEnd())
            return NotJson();
        const unsigned char c = static_cast<unsigned char>(Text[At]);
        if (c == '"') {
            ++At;
            return true;
        }
        if (c < 0x20)
            return NotJson();
        if (c == '\\') {
            ++At;
            const char escape = Peek();
            ++At;
            switch (escape) {
            case '"': text += '"'; break;
            case '\\': text += '\\'; break;
            case '/': text += '/'; break;
            case 'b': text += '\b'; break;
            case 'f': text += '\f'; break;
            case 'n': text += '\n'; break;
            case 'r': text += '\r'; break;
            case 't': text += '\t'; break;
            case 'u': {
                unsigned code = 0;
                if (!Hex4(code))
                    return false;
                if (code >= 0xdc00 && code <= 0xdfff)
                    return Failed(TLineFault::TKind::BadText, key);
                if (code >= 0xd800 && code <= 0xdbff) {
                    // A high surrogate: its low one follows as an escape too.
                    unsigned low = 0;
                    if (Peek() != '\\' || At + 1 >= Text.size() || Text[At + 1] != 'u')
                        return Failed(TLineFault::TKind::BadText, key);
                    At += 2;
                    if (!Hex4(low))
                        return false;
                    if (low < 0xdc00 || low > 0xdfff)
                        return Failed(TLineFault::TKind::BadText, key);
                    // Joins the pair: d83d de00 gives 0x10000 + (0x3d << 10) + 0x200, which is
                    // 0x1f600. It counts as two UTF-16 units, one added here and one after the
                    // switch.
                    code = 0x10000 + ((code - 0xd800) << 10) + (low - 0xdc00);
                    ++utf16Length;
                }
                AppendUtf8(text, code);
                break;
            }
            default:
                // Steps back so that the fault lies at the unknown letter, not behind it.
                --At;
                return NotJson();
            }
            ++utf16Length;
            continue;
        }
        if (c < 0x80) {
            text += static_cast<char>(c);
            ++At;
            ++utf16Length;
            continue;
        }
        char32_t code = 0;
        const std::size_t length = Utf8Sequence(Text, At, code);
        if (length == 0)
            return Failed(TLineFault::TKind::BadText, key);
        text.append(Text.substr(At, length));
        At += length;
        // UTF-16 needs a pair from U+10000 on, so a character written raw counts the same as one
        // written as two escapes.
        utf16Length += code >= 0x10000 ? 2 : 1;
    }
}

// A JSON number that must be an integer: -?(0|[1-9][0-9]*), with neither fraction nor exponent.
bool TReader::Integer(std::int64_t& number, std::string_view key)
{
    const bool negative = Peek() == '-';
    if (negative)
        ++At;
    if (Peek() < '0' || Peek() > '9')
        return NotJson();
    number = 0;
    bool tooLarge = false;
    // After a leading 0 no further digit is read, so 012 leaves 12 behind, and the caller fails
    // where it expects a comma or a closing bracket.
    if (Peek() == '0') {
        ++At;
    } else {
        while (Peek() >= '0' && Peek() <= '9') {
            // The number stops growing once it is past MaxJsonInteger, but its digits are still
            // consumed, so that a fraction or exponent behind them is found and reported as the
            // wrong kind first.
            if (number <= MaxJsonInteger)
                number = number * 10 + (Peek() - '0');
            tooLarge = tooLarge || number > MaxJsonInteger;
            ++At;
        }
    }
    if (Peek() == '.' || Peek() == 'e' || Peek() == 'E')
        return Failed(TLineFault::TKind::WrongKind, key);
    if (tooLarge)
        return Failed(TLineFault::TKind::OutOfRange, key);
    if (negative)
        number = -number;
    return true;
}

bool TReader::Value(TJsonValue& value, std::string_view key)
{
    Space();
    const char c = Peek();
    if (c == '"') {
        ++At;
        value.Kind = TJsonValue::TKind::String;
        return String(value.Text, value.Utf16Length, key);
    }
    if (c == '-' || (c >= '0' && c <= '9')) {
        value.Kind = TJsonValue::TKind::Integer;
        return Integer(value.Integer, key);
    }
    // Only the word itself is compared: truex passes here and fails in ReadJsonLine, where a comma
    // or the closing brace must follow.
    if (Text.substr(At, 4) == "true" || Text.substr(At, 5) == "false") {
        value.Kind = TJsonValue::TKind::Boolean;
        value.Integer = c == 't';
        At += c == 't' ? 4 : 5;
        return true;
    }
    if (c == '[') {
        ++At;
        value.Kind = TJsonValue::TKind::Integers;
        // An empty array is accepted only here; in the loop a number must follow each comma, so
        // [1,] is refused.
        if (Take(']'))
            return true;
        do {
            Space();
            const char first = Peek();
            if (first != '-' && (first < '0' || first > '9'))
                return first == '"' || first == '[' || first == '{' || first == 't' || first == 'f' || first == 'n'
                           ? Failed(TLineFault::TKind::WrongKind, key)
                           : NotJson();
            std::int64_t number = 0;
            if (!Integer(number, key))
                return false;
            value.Integers.push_back(number);
        } while (Take(','));
        return Take(']') || NotJson();
    }
    if (c == '{' || Text.substr(At, 4) == "null")
        return Failed(TLineFault::TKind::WrongKind, key);
    return NotJson();
}

} // namespace

// The members and the fault are reset first, so a caller may reuse both from line to line. Members
// are kept in the order they came.
bool ReadJsonLine(std::string_view line, std::vector<TJsonMember>& members, TLineFault& fault)
{
    members.clear();
    fault = {};
    TReader reader{line, 0, fault};
    reader.Space();
    if (reader.AtEnd())
        return reader.NotJson();
    if (reader.Peek() != '{') {
        // Some other JSON value, or no JSON at all: either way no message.
        const char c = reader.Peek();
        const bool json = c == '"' || c == '[' || c == '-' || (c >= '0' && c <= '9') || line.substr(reader.At, 4) == "true"
                          || line.substr(reader.At, 5) == "false" || line.substr(reader.At, 4) == "null";
        return reader.Failed(json ? TLineFault::TKind::NotObject : TLineFault::TKind::NotJson);
    }
    ++reader.At;
    if (!reader.Take('}')) {
        do {
            reader.Space();
            if (reader.Peek() != '"')
                return reader.NotJson();
            ++reader.At;
            TJsonMember member;
            int length = 0;
            if (!reader.String(member.Key, length, {}))
                return false;
            for (const TJsonMember& earlier : members)
                if (earlier.Key == member.Key)
                    return reader.Failed(TLineFault::TKind::DuplicateKey, member.Key);
            // No message has as many keys: the search for a key given twice stays short.
            if (members.size() == MaxJsonMembers)
                return reader.Failed(TLineFault::TKind::UnknownKey, member.Key);
            if (!reader.Take(':'))
                return reader.NotJson();
            if (!reader.Value(member.Value, member.Key))
                return false;
            members.push_back(std::move(member));
        } while (reader.Take(','));
        if (!reader.Take('}'))
            return reader.NotJson();
    }
    reader.Space();
    // Anything but blanks after the closing brace makes the whole line no JSON.
    return reader.AtEnd() || reader.NotJson();
}

void AppendJsonString(std::string& out, std::string_view text)
{
    static const char hex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            out += "\\u00";
            out += hex[byte >> 4];
            out += hex[byte & 15];
        } else {
            out += c;
        }
    }
    out += '"';
}
