/*
 * Reads JSON text in one forward pass, where the caller asks for the values in their order and no
 * tree is built. At is the shared position: Peek passes blanks and tells the kind of value there,
 * and the reading methods move At past what they take. EnterObject or EnterArray opens a level,
 * then Member or Element is called until it returns false, and the value it announces must be read
 * or skipped before the next call. The first fault is kept with its position and stops the
 * reading, so a false result can mean another kind of value, the end of a container or a fault;
 * Fault tells them apart.
 */
#include "JsonScanner.h"

#include <QCoreApplication>
#include <QStringDecoder>
#include <charconv>
#include <cstring>
#include <limits>

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Appends the code point in UTF-8.
void AppendUtf8(std::string& text, char32_t code)
{
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xc0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3f));
    } else if (code < 0x10000) {
        // U+20AC takes this branch and becomes the three bytes e2 82 ac: the top 4 bits, then
        // twice 6 bits.
        text += static_cast<char>(0xe0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
        text += static_cast<char>(0x80 | (code & 0x3f));
    } else {
        // Four bytes hold 21 bits; the largest code a surrogate pair can give is 0x10ffff, so the
        // first byte is at most f4.
        text += static_cast<char>(0xf0 | (code >> 18));
        text += static_cast<char>(0x80 | ((code >> 12) & 0x3f));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
        text += static_cast<char>(0x80 | (code & 0x3f));
    }
}

// The bytes are UTF-8 (RFC 3629): no lone continuation byte, no cut sequence, neither too long
// a form nor a surrogate nor beyond U+10FFFF, as Qt's decoder takes them.
bool IsUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder works only when its result is turned into a QString, so hasError means something
    // only after this line, though the text itself is not used.
    const QString decoded = decoder(bytes);
    return !decoder.hasError();
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

// The strings in Few stay, and Add writes over them; from here on Count alone tells which of them
// belong to the object. Many must be emptied, as Add takes an empty Many for one not yet filled.
void TJsonScanner::TObjectKeys::Clear()
{
    Count = 0;
    Many.clear();
}

// False for a key the object already has. The first FewKeys keys are compared one by one, and
// later ones are looked up in the set Many.
bool TJsonScanner::TObjectKeys::Add(const std::string& key)
{
    if (Count < FewKeys) {
        for (std::size_t i = 0; i < Count; ++i)
            if (Few[i] == key)
                return false;
        if (Count == Few.size())
            Few.emplace_back();
        Few[Count++].assign(key);
        return true;
    }
    // The first key beyond FewKeys moves the earlier ones into the set, or a repeat of one of
    // those would go unnoticed.
    if (Many.empty())
        Many.insert(Few.begin(), Few.begin() + static_cast<std::ptrdiff_t>(Count));
    ++Count;
    return Many.insert(key).second;
}

// Returns false in every case, so that callers can return its result. Only the first fault is
// stored: later ones follow from it, and At may have moved by then.
bool TJsonScanner::Failed(const QString& fault)
{
    if (Fault.isEmpty()) {
        Fault = fault;
        FaultAt = At;
    }
    return false;
}

void TJsonScanner::Space()
{
    while (At < Text.size() && (Text[At] == ' ' || Text[At] == '\t' || Text[At] == '\n' || Text[At] == '\r'))
        ++At;
}

TJsonScanner::TKind TJsonScanner::Peek()
{
    Space();
    // After a fault the answer is End wherever At stands, so the methods that begin with Peek read
    // nothing more.
    if (!Fault.isEmpty() || At >= Text.size())
        return TKind::End;
    switch (Text[At]) {
    case '{':
        return TKind::Object;
    case '[':
        return TKind::Array;
    case '"':
        return TKind::String;
    case 't':
        return TKind::True;
    case 'f':
        return TKind::False;
    case 'n':
        return TKind::Null;
    // A closing bracket is no value. Answering End without a fault lets Element and Member report
    // a missing value in "[1,]" or {"a":}.
    case ']':
    case '}':
        return TKind::End;
    default:
        if (Text[At] == '-' || IsDigit(Text[At]))
            return TKind::Number;
        Failed(QCoreApplication::translate("JsonScanner", "váratlan karakter"));
        return TKind::End;
    }
}

