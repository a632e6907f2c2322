// The shortcut letters of the menus: the letter after '&' in a menu's or an entry's text, with
// Alt on the menu bar, alone in an open menu.
//
// The rule for every menu of the bar, whoever builds it: each entry has a letter, and no two
// entries of one menu share one. MnemonicFaults says where a bar breaks it.
//
// The letters are underlined only while they can be used: while Alt is held, while the menu
// bar is worked from the keyboard, and in an open menu. Otherwise the menus look as they would
// without them.
#pragma once

#include <QChar>
#include <QProxyStyle>
#include <QString>
#include <QStringList>

class QMenuBar;

// The shortcut letter of a menu text, in upper case, as Qt's menus take it
// (QKeySequence::mnemonic); a null QChar when it has none. ("&&" is an ampersand, not a
// mark.) What this file adds to Qt is the rule below: Qt lets two entries share a letter
// (the letter then only moves between them), and underlines the letters always.
QChar MnemonicOf(const QString& text);
// The text as the menu shows it: without the mark, and without the keys that a tab may put
// after it (the menu shows them in its column of keys).
QString ShownText(const QString& text);
// Every break of the rule in the bar and in each of its menus, however deep, one line each;
// empty when the rule holds. Separators and hidden entries are not counted.
QStringList MnemonicFaults(const QMenuBar& bar);

// The program's style with the letters of the menus underlined only while they can be used,
// and with the entry of the menu bar that the keyboard is on highlighted, as the mouse's is.
class TMnemonicStyle : public QProxyStyle {
    Q_OBJECT

public:
    // Wraps the style of the given name.
    explicit TMnemonicStyle(const QString& base);

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    // Whether the letters of the menus are shown now.
    bool MnemonicsShown() const;

protected:
    // Follows the Alt key, and has the menu bars painted again when it goes down or up.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool AltDown = false;
};

// Makes the application's style a TMnemonicStyle around the one it has, once.
void ShowMnemonicsWithAlt();
