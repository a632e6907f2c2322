#include "FileName.h"

#include <QStringDecoder>

namespace {

// The first character that a byte stands for when it is no part of UTF-8.
constexpr char16_t LoneByteBase = 0xdc00;

// The longest UTF-8 sequence: four bytes.
constexpr qsizetype LongestSequence = 4;

// Qt's decoder of UTF-8, which tells whether the bytes were all UTF-8: sequences in their
// shortest form, no surrogate, nothing beyond U+10FFFF, none cut short at the end (Stateless).
// A byte order mark at the start is a character of the name like any other.
QStringDecoder Utf8Decoder()
{
    return QStringDecoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
}

} // namespace

QString FileNameText(const QByteArray& name)
{
    QStringDecoder whole = Utf8Decoder();
    QString text = whole(name);
    if (!whole.hasError())
        return text;

    // Some bytes are no part of UTF-8. The decoder writes U+FFFD for each, as it does for
    // U+FFFD itself, so the name is gone through sequence by sequence: at each byte the
    // shortest run of bytes that decodes without an error is one character (a shorter one is
    // cut short), and a byte that begins none stands for itself.
    text.clear();
    text.reserve(name.size());
    for (qsizetype i = 0; i < name.size();) {
        qsizetype length = 1;
        QString character;
        for (; length <= LongestSequence && i + length <= name.size(); ++length) {
            QStringDecoder one = Utf8Decoder();
            character = one(QByteArrayView(name).sliced(i, length));
            if (!one.hasError())
                break;
        }
        if (length > LongestSequence || i + length > name.size()) {
            text += QChar(static_cast<char16_t>(LoneByteBase + static_cast<unsigned char>(name[i])));
            ++i;
        } else {
            text += character;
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