bool TJsonScanner::EnterObject()
{
    // Another kind of value gives false without a fault and without moving past it, so the caller
    // can try another method.
    if (Peek() != TKind::Object)
        return false;
    // Checked before Depth grows: Depth is the index into First and reaches MaxJsonDepth at most.
    // The limit also bounds the recursion of Skip.
    if (Depth == MaxJsonDepth)
        return Failed(QCoreApplication::translate("JsonScanner", "túl mélyen egymásba ágyazott tömbök és objektumok"));
    ++At;
    First[++Depth] = true;
    // Arrays count in Depth but have no entry of their own made here, so an object inside several
    // arrays can need more than one new entry.
    if (Keys.size() <= static_cast<std::size_t>(Depth))
        Keys.resize(static_cast<std::size_t>(Depth) + 1);
    Keys[static_cast<std::size_t>(Depth)].Clear();
    return true;
}

bool TJsonScanner::EnterArray()
{
    if (Peek() != TKind::Array)
        return false;
    if (Depth == MaxJsonDepth)
        return Failed(QCoreApplication::translate("JsonScanner", "túl mélyen egymásba ágyazott tömbök és objektumok"));
    ++At;
    First[++Depth] = true;
    return true;
}

// Before every value but the first a comma; after the last, the close.
bool TJsonScanner::Next(char close)
{
    // False means either that the container was closed and left, or that there is a fault. In "[1
    // 2]" the second call finds "2" where a comma must stand.
    Space();
    if (!Fault.isEmpty())
        return false;
    if (At >= Text.size())
        return Failed(QCoreApplication::translate("JsonScanner", "váratlanul véget ér"));
    if (Text[At] == close) {
        ++At;
        // The outer container's First and Keys entries count again from here; they were kept while
        // the inner one was read.
        --Depth;
        return false;
    }
    if (!First[Depth]) {
        if (Text[At] != ',')
            return Failed(QCoreApplication::translate("JsonScanner", "hiányzik egy vessző"));
        ++At;
        Space();
    }
    // Cleared before the value is read, so the next call asks for a comma. A comma before the
    // close is taken above, and the caller then finds no value after it.
    First[Depth] = false;
    return true;
}

bool TJsonScanner::Member(std::string& key)
{
    if (!Next('}'))
        return false;
    if (At >= Text.size() || Text[At] != '"')
        return Failed(QCoreApplication::translate("JsonScanner", "egy kulcs helyén más áll"));
    // Kept so that the fault of a repeated key points at its opening quote and not behind it.
    const qsizetype keyAt = At;
    key.clear();
    if (!ScanString(&key))
        return false;
    if (!Keys[static_cast<std::size_t>(Depth)].Add(key)) {
        At = keyAt;
        return Failed(QCoreApplication::translate("JsonScanner", "egy kulcs kétszer áll ugyanabban az objektumban"));
    }
    Space();
    if (At >= Text.size() || Text[At] != ':')
        return Failed(QCoreApplication::translate("JsonScanner", "hiányzik egy kettőspont"));
    ++At;
    // Peek also passes the blanks, so on success At stands at the value's first character.
    if (Peek() == TKind::End)
        return Failed(QCoreApplication::translate("JsonScanner", "hiányzik egy érték"));
    return true;
}

bool TJsonScanner::Element()
{
    if (!Next(']'))
        return false;
    if (Peek() == TKind::End)
        return Failed(QCoreApplication::translate("JsonScanner", "hiányzik egy érték"));
    return true;
}

bool TJsonScanner::String(std::string& text)
{
    if (Peek() != TKind::String)
        return false;
    text.clear();
    return ScanString(&text);
}

