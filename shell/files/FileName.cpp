#include "FileName.h"

namespace {

// The first character that a byte stands for when it is no part of UTF-8.
constexpr char16_t LoneByteBase = 0xdc00;

// The length of the UTF-8 sequence at i and its character, or 0 when the bytes there are no
// such sequence: a lead byte with the right number of continuation bytes (10xxxxxx), in its
// shortest form, no surrogate and no character beyond U+10FFFF.
int Sequence(const QByteArray& bytes, qsizetype i, char32_t& character)
{
    const auto byte = [&bytes](qsizetype at) { return static_cast<unsigned char>(bytes[at]); };
    const unsigned char lead = byte(i);
    int length = 0;
    char32_t value = 0, least = 0;
    if (lead < 0x80)
        return character = lead, 1;
    if ((lead & 0xe0) == 0xc0)
        length = 2, value = lead & 0x1f, least = 0x80;
    else if ((lead & 0xf0) == 0xe0)
        length = 3, value = lead & 0x0f, least = 0x800;
    else if ((lead & 0xf8) == 0xf0)
        length = 4, value = lead & 0x07, least = 0x10000;
    else
        return 0;
    if (i + length > bytes.size())
        return 0;
    for (int k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xc0) != 0x80)
            return 0;
        value = (value << 6) | (byte(i + k) & 0x3f);
    }
    if (value < least || value > 0x10ffff || (value >= 0xd800 && value <= 0xdfff))
        return 0;
    character = value;
    return length;
}

} // namespace

QString FileNameText(const QByteArray& name)
{
    QString text;
    text.reserve(name.size());
    for (qsizetype i = 0; i < name.size();) {
        char32_t character = 0;
        const int length = Sequence(name, i, character);
        if (length == 0) {
            text += QChar(static_cast<char16_t>(LoneByteBase + static_cast<unsigned char>(name[i])));
            ++i;
        } else {
            text += QString::fromUcs4(&character, 1);
            i += length;
        }
    }
    return text;
}

QByteArray SystemFileName(const QString& name)
{
    QByteArray bytes;
    bytes.reserve(name.size());
    QString run;  // characters that go as UTF-8
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        const bool pairEnd = i > 0 && name[i - 1].isHighSurrogate();
        if (c >= LoneByteBase + 0x80 && c <= LoneByteBase + 0xff && !pairEnd) {
            bytes += run.toUtf8();
            run.clear();
            bytes += static_cast<char>(c - LoneByteBase);
        } else {
            run += name[i];
        }
    }
    bytes += run.toUtf8();
    return bytes;
}
