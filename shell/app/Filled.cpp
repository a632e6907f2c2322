#include "Filled.h"

// One pass: each "%" followed by a digit 1 .. 9 that has an argument is replaced by it; any
// other "%" stays as it is.
QString Filled(const QString& pattern, const QStringList& arguments)
{
    QString text;
    text.reserve(pattern.size());
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'%' && i + 1 < pattern.size()) {
            const int number = pattern[i + 1].unicode() - u'0';
            if (number >= 1 && number <= 9 && number <= arguments.size()) {
                text += arguments[number - 1];
                ++i;
                continue;
            }
        }
        text += c;
    }
    return text;
}
