#include "IniFile.h"

#include "IniValue.h"

#include <QSet>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

const QByteArray ByteOrderMark = "\xef\xbb\xbf";

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// One line of the text: where it begins and ends, and its "=" (-1 without one).
struct TLine {
    qsizetype Start = 0, End = 0, Equals = -1;
};

// The characters that can end a line or matter inside it; a line is mostly of others, which
// are passed over one table lookup each.
constexpr std::array<bool, 256> Special = [] {
    std::array<bool, 256> special{};
    for (const unsigned char c : {'\n', '\r', ';', '=', '"', '\\'})
        special[c] = true;
    return special;
}();

// The next line from pos on, and pos after it; false at the end of the text, which must be
// followed by a NUL (as a QByteArray's bytes are).
bool NextLine(QByteArrayView text, qsizetype& pos, TLine& line)
{
    const char* const data = text.data();
    const qsizetype size = text.size();
    qsizetype i = pos;
    for (;;) {
        while (i < size && IsSpace(data[i]))
            ++i;
        if (i >= size || data[i] != ';')
            break;
        while (i < size && data[i] != '\n' && data[i] != '\r')
            ++i;
    }
    line = {i, i, -1};
    bool inQuotes = false;
    for (; i < size; ++i) {
        // The C library's search for the next special character, some ten times as fast as a
        // loop, stops at the NUL after the text at the latest; a NUL inside the text is passed
        // over as any other character.
        i += static_cast<qsizetype>(std::strcspn(data + i, "\n\r;=\"\\"));
        if (i >= size)
            break;
        const char c = data[i];
        if (!Special[static_cast<unsigned char>(c)])
            continue;
        if ((c == '\n' || c == '\r' || c == ';') && !inQuotes)
            break;
        if (c == '=' && !inQuotes && line.Equals < 0) {
            line.Equals = i;
        } else if (c == '"') {
            inQuotes = !inQuotes;
        } else if (c == '\\' && i + 1 < size) {
            // The next character belongs to the line, a line's end of two characters too.
            ++i;
            const char next = data[i];
            if (i + 1 < size && (next == '\n' || next == '\r') && (data[i + 1] == '\n' || data[i + 1] == '\r') &&
                data[i + 1] != next)
                ++i;
        }
    }
    line.End = i;
    pos = i;
    return line.End > line.Start;
}

// A key or a section's name as the file writes it: "\" for "/", %XX and %UXXXX for a
// character by its hex number (a "%" without its digits stands for itself).
QString KeyName(QByteArrayView bytes)
{
    const QString text = QString::fromUtf8(bytes.trimmed());
    QString name;
    name.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\\') {
            name += u'/';
            continue;
        }
        if (c == u'%' && i + 1 < text.size()) {
            const bool wide = text[i + 1] == u'U';
            const qsizetype digits = wide ? 4 : 2;
            const qsizetype first = wide ? i + 2 : i + 1;
            bool ok = false;
            const ushort number = first + digits <= text.size() ? text.mid(first, digits).toUShort(&ok, 16) : 0;
            if (ok) {
                name += QChar(number);
                i = first + digits - 1;
                continue;
            }
        }
        name += c;
    }
    return name;
}

// What a header line puts before the names of the keys under it: "" for the top
// ("[General]" in any case), the section's name and "/" for any other ("[%General]" is the
// section "General", and "[]" one whose keys begin with "/", none of the program's).
QString SectionPrefix(QByteArrayView header)
{
    qsizetype close = header.indexOf(']');
    if (close < 0)
        close = header.size();
    const QByteArrayView name = header.sliced(1, close - 1).trimmed();
    if (name.compare("general", Qt::CaseInsensitive) == 0)
        return {};
    if (name.compare("%general", Qt::CaseInsensitive) == 0)
        return QString::fromLatin1(name.sliced(1)) + u'/';
    return KeyName(name) + u'/';
}

// The prefix of the section a key is written in, and its name there.
QString PrefixOf(const QString& key)
{
    const qsizetype slash = key.indexOf(u'/');
    return slash < 0 ? QString() : key.left(slash + 1);
}

QString NameIn(const QString& key)
{
    const qsizetype slash = key.indexOf(u'/');
    return slash < 0 ? key : key.mid(slash + 1);
}

} // namespace

