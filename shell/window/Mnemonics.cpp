#include "Mnemonics.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QStyleOptionMenuItem>

#include <map>

QChar MnemonicOf(const QString& text)
{
    // Qt's own reading of the text: the first '&' before a printable character (the menu bar
    // takes Alt with it, an open menu the letter alone), upper-cased, the accented letters
    // too; "&&" is skipped.
    const QKeySequence letter = QKeySequence::mnemonic(text);
    return letter.isEmpty() ? QChar() : QChar(static_cast<char16_t>(letter[0].key()));
}

// QAction::iconText() is not this: it drops "..." too, and keeps the keys after a tab.
QString ShownText(const QString& text)
{
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size() && text[i] != u'\t'; ++i) {
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;  // the mark goes, the letter after it (or the second '&') stays
        shown += text[i];
    }
    return shown;
}

namespace {

// The entries of one menu (or of the bar itself, named menu), then each of their menus.
void CheckMenu(const QString& menu, const QList<QAction*>& entries, QStringList& faults)
{
    std::map<QChar, QString> taken;  // letter -> the entry that has it
    for (const QAction* entry : entries) {
        if (entry->isSeparator() || !entry->isVisible())
            continue;
        const QString shown = ShownText(entry->text());
        const QChar letter = MnemonicOf(entry->text());
        if (letter.isNull())
            faults << QStringLiteral("%1: \"%2\" has no shortcut letter").arg(menu, shown);
        else if (const auto [at, added] = taken.emplace(letter, shown); !added)
            faults << QStringLiteral("%1: \"%2\" and \"%3\" share the letter %4").arg(menu, at->second, shown, letter);
        if (const QMenu* submenu = entry->menu())
            CheckMenu(menu + QStringLiteral(" > ") + shown, submenu->actions(), faults);
    }
}

} // namespace

QStringList MnemonicFaults(const QMenuBar& bar)
{
    QStringList faults;
    CheckMenu(QStringLiteral("the menu bar"), bar.actions(), faults);
    return faults;
}

// ---------------------------------------------------------------------------------------------

TMnemonicStyle::TMnemonicStyle(const QString& base)
    : QProxyStyle(base)
{
    qApp->installEventFilter(this);
}

bool TMnemonicStyle::MnemonicsShown() const
{
    // The menu bar has the keyboard focus only while it is worked from the keyboard.
    return AltDown || qobject_cast<QMenuBar*>(QApplication::focusWidget()) ||
           qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

int TMnemonicStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                              QStyleHintReturn* returnData) const
{
    if (hint == SH_UnderlineShortcut && (qobject_cast<const QMenuBar*>(widget) || qobject_cast<const QMenu*>(widget)))
        return MnemonicsShown();
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

// Some styles highlight an entry of the bar only while its menu is open (drawn sunken): while
// the keyboard works the bar, its entry is drawn so too.
void TMnemonicStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const
{
    if (element == CE_MenuBarItem && widget && widget->hasFocus() && (option->state & State_Selected)) {
        if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
            QStyleOptionMenuItem selected = *item;
            selected.state |= State_Sunken;
            return QProxyStyle::drawControl(element, &selected, painter, widget);
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

bool TMnemonicStyle::eventFilter(QObject* watched, QEvent* event)
{
    bool down = AltDown;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Alt)
            down = event->type() == QEvent::KeyPress;
        break;
    case QEvent::ApplicationDeactivate:
        down = false;  // the release goes to another program
        break;
    default:
        break;
    }
    if (down != AltDown) {
        AltDown = down;
        for (QWidget* window : QApplication::topLevelWidgets())
            for (QMenuBar* bar : window->findChildren<QMenuBar*>())
                bar->update();
    }
    return QProxyStyle::eventFilter(watched, event);
}

void ShowMnemonicsWithAlt()
{
    if (qobject_cast<TMnemonicStyle*>(QApplication::style()))
        return;
    QApplication::setStyle(new TMnemonicStyle(QApplication::style()->name()));
}
