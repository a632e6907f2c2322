// A translated text with its arguments put in: "%1" gets the first, "%2" the second, up to
// "%9". Unlike QString::arg, a translation may leave an argument out (the English of a
// Hungarian sentence needs no article before a number), and an argument is never searched
// for placeholders itself (a name "%2" stays "%2").
#pragma once

#include <QString>
#include <QStringList>

QString Filled(const QString& pattern, const QStringList& arguments);
