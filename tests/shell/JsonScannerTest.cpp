// The one-pass JSON reader of the game files: what RFC 8259 allows it reads (white space,
// escapes, surrogate pairs, numbers at their edges), and the first fault of anything else it
// names with its byte.
#include "JsonScanner.h"

#include <QTest>

#include <cmath>
#include <optional>

namespace {

// Passes over the whole text as one value: empty when it is JSON, else the fault and its byte.
QString FaultOf(const QByteArray& text)
{
    // The byte is an offset from 0 into the text, and both fields are read only once a step has
    // failed. Skip passes one value; Finished then fails if more than white space is left, so "{}
    // {}" gives the fault at 3, where the second object begins.
    TJsonScanner scanner(text);
    if (scanner.Skip() && scanner.Finished())
        return {};
    return QStringLiteral("%1 @%2").arg(scanner.Fault).arg(scanner.FaultAt);
}

// An object of that many keys ("k0", "k1" ...), and then the key of that number again.
QByteArray ManyKeys(int count, std::optional<int> again)
{
    QByteArray text = "{";
    for (int i = 0; i < count; ++i)
        text += "\"k" + QByteArray::number(i) + "\": " + QByteArray::number(i) + ", ";
    if (again)
        text += "\"k" + QByteArray::number(*again) + "\": 0, ";
    // Every member ends in ", ", so the last one's two bytes go before the brace closes the
    // object. This needs at least one member: with count 0 and no key again the chop would take
    // the opening brace too.
    text.chop(2);
    return text + "}";
}

} // namespace