// The closing quote is looked for first, then the bytes before it are looked at together: a
// long base64 string is passed over at the speed of memory.
bool TJsonScanner::RawString(std::string_view& text)
{
    // False without a fault leaves At at the opening quote, so String can be called next for the
    // same value.
    if (Peek() != TKind::String)
        return false;
    const char* begin = Text.data() + At + 1;
    // This may find an escaped quote, as in "a\"b", but then a backslash stands before it and the
    // check below refuses the string.
    const char* end = static_cast<const char*>(std::memchr(begin, '"', static_cast<std::size_t>(Text.size() - At - 1)));
    if (!end)
        return false;  // String finds the fault
    // Gathers the result over all bytes without leaving the loop early, which keeps the loop free
    // of branches on the data.
    unsigned escapedOrNotAscii = 0;
    for (const char* c = begin; c < end; ++c) {
        const auto byte = static_cast<unsigned char>(*c);
        escapedOrNotAscii |= static_cast<unsigned>(byte < 0x20) | static_cast<unsigned>(byte >= 0x80) |
                             static_cast<unsigned>(byte == '\\');
    }
    if (escapedOrNotAscii)
        return false;  // not raw: String reads it, and finds its faults
    // The view points into Text and copies nothing, so it holds only as long as those bytes do.
    text = std::string_view(begin, static_cast<std::size_t>(end - begin));
    At = end - Text.data() + 1;
    return true;
}

bool TJsonScanner::Number(double& number)
{
    return Peek() == TKind::Number && ScanNumber(&number);
}

bool TJsonScanner::Boolean(bool& value)
{
    const TKind kind = Peek();
    if (kind != TKind::True && kind != TKind::False)
        return false;
    value = kind == TKind::True;
    return Literal(value ? "true" : "false");
}

// What is skipped is checked as strictly as what is read, repeated keys included; only the values
// are not stored.
bool TJsonScanner::Skip()
{
    std::string key;
    switch (Peek()) {
    case TKind::Object:
        if (!EnterObject())
            return false;
        while (Member(key))
            if (!Skip())
                return false;
        // The loop also ends when Member fails, and only Fault tells that from the closing
        // bracket.
        return Fault.isEmpty();
    case TKind::Array:
        if (!EnterArray())
            return false;
        while (Element())
            if (!Skip())
                return false;
        return Fault.isEmpty();
    case TKind::String:
        return ScanString(nullptr);
    case TKind::Number:
        return ScanNumber(nullptr);
    case TKind::True:
        return Literal("true");
    case TKind::False:
        return Literal("false");
    case TKind::Null:
        return Literal("null");
    case TKind::End:
        break;
    }
    return Failed(At < Text.size() ? QCoreApplication::translate("JsonScanner", "hiányzik egy érték") : QCoreApplication::translate("JsonScanner", "váratlanul véget ér"));
}

bool TJsonScanner::Finished()
{
    Space();
    if (!Fault.isEmpty())
        return false;
    if (At < Text.size())
        return Failed(QCoreApplication::translate("JsonScanner", "a szöveg vége után még áll valami"));
    return true;
}

bool TJsonScanner::Literal(std::string_view word)
{
    // What follows the word is not looked at here: in "truex" the "x" is left for the next call to
    // refuse.
    if (Text.size() - At < static_cast<qsizetype>(word.size()) ||
        std::string_view(Text.data() + At, word.size()) != word)
        return Failed(QCoreApplication::translate("JsonScanner", "váratlan karakter"));
    At += static_cast<qsizetype>(word.size());
    return true;
}

