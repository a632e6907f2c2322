// One text value of the settings file, in the INI format that QSettings reads and writes
// (the file is the program's own, and QSettings and a user's editor may have written it too):
//
//   Name0=Kiss Péter          the text as it stands, in UTF-8, blanks around it dropped
//   Name0=" Kiss Péter "      between quotes the text is kept as it is, blanks, "," and ";" too
//   DebugFlags="Ball=1;"      a text with ";" (which would begin a comment), "," or "=" is quoted
//   Name0=a\tb\x151\"         escapes: \a \b \f \n \r \t \v \" \' \? \\, \x with hex digits and
//                             \ with octal digits for a character by its number; a \ before
//                             the line's end goes on on the next line
//   Name0=Kiss, Péter         an unquoted comma parts a list, read here as one text, its
//                             items joined again by ", "
//   Name0=@@x                 a text that begins with "@" is written with one "@" more
//
// QSettings keeps values of other types as "@Type(...)", and a text with a NUL character as
// "@String(...)": each is read as QSettings reads it and gives its text ("@Variant(...)" of a
// number its digits, "@ByteArray(...)" the text of its bytes, "@Invalid()" and "@Rect(...)"
// none).
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The text of a value, from the bytes after the "=" of its line to the line's end.
QString ReadIniValue(QByteArrayView bytes);

// The text as a value, to stand after "=": ReadIniValue(IniValue(text)) == text.
QByteArray IniValue(const QString& text);
