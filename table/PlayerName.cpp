#include "PlayerName.h"

namespace {

bool IsWhiteSpace(char32_t c)
{
    return (c >= 0x09 && c <= 0x0d) || c == 0x20 || c == 0x85 || c == 0xa0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200a) || c == 0x2028 || c == 0x2029 || c == 0x202f || c == 0x205f || c == 0x3000;
}

// The white space code points all take one to three bytes. A lead byte 0xxxxxxx stands
// alone, 110xxxxx takes one continuation byte 10xxxxxx, 1110xxxx two; the code point is the
// x bits in order.
constexpr char32_t NoCodePoint = 0xffffffff;

// The code point of the bytes, or NoCodePoint when they are not one (of at most three bytes).
char32_t CodePoint(std::string_view bytes)
{
    const auto byte = [&bytes](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const auto continues = [&](std::size_t i) { return (byte(i) & 0xc0) == 0x80; };
    switch (bytes.size()) {
    case 1:
        return byte(0) < 0x80 ? byte(0) : NoCodePoint;
    case 2:
        if ((byte(0) & 0xe0) == 0xc0 && continues(1))
            return (char32_t(byte(0) & 0x1f) << 6) | (byte(1) & 0x3f);
        return NoCodePoint;
    case 3:
        if ((byte(0) & 0xf0) == 0xe0 && continues(1) && continues(2))
            return (char32_t(byte(0) & 0x0f) << 12) | (char32_t(byte(1) & 0x3f) << 6) | (byte(2) & 0x3f);
        return NoCodePoint;
    }
    return NoCodePoint;
}

// How many bytes of white space the name begins with: the one-, two- or three-byte code
// point there, when it is white space.
std::size_t SpaceAtStart(std::string_view name)
{
    for (std::size_t length = 1; length <= 3 && length <= name.size(); ++length)
        if (const char32_t c = CodePoint(name.substr(0, length)); c != NoCodePoint)
            return IsWhiteSpace(c) ? length : 0;
    return 0;
}

// The same at its end: the last code point begins at its lead byte, the last byte that is not
// a continuation byte.
std::size_t SpaceAtEnd(std::string_view name)
{
    for (std::size_t length = 1; length <= 3 && length <= name.size(); ++length)
        if (const char32_t c = CodePoint(name.substr(name.size() - length)); c != NoCodePoint)
            return IsWhiteSpace(c) ? length : 0;
    return 0;
}

} // namespace

std::string_view ShownName(std::string_view name)
{
    for (std::size_t space = SpaceAtStart(name); space > 0; space = SpaceAtStart(name))
        name.remove_prefix(space);
    for (std::size_t space = SpaceAtEnd(name); space > 0; space = SpaceAtEnd(name))
        name.remove_suffix(space);
    return name;
}
