#include "PlainText.h"

#include <QToolTip>

// The paragraph keeps the text's white space as it is (HTML would fold it) and wraps the line
// where the tooltip ends; "<qt>" would only mark it as rich text, as the paragraph does already.
QString PlainToolTip(const QString& text)
{
    return QStringLiteral("<p style=\"white-space:pre-wrap; margin:0\">") + Escaped(text) + QStringLiteral("</p>");
}

void ShowPlainToolTip(const QPoint& at, const QString& text, QWidget* widget, const QRect& rect)
{
    QToolTip::showText(at, PlainToolTip(text), widget, rect);
}

QString Escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

// A title's "[*]" stands for the mark of a changed document, or for nothing; two of them for
// one "[*]" as it stands.
QString TitlePart(const QString& text)
{
    return QString(text).replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}