TIniFile::TIniFile(QByteArray text, const QStringList& keys)
    : Bytes(std::move(text))
{
    if (Bytes.startsWith(ByteOrderMark))
        TextStart = ByteOrderMark.size();
    const QSet<QString> wanted(keys.begin(), keys.end());
    QSet<QString> sections;
    for (const QString& key : keys)
        sections.insert(PrefixOf(key));

    // The text is read part by part, each from a header (or the top of the text) to the next.
    // A section's last part ends where its new lines go; the top's part before any header
    // counts as the section only when it holds a key.
    const QByteArrayView view(Bytes);
    QString section;  // the prefix of the part being read, "" at the top
    bool header = false, hasKeys = false;
    const auto endPart = [&](qsizetype end) {
        if (sections.contains(section) && (header || hasKeys))
            SectionEnds[section] = end;
    };
    qsizetype pos = TextStart;
    TLine line;
    while (NextLine(view, pos, line)) {
        const QByteArrayView content = view.sliced(line.Start, line.End - line.Start);
        if (content.startsWith('[')) {
            endPart(line.Start);
            section = SectionPrefix(content);
            header = true;
            hasKeys = false;
            continue;
        }
        if (line.Equals < 0)
            continue;  // not a key: passed over, as QSettings does
        hasKeys = true;
        // In a section of none of those keys a key can be one of them only by a path of its own
        // ("\" for "/", or "%2F"): any other is passed over unread.
        const QByteArrayView raw = view.sliced(line.Start, line.Equals - line.Start);
        if (!sections.contains(section) && !raw.contains('\\') && !raw.contains('%'))
            continue;
        const QString name = KeyName(raw);
        const QString key = section + name;
        if (wanted.contains(key)) {
            qsizetype lineEnd = line.End;
            if (lineEnd < Bytes.size() && Bytes[lineEnd] == '\r')
                ++lineEnd;
            if (lineEnd < Bytes.size() && Bytes[lineEnd] == '\n')
                ++lineEnd;
            Lines[key].push_back({line.Equals + 1, line.End, line.Start, lineEnd});
        }
    }
    endPart(Bytes.size());
}

bool TIniFile::Contains(const QString& key) const
{
    return Lines.count(key) > 0;
}

QByteArrayView TIniFile::ValueBytes(const QString& key) const
{
    const auto found = Lines.find(key);
    if (found == Lines.end())
        return {};
    const TValueAt& last = found->second.back();
    return QByteArrayView(Bytes).sliced(last.Start, last.End - last.Start);
}

QByteArray TIniFile::With(const std::vector<std::pair<QString, QString>>& values, const QStringList& removed) const
{
    // Every change is a piece of the text replaced by new bytes; made in the text's order.
    struct TEdit {
        qsizetype Start, End;
        QByteArray Bytes;
    };
    std::vector<TEdit> edits;
    for (const QString& key : removed) {
        const auto lines = Lines.find(key);
        if (lines != Lines.end())
            for (const TValueAt& at : lines->second)
                edits.push_back({at.LineStart, at.LineEnd, {}});
    }
    std::map<QString, std::vector<std::pair<QString, QByteArray>>> added;  // by section: name, value
    for (const auto& [key, text] : values) {
        const QByteArray value = IniValue(text);
        const auto lines = Lines.find(key);
        if (lines != Lines.end())
            for (const TValueAt& at : lines->second)
                edits.push_back({at.Start, at.End, value});
        else
            added[PrefixOf(key)].emplace_back(NameIn(key), value);
    }
    QByteArray appended;  // new sections at the end
    for (auto& [section, lines] : added) {
        std::sort(lines.begin(), lines.end());
        QByteArray block;
        for (const auto& [name, value] : lines)
            block += name.toUtf8() + '=' + value + '\n';
        const auto end = SectionEnds.find(section);
        if (end != SectionEnds.end()) {
            const bool newLine = end->second == 0 || Bytes[end->second - 1] == '\n' || Bytes[end->second - 1] == '\r';
            edits.push_back({end->second, end->second, (newLine ? QByteArray() : QByteArray("\n")) + block});
        } else if (section.isEmpty()) {
            const bool more = TextStart < Bytes.size();
            edits.push_back({TextStart, TextStart, "[General]\n" + block + (more ? "\n" : "")});
        } else {
            appended += "\n[" + section.chopped(1).toUtf8() + "]\n" + block;
        }
    }
    std::stable_sort(edits.begin(), edits.end(), [](const TEdit& a, const TEdit& b) { return a.Start < b.Start; });

    QByteArray result;
    qsizetype copied = 0;
    for (const TEdit& edit : edits) {
        result += QByteArrayView(Bytes).sliced(copied, edit.Start - copied);
        result += edit.Bytes;
        copied = edit.End;
    }
    result += QByteArrayView(Bytes).sliced(copied);
    if (!appended.isEmpty()) {
        if (result.isEmpty())
            appended.remove(0, 1);
        else if (!result.endsWith('\n'))
            appended.prepend('\n');
        result += appended;
    }
    return result;
}