// A \u escape of a character beyond the 16 bits is a pair of surrogates; a lone one stands
// for no character and is read as U+FFFD.
bool TJsonScanner::ScanString(std::string* text)
{
    // At must stand at an opening quote. With a null text the string is only checked; after a
    // failure the text may hold the part read so far.
    ++At;  // the opening quote
    for (;;) {
        if (At >= Text.size())
            return Failed(QCoreApplication::translate("JsonScanner", "váratlanul véget ér egy szöveg"));
        const char c = Text[At];
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"') {
            ++At;
            return true;
        }
        if (byte < 0x20)
            return Failed(QCoreApplication::translate("JsonScanner", "vezérlőkarakter áll egy szövegben"));
        // A run of bytes beyond ASCII holds whole sequences, or is no UTF-8.
        if (byte >= 0x80) {
            qsizetype end = At;
            while (end < Text.size() && static_cast<unsigned char>(Text[end]) >= 0x80)
                ++end;
            // At still stands at the start of the run, so the fault points there and not at the
            // exact byte.
            if (!IsUtf8(Text.sliced(At, end - At)))
                return Failed(QCoreApplication::translate("JsonScanner", "hibás UTF-8 bájtsor"));
            // The bytes are copied from Text as they stand, not made again from the decoded form.
            if (text)
                text->append(Text.data() + At, static_cast<std::size_t>(end - At));
            At = end;
            continue;
        }
        if (c != '\\') {
            if (text)
                *text += c;
            ++At;
            continue;
        }
        if (At + 1 >= Text.size())
            return Failed(QCoreApplication::translate("JsonScanner", "váratlanul véget ér egy szöveg"));
        const char escaped = Text[At + 1];
        At += 2;
        char plain = 0;
        switch (escaped) {
        case '"': plain = '"'; break;
        case '\\': plain = '\\'; break;
        case '/': plain = '/'; break;
        case 'b': plain = '\b'; break;
        case 'f': plain = '\f'; break;
        case 'n': plain = '\n'; break;
        case 'r': plain = '\r'; break;
        case 't': plain = '\t'; break;
        case 'u': break;
        default:
            // Steps back so that the fault points at the backslash.
            At -= 2;
            return Failed(QCoreApplication::translate("JsonScanner", "hibás \\-jelsorozat"));
        }
        if (plain) {
            if (text)
                *text += plain;
            continue;
        }
        // Moves At only when all four digits are there.
        const auto hex4 = [this](char32_t& code) {
            if (Text.size() - At < 4)
                return false;
            code = 0;
            for (int i = 0; i < 4; ++i) {
                const int digit = HexValue(Text[At + i]);
                if (digit < 0)
                    return false;
                code = code << 4 | static_cast<char32_t>(digit);
            }
            At += 4;
            return true;
        };
        char32_t code = 0;
        if (!hex4(code))
            return Failed(QCoreApplication::translate("JsonScanner", "hibás \\u-jelsorozat"));
        if (code >= 0xd800 && code <= 0xdbff && Text.size() - At >= 6 && Text[At] == '\\' && Text[At + 1] == 'u') {
            const qsizetype back = At;
            At += 2;
            char32_t low = 0;
            if (hex4(low) && low >= 0xdc00 && low <= 0xdfff)
                code = 0x10000 + ((code - 0xd800) << 10) + (low - 0xdc00);
            else
                At = back;  // not its pair: the next escape stands on its own
        }
        if (code >= 0xd800 && code <= 0xdfff)
            code = 0xfffd;
        if (text)
            AppendUtf8(*text, code);
    }
}

// The number as RFC 8259 writes it: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?. One beyond
// the doubles is infinite (or 0 when it is too small), as the checks of its value then say.
bool TJsonScanner::ScanNumber(double* number)
{
    const qsizetype start = At;
    const auto digits = [this] {
        const qsizetype from = At;
        while (At < Text.size() && IsDigit(Text[At]))
            ++At;
        return At > from;
    };
    if (At < Text.size() && Text[At] == '-')
        ++At;
    // After a leading 0 no further digit is taken: "01" is read as 0, and the "1" left behind is a
    // fault for the next call.
    if (At < Text.size() && Text[At] == '0')
        ++At;
    else if (!digits())
        return Failed(QCoreApplication::translate("JsonScanner", "hibás szám"));
    if (At < Text.size() && Text[At] == '.') {
        ++At;
        if (!digits())
            return Failed(QCoreApplication::translate("JsonScanner", "hibás szám"));
    }
    bool smallExponent = false;
    if (At < Text.size() && (Text[At] == 'e' || Text[At] == 'E')) {
        ++At;
        if (At < Text.size() && (Text[At] == '+' || Text[At] == '-'))
            smallExponent = Text[At++] == '-';
        if (!digits())
            return Failed(QCoreApplication::translate("JsonScanner", "hibás szám"));
    }
    // Skip needs only the form checked, not the value.
    if (!number)
        return true;
    const char* first = Text.data() + start;
    const std::from_chars_result read = std::from_chars(first, Text.data() + At, *number);
    // std::from_chars leaves the number unassigned when it is out of range, so it is set here:
    // 1e400 becomes infinity and -1e400 minus infinity.
    if (read.ec == std::errc::result_out_of_range) {
        const double magnitude = smallExponent ? 0.0 : std::numeric_limits<double>::infinity();
        *number = *first == '-' ? -magnitude : magnitude;
    }
    return true;
}
