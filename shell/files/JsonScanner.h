// A JSON text read in one pass, value by value, without a document: the reader of a game file
// asks for what it expects next, and skips what it does not know. Nothing is built but what it
// keeps, so reading a file costs little more than looking at each of its bytes once.
//
// Whatever the text, the scanner looks at each byte a bounded number of times and nests at most
// MaxJsonDepth deep; the first fault of the JSON itself (RFC 8259) stops it, with what it is and
// the byte where it lies. A key that stands twice in one object is such a fault too: RFC 8259
// leaves what it means to each reader (one keeps the first value, another the last, another
// both), and a file that two readers would read as two different games is read by none.
#pragma once

#include <QByteArrayView>
#include <QString>

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

// Arrays and objects nest at most this deep; a game file nests 5 deep.
constexpr int MaxJsonDepth = 64;

class TJsonScanner {
public:
    enum class TKind { Object, Array, String, Number, True, False, Null, End };

    // Reads the text from the byte; the text must outlive the scanner.
    explicit TJsonScanner(QByteArrayView text, qsizetype from = 0) : Text(text), At(from) {}

    // The kind of the next value, after any white space; End at the end of the text, or at
    // the close of an array or object.
    TKind Peek();

    // An object: Enter, then Member for each of its members until it returns false (the object
    // has closed, or the text is at fault); after each Member comes the member's value.
    bool EnterObject();
    bool Member(std::string& key);
    // An array: Enter, then Element before each of its values until it returns false.
    bool EnterArray();
    bool Element();

    // A value of the kind; false, and nothing read, when the next value is of another kind.
    // A string comes decoded (its escapes as their characters) in UTF-8; raw, it is the bytes
    // between its quotes as they stand, when it has no escape (base64, say).
    bool String(std::string& text);
    bool RawString(std::string_view& text);
    bool Number(double& number);
    bool Boolean(bool& value);
    // Passes over the next value, whatever it is.
    bool Skip();
    // Only white space is left.
    bool Finished();

    // Where the scanner is, in bytes from the start, in which text.
    qsizetype Offset() const { return At; }
    QByteArrayView Source() const { return Text; }
    // The text's first fault, in one phrase, and the byte where it lies (from 0); empty while
    // there is none.
    QString Fault;
    qsizetype FaultAt = 0;

private:
    bool Failed(const QString& fault);
    void Space();
    bool Literal(std::string_view word);
    // The string at the quote: its bytes decoded into text, or only passed over.
    bool ScanString(std::string* text);
    bool ScanNumber(double* number);
    // The close of the innermost array or object; the comma before the next value.
    bool Next(char close);

    // The keys of an object read so far. An object of the game file has a few: they are
    // compared one by one; beyond FewKeys they go into a set, so that an object of many keys
    // costs no more than one look at each.
    struct TObjectKeys {
        static constexpr std::size_t FewKeys = 8;
        std::vector<std::string> Few;  // the first Count of them are this object's; the rest
        std::size_t Count = 0;         // keep their room for the next object
        std::unordered_set<std::string> Many;

        void Clear();
        // False when the object holds the key already.
        bool Add(const std::string& key);
    };

    QByteArrayView Text;
    qsizetype At = 0;
    int Depth = 0;
    // Each array or object that is open: whether its first value is still to come, and an
    // object's keys.
    bool First[MaxJsonDepth + 1] = {};
    std::vector<TObjectKeys> Keys;
};