// Qt Test runs each slot that has a partner ending in _data once for each row of it, so a new case
// is a new row. The rows go through FaultOf, which only skips; the last slot reads values out.
class JsonScannerTest : public QObject {
    Q_OBJECT

private slots:
    void whatIsJsonIsRead_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("an object") << QByteArray("{\"a\": [1, -2.5e3, true, false, null], \"b\": {}}");
        QTest::newRow("white space everywhere") << QByteArray(" \t\r\n{ \"a\" :\n[ ]\t} \n");
        QTest::newRow("escapes") << QByteArray("[\"\\\"\\\\\\/\\b\\f\\n\\r\\t\\u00e9\\ud83d\\ude00\"]");
        QTest::newRow("UTF-8 of every length") << QByteArray("[\"a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\"]");
        // 1e400 and 1e-400 lie outside the range of a double and are still JSON, so skipping must
        // not fault them.
        QTest::newRow("numbers at their edges") << QByteArray("[0, -0, 0.5, 1e400, -1e400, 1e-400, 123456789012345678901234567890]");
        QTest::newRow("nested as deep as allowed")
            << QByteArray(MaxJsonDepth, '[') + QByteArray(MaxJsonDepth, ']');
        // A key may come again in a sibling object or a nested one; only twice in the same object
        // is a fault.
        QTest::newRow("one key in each of two objects, and inside its own value")
            << QByteArray("[{\"a\": 1}, {\"a\": {\"a\": {\"a\": 2}}}]");
        QTest::newRow("many keys, each once") << ManyKeys(40, {});
    }

    void whatIsJsonIsRead()
    {
        QFETCH(QByteArray, text);
        QCOMPARE(FaultOf(text), QString());
    }

    void faultsAreNamedWhereTheyLie_data()
    {
        // The expected text is the fault, " @" and the byte, as FaultOf joins them, so a changed
        // wording or a shifted position fails the row.
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("fault");
        QTest::newRow("empty") << QByteArray("") << "váratlanul véget ér @0";
        QTest::newRow("a word") << QByteArray("hello") << "váratlan karakter @0";
        QTest::newRow("an unclosed object") << QByteArray("{\"a\": 1") << "váratlanul véget ér @7";
        QTest::newRow("a comma too many") << QByteArray("[1, 2,]") << "hiányzik egy érték @6";
        QTest::newRow("a member's comma too many") << QByteArray("{\"a\": 1,}") << "egy kulcs helyén más áll @8";
        QTest::newRow("no comma") << QByteArray("[1 2]") << "hiányzik egy vessző @3";
        QTest::newRow("no colon") << QByteArray("{\"a\" 1}") << "hiányzik egy kettőspont @5";
        QTest::newRow("a key that is no string") << QByteArray("{1: 2}") << "egy kulcs helyén más áll @1";
        QTest::newRow("no value") << QByteArray("{\"a\": }") << "hiányzik egy érték @6";
        // The 0 is a whole number by itself, so the fault is the 1 at byte 2, where a comma or the
        // bracket was due.
        QTest::newRow("a leading zero") << QByteArray("[01]") << "hiányzik egy vessző @2";
        QTest::newRow("a point without digits") << QByteArray("[1.]") << "hibás szám @3";
        QTest::newRow("an exponent without digits") << QByteArray("[1e+]") << "hibás szám @4";
        QTest::newRow("a plus sign") << QByteArray("[+1]") << "váratlan karakter @1";
        QTest::newRow("a bad escape") << QByteArray("[\"\\x\"]") << "hibás \\-jelsorozat @2";
        QTest::newRow("a short \\u") << QByteArray("[\"\\u12\"]") << "hibás \\u-jelsorozat @4";
        QTest::newRow("a control character") << QByteArray("[\"a\tb\"]") << "vezérlőkarakter áll egy szövegben @3";
        QTest::newRow("a lone continuation byte") << QByteArray("[\"\x80\"]") << "hibás UTF-8 bájtsor @2";
        QTest::newRow("an overlong form") << QByteArray("[\"\xc0\xaf\"]") << "hibás UTF-8 bájtsor @2";
        QTest::newRow("a surrogate in UTF-8") << QByteArray("[\"\xed\xa0\x80\"]") << "hibás UTF-8 bájtsor @2";
        // The fault lies at the sequence's first byte, 2, not at the quote at 4 where it breaks
        // off.
        QTest::newRow("a cut sequence") << QByteArray("[\"\xe2\x82\"]") << "hibás UTF-8 bájtsor @2";
        QTest::newRow("an unclosed string") << QByteArray("[\"abc") << "váratlanul véget ér egy szöveg @5";
        QTest::newRow("a misspelt literal") << QByteArray("[tru]") << "váratlan karakter @1";
        QTest::newRow("more after the end") << QByteArray("{} {}") << "a szöveg vége után még áll valami @3";
        QTest::newRow("a key twice") << QByteArray("{\"a\": 1, \"b\": 2, \"a\": 3}") << "egy kulcs kétszer áll ugyanabban az objektumban @17";
        QTest::newRow("a key twice, once escaped") << QByteArray("{\"a\": 1, \"\\u0061\": 2}") << "egy kulcs kétszer áll ugyanabban az objektumban @9";
        QTest::newRow("a key twice in an inner object") << QByteArray("[{\"a\": {\"b\": 1, \"b\": 1}}]") << "egy kulcs kétszer áll ugyanabban az objektumban @16";
        // Without the repeat the closing brace lies at size - 1. With it, a comma and a blank take
        // size - 1 and size, so the repeated key's quote lies at size + 1.
        QTest::newRow("a key twice among many") << ManyKeys(40, 30) << "egy kulcs kétszer áll ugyanabban az objektumban @" + QString::number(ManyKeys(40, {}).size() + 1);
        // Counted from 0, the first bracket beyond the limit lies at byte MaxJsonDepth.
        QTest::newRow("nested one too deep")
            << QByteArray(MaxJsonDepth + 1, '[') + QByteArray(MaxJsonDepth + 1, ']')
            << QStringLiteral("túl mélyen egymásba ágyazott tömbök és objektumok @%1").arg(MaxJsonDepth);
    }

    void faultsAreNamedWhereTheyLie()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, fault);
        QCOMPARE(FaultOf(text), fault);
    }

    // Values come as the reader asks for them: strings decoded, raw strings as they stand,
    // numbers beyond the doubles infinite, and a lone surrogate as U+FFFD.
    void valuesAreReadAsTheyAre()
    {
        const QByteArray json("{\"s\": \"\\u00e9\\ud83d\\ude00\\ud800x\", \"raw\": \"QUJD\", \"big\": -1e999, \"small\": 1e-999, \"t\": true}");
        TJsonScanner scanner(json);
        std::string key, text;
        std::string_view raw;
        // The starting values differ from the expected ones, so a read that succeeds without
        // storing anything is caught.
        double big = 0, small = 1;
        bool yes = false;
        QVERIFY(scanner.EnterObject());
        // Member gives the next key and leaves the scanner at its value, which has to be read
        // before Member is asked again.
        QVERIFY(scanner.Member(key) && key == "s");
        QVERIFY(!scanner.RawString(raw));  // it has escapes
        // The refused RawString has not moved the scanner, so the same value can still be read
        // decoded.
        QVERIFY(scanner.String(text));
        QCOMPARE(QString::fromStdString(text), QStringLiteral(u"é😀\uFFFDx"));
        QVERIFY(scanner.Member(key) && key == "raw");
        QVERIFY(scanner.RawString(raw));
        QCOMPARE(raw, std::string_view("QUJD"));
        QVERIFY(scanner.Member(key) && scanner.Number(big));
        QCOMPARE(big, -std::numeric_limits<double>::infinity());
        QVERIFY(scanner.Member(key) && scanner.Number(small));
        QCOMPARE(small, 0.0);
        QVERIFY(scanner.Member(key));
        QVERIFY(!scanner.Number(big));  // not a number: nothing read
        // This reads the very value that Number refused, so it also shows that the refusal left
        // the scanner in place.
        QVERIFY(scanner.Boolean(yes) && yes);
        // No member is left: Member answers false and passes the closing brace, without which
        // Finished could not hold.
        QVERIFY(!scanner.Member(key));
        QVERIFY(scanner.Finished());
    }
};

QTEST_GUILESS_MAIN(JsonScannerTest)
#include "JsonScannerTest.moc"
