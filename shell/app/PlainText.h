// Texts that come from outside the program (a player's name, a file's name, a value read from a
// file, the system's words for an error) are shown as they stand, never as markup. Qt takes a
// text whose first line looks like HTML for rich text (Qt::mightBeRichText) in a tooltip, and
// in a label or a message box of automatic format; and rich text loads the pictures it names:
// a name of '<img src="/dev/zero">' reads without end, one that names a named pipe waits for
// good on the window's thread. This is the one place that decides how such a text reaches Qt:
//
// - a label or a message box of the program shows plain text (Qt::PlainText: the window's .ui
//   forms say so for theirs, TMessageBox for every box);
// - a tooltip is given PlainToolTip, the text escaped in markup of the program's own;
// - where the program writes markup itself, an outside part goes in as Escaped gives it;
// - a window's title is given TitlePart, which keeps Qt's mark of a changed document, "[*]",
//   from taking a part of the name away.
#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

class QWidget;

// The markup of a tooltip that shows the text as it stands: its characters escaped, its spaces
// and line breaks kept, a long line wrapped.
QString PlainToolTip(const QString& text);
// QToolTip::showText of the text as it stands.
void ShowPlainToolTip(const QPoint& at, const QString& text, QWidget* widget, const QRect& rect = {});
// The text as a part of markup the program writes: "<", ">", "&" and quotes escaped.
QString Escaped(const QString& text);
// The text as a part of a window's title: as it stands in the title bar, "[*]" too.
QString TitlePart(const QString& text);
