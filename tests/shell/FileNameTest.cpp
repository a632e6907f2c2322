// A file's name between the system's bytes and the program's text: UTF-8 decoded, every byte
// that is no part of UTF-8 a character of its own, and each way back to the very bytes.
#include "FileName.h"

#include <QTest>

namespace {

// The character a lone byte stands for.
QString Lone(unsigned char byte)
{
    return QString(QChar(static_cast<char16_t>(0xdc00 + byte)));
}

} // namespace

class TFileNameTest : public QObject {
    Q_OBJECT

private slots:
    // Each name's text, and its bytes again from the text. What is UTF-8 (of one to four
    // bytes, U+FFFD and a noncharacter too) is its characters, a byte order mark anywhere
    // included (it is no mark in a name, and goes nowhere); a lead byte cut short, an overlong form, a surrogate, a character beyond
    // U+10FFFF, a lone continuation byte and a byte that begins nothing are each their bytes.
    void aNameIsItsCharactersAndItsLoneBytes()
    {
        const struct {
            QByteArray Name;
            QString Text;
        } cases[] = {
            {"játék.mirvel", QStringLiteral("játék.mirvel")},
            {"\xf0\x9f\x92\x99 \xc5\x91", QString::fromUtf8("\xf0\x9f\x92\x99 ő")},
            {"\xef\xbf\xbd\xef\xbf\xbe", QString(QChar(0xfffd)) + QChar(0xfffe)},
            {"\xef\xbb\xbfx", QString(QChar(0xfeff)) + u'x'},
            {"a\xef\xbb\xbf" "b", QString(u'a') + QChar(0xfeff) + u'b'},
            {"\xe1\xef\xbb\xbf", Lone(0xe1) + QChar(0xfeff)},
            {"j\xe1t\xe9k", "j" + Lone(0xe1) + "t" + Lone(0xe9) + "k"},  // Latin-2
            {"cut\xc3", "cut" + Lone(0xc3)},
            {"\xc3\x41\xc3\xa1", Lone(0xc3) + QStringLiteral("Aá")},  // a lead byte, then a letter
            {"\xe2\x82x", Lone(0xe2) + Lone(0x82) + "x"},
            {"long\xc0\xaf", "long" + Lone(0xc0) + Lone(0xaf)},  // an overlong "/"
            {"\xe0\x80\x80", Lone(0xe0) + Lone(0x80) + Lone(0x80)},
            {"half\xed\xa0\x80", "half" + Lone(0xed) + Lone(0xa0) + Lone(0x80)},  // a surrogate
            {"beyond\xf4\x90\x80\x80", "beyond" + Lone(0xf4) + Lone(0x90) + Lone(0x80) + Lone(0x80)},
            {"\x80\xff\xfe", Lone(0x80) + Lone(0xff) + Lone(0xfe)},
            {"\xf0\x9f\x92\x99\xf0\x9f\x92", QString::fromUtf8("\xf0\x9f\x92\x99") + Lone(0xf0) + Lone(0x9f) + Lone(0x92)},
        };
        for (const auto& c : cases) {
            const QString text = FileNameText(c.Name);
            QVERIFY2(text == c.Text, c.Name.toHex(' ').constData());
            QCOMPARE(SystemFileName(text), c.Name);
        }
    }

    // A text that no name gives (a lone byte's character after a high surrogate is half of a
    // pair) goes as its UTF-8.
    void aTextGoesAsItsUtf8()
    {
        QCOMPARE(SystemFileName(QStringLiteral("Kiss Péter")), QByteArray("Kiss P\xc3\xa9ter"));
        QCOMPARE(SystemFileName(Lone(0xe1)), QByteArray("\xe1"));
    }
};

QTEST_GUILESS_MAIN(TFileNameTest)
#include "FileNameTest.moc"
