#include "IniValue.h"

#include <QDataStream>
#include <QIODevice>
#include <QStringList>
#include <QVariant>

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

qsizetype SkipBlanks(QByteArrayView bytes, qsizetype i)
{
    while (i < bytes.size() && IsBlank(bytes[i]))
        ++i;
    return i;
}

// The value of a hex or octal digit, or -1.
int DigitValue(char c, int base)
{
    int value = -1;
    if (c >= '0' && c <= '9')
        value = c - '0';
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    return value < base ? value : -1;
}

// Reads the escape after a backslash at i - 1 into the text; where the value goes on.
// A character by its number takes every digit that follows, its number kept in 16 bits.
qsizetype ReadEscape(QByteArrayView bytes, qsizetype i, QString& text)
{
    static const char Simple[][2] = {{'a', '\a'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'},  {'r', '\r'}, {'t', '\t'},
                                     {'v', '\v'}, {'"', '"'},  {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
    if (i >= bytes.size())
        return i;
    const char c = bytes[i++];
    for (const auto& escape : Simple)
        if (c == escape[0]) {
            text += QLatin1Char(escape[1]);
            return i;
        }
    int base = 0;
    char16_t number = 0;
    if (c == 'x' && i < bytes.size() && DigitValue(bytes[i], 16) >= 0) {
        base = 16;
    } else if (DigitValue(c, 8) >= 0) {
        base = 8;
        number = static_cast<char16_t>(DigitValue(c, 8));
    } else if ((c == '\n' || c == '\r') && i < bytes.size() && (bytes[i] == '\n' || bytes[i] == '\r') && bytes[i] != c) {
        return i + 1;  // the line goes on after a line's end of two characters
    }
    if (base == 0)
        return i;  // a line's end, or a character that stands for nothing: passed over
    for (int digit; i < bytes.size() && (digit = DigitValue(bytes[i], base)) >= 0; ++i)
        number = static_cast<char16_t>(number * base + digit);
    text += QChar(number);
    return i;
}

// Blanks at the end of an unquoted item are not part of it, down to the text that an escape
// or a quote made.
void DropTrailingBlanks(QString& text, qsizetype keep)
{
    qsizetype size = text.size();
    while (size > keep && (text[size - 1] == u' ' || text[size - 1] == u'\t'))
        --size;
    text.truncate(size);
}

// The value of a typed form, as QSettings makes it and the store would take its text: a
// QVariant kept as QDataStream writes it ("@Variant(...)", "@DateTime(...)").
QString StreamedText(const QString& inside, QDataStream::Version version)
{
    QByteArray bytes = inside.toLatin1();
    QDataStream stream(&bytes, QIODevice::ReadOnly);
    stream.setVersion(version);
    QVariant value;
    stream >> value;
    return value.toString();
}

// What an item of the value stands for, as a text.
QString ItemText(const QString& item)
{
    if (!item.startsWith(u'@'))
        return item;
    if (item.startsWith(QStringLiteral("@@")))
        return item.mid(1);
    if (!item.endsWith(u')'))
        return item;
    const auto inside = [&item](qsizetype prefix) { return item.mid(prefix, item.size() - prefix - 1); };
    if (item.startsWith(QStringLiteral("@ByteArray(")))
        return QString::fromUtf8(inside(11).toLatin1());
    if (item.startsWith(QStringLiteral("@String(")))
        return inside(8);
    if (item.startsWith(QStringLiteral("@Variant(")))
        return StreamedText(inside(9), QDataStream::Qt_4_0);
    if (item.startsWith(QStringLiteral("@DateTime(")))
        return StreamedText(inside(10), QDataStream::Qt_5_6);
    if (item == QStringLiteral("@Invalid()"))
        return {};
    // A rectangle, a size or a point, of their numbers between blanks, has no text.
    const qsizetype parts = inside(item.indexOf(u'(') + 1).count(u' ') + 1;
    if ((item.startsWith(QStringLiteral("@Rect(")) && parts == 4) ||
        ((item.startsWith(QStringLiteral("@Size(")) || item.startsWith(QStringLiteral("@Point("))) && parts == 2))
        return {};
    return item;
}

} // namespace

QString ReadIniValue(QByteArrayView bytes)
{
    QStringList items;  // the items before the last unquoted comma
    QString item;
    qsizetype keep = 0;  // DropTrailingBlanks keeps this much of the item
    bool inQuotes = false, quoted = false;
    qsizetype i = SkipBlanks(bytes, 0);
    while (i < bytes.size()) {
        const char c = bytes[i];
        if (c == '\\') {
            i = ReadEscape(bytes, i + 1, item);
            keep = item.size();
        } else if (c == '"') {
            inQuotes = !inQuotes;
            quoted = true;
            i = inQuotes ? i + 1 : SkipBlanks(bytes, i + 1);
            keep = item.size();
        } else if (c == ',' && !inQuotes) {
            if (!quoted)
                DropTrailingBlanks(item, keep);
            items.append(item);
            item.clear();
            keep = 0;
            quoted = false;
            i = SkipBlanks(bytes, i + 1);
        } else {
            qsizetype end = i + 1;
            while (end < bytes.size() && bytes[end] != '\\' && bytes[end] != '"' && bytes[end] != ',')
                ++end;
            item += QString::fromUtf8(bytes.sliced(i, end - i));
            i = end;
        }
    }
    if (!quoted)
        DropTrailingBlanks(item, keep);
    if (items.isEmpty())
        return ItemText(item);

    // A list of texts; one with an item of another type is not a text.
    items.append(item);
    for (QString& each : items) {
        if (each.startsWith(u'@') && !each.startsWith(QStringLiteral("@@")))
            return {};
        each = ItemText(each);
    }
    return items.join(QStringLiteral(", "));
}

QByteArray IniValue(const QString& text)
{
    const QString value = text.startsWith(u'@') ? u'@' + text : text;
    QByteArray bytes;
    bytes.reserve(value.size() + 2);
    QString plain;  // characters written as they are, in UTF-8, once the run ends
    bool quote = false;
    // After a character written by its number a hex digit would be read as part of the
    // number: it is written by its number too.
    bool byNumber = false;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar ch = value[i];
        const char16_t c = ch.unicode();
        // Half of a surrogate pair without its other half has no UTF-8, and a byte order mark
        // (U+FEFF) is dropped where UTF-8 is read: they go by their numbers.
        const bool pairPart = (ch.isHighSurrogate() && i + 1 < value.size() && value[i + 1].isLowSurrogate()) ||
                              (ch.isLowSurrogate() && i > 0 && value[i - 1].isHighSurrogate());
        const bool lone = (ch.isSurrogate() && !pairPart) || c == 0xfeff;
        const char* escape = nullptr;
        switch (c) {
        case u'\a': escape = "\\a"; break;
        case u'\b': escape = "\\b"; break;
        case u'\f': escape = "\\f"; break;
        case u'\n': escape = "\\n"; break;
        case u'\r': escape = "\\r"; break;
        case u'\t': escape = "\\t"; break;
        case u'\v': escape = "\\v"; break;
        case u'"': escape = "\\\""; break;
        case u'\\': escape = "\\\\"; break;
        default: break;
        }
        if (c == u';' || c == u',' || c == u'=')
            quote = true;
        const bool hexDigit = c < 0x80 && DigitValue(static_cast<char>(c), 16) >= 0;
        if (escape || c <= 0x1f || lone || (byNumber && hexDigit)) {
            bytes += plain.toUtf8();
            plain.clear();
            if (escape)
                bytes += escape;
            else
                bytes += "\\x" + QByteArray::number(c, 16);
            byNumber = !escape;
        } else {
            plain += ch;
            byNumber = false;
        }
    }
    bytes += plain.toUtf8();
    if (quote || bytes.startsWith(' ') || bytes.endsWith(' '))
        bytes = '"' + bytes + '"';
    return bytes;
}
