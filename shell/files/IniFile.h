// The settings file's text in the INI format of QSettings: "key=value" lines under "[section]"
// headers, read for the values of a few keys, and written again with some of them changed and
// every other byte as it was (comments, lines of other programs, lines that QSettings cannot
// read either).
//
// A key is named by its path, "ProgramOptions/Name0" for Name0 under [ProgramOptions] and
// "DebugFlags" for one under [General] (or above the first header). The lines are taken as
// QSettings takes them:
//   - blanks and empty lines between lines are passed over, and so are comment lines, which
//     begin with ";"; an unquoted ";" later in a line ends the line there;
//   - a line is read up to its end, past the ends of lines inside quotes or after a "\";
//   - "[name]" begins a section ("[General]", in any case, is the top); a section may come
//     back further down, and a key may come back too: its last line counts;
//   - a key is what stands before the first unquoted "=", blanks around it dropped, with "\"
//     for "/" and %XX or %UXXXX for a character by its number;
//   - the value is the rest of the line (IniValue.h).
//
// One pass over the text finds the lines of the keys it is asked for and nothing else, so that
// a file of any size costs one pass and memory for those keys only.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>
#include <utility>
#include <vector>

class TIniFile {
public:
    // The text (of a file that may be missing: empty), read for the lines of these keys. It is
    // searched up to the NUL that a QByteArray keeps after its bytes: not one made with
    // QByteArray::fromRawData.
    TIniFile(QByteArray text, const QStringList& keys);

    const QByteArray& Text() const { return Bytes; }

    // Whether one of the keys asked for has a line.
    bool Contains(const QString& key) const;
    // The bytes of its value in its last line (ReadIniValue reads them); empty without one.
    QByteArrayView ValueBytes(const QString& key) const;

    // The text with these keys, each among those asked for, set to these texts: each line of
    // a key is given the new value, and a key without one gets a line at the end of its
    // section's last part (keys in the order of their names), or in the section made anew,
    // [General] at the top and any other at the end. The keys removed, each among those asked
    // for too, lose their lines, with the end of each line (a comment after a value stays, as
    // a comment line).
    QByteArray With(const std::vector<std::pair<QString, QString>>& values, const QStringList& removed = {}) const;

private:
    // Where a value stands: its bytes from after the "=" to the end of its line; and its whole
    // line, from its key to after the end of the line.
    struct TValueAt {
        qsizetype Start, End;
        qsizetype LineStart, LineEnd;
    };

    QByteArray Bytes;
    qsizetype TextStart = 0;  // after a byte order mark
    std::map<QString, std::vector<TValueAt>> Lines;  // the keys asked for that have lines
    // For the sections of the keys asked for that are in the text, by the prefix they give
    // their keys ("ProgramOptions/", "" for the top): where their last part ends (the next
    // header, or the end of the text). The top counts as there when it has a key or a
    // [General] header.
    std::map<QString, qsizetype> SectionEnds;
};
