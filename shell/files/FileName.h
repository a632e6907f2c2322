// A file's name as the system has it, a string of bytes, and as the program's text, each way
// without loss. The system takes any bytes but "/" and NUL, and an old disk may hold names
// that are not UTF-8 (a Latin-2 "játék"); Qt 6 reads such a byte as U+FFFD
// (QFile::decodeName), after which the name opens nothing. Here each byte that is not part
// of UTF-8 stands as a character of its own, U+DC80 to U+DCFF (a lone low surrogate, which
// UTF-8 never gives), and goes back to that byte; a box shows it as a mark of its own.
#pragma once

#include <QByteArray>
#include <QString>

// The name's text: its UTF-8 decoded, any other byte as U+DC00 + the byte.
QString FileNameText(const QByteArray& name);
// The name's bytes: the text in UTF-8, those characters as their bytes again.
QByteArray SystemFileName(const QString& name);
