// The settings file's INI format, against QSettings itself: what either writes, the other
// reads as it was written, and a file edited by hand reads the same to both. An edit leaves
// every other byte of the file as it was.
#include "IniFile.h"
#include "IniValue.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The game's keys, as the settings store asks for them.
const QStringList Keys = {"DebugFlags", "ProgramOptions/Name0", "ProgramOptions/Name1", "ProgramOptions/SoundOn"};

// Texts that take quotes, escapes or care: blanks at either end, the INI format's own
// characters, control characters (a hex digit after one), a leading "@", UTF-8 of two, three
// and four bytes.
const QStringList Texts = {
    "",
    "Kiss Péter",
    "  two blanks before and one after ",
    "Kiss, Péter",
    "a;b",
    "Ball=1;x=0;",
    "\"quoted\"",
    "back\\slash\\",
    "tab\there, new\nline, cr\rand bell\a",
    QString("nul") + QChar(0) + "1f" + QChar(0x1f) + "ab",
    "@Invalid()",
    "@@twice",
    "ő ű 💙 \u00a0",
    "\\x41\\101",
    " , ",
};

// A value as QSettings gives it to the program: a list (an unquoted comma) joined again.
QString AsText(const QVariant& value)
{
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(", ");
    return value.toString();
}

} // namespace

class IniFileTest : public QObject {
    Q_OBJECT

    QTemporaryDir Folder;
    int Files = 0;

    // A new file by a name not used before, so that no cache of QSettings knows it.
    QString NewFile(const QByteArray& text)
    {
        const QString name = Folder.filePath(QStringLiteral("%1.conf").arg(++Files));
        QFile file(name);
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            qFatal("cannot write %s", qPrintable(name));
        return name;
    }

    static QByteArray Read(const QString& file)
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

private slots:
    // What QSettings writes is read as it was written, and what is written here QSettings reads
    // so; a text reads back from its own value.
    void valuesReadAsWritten()
    {
        for (const QString& text : Texts) {
            QByteArray written;
            {
                const QString file = NewFile({});
                QSettings settings(file, QSettings::IniFormat);
                settings.setValue("DebugFlags", text);
                settings.setValue("ProgramOptions/Name0", text);
                settings.sync();
                written = Read(file);
            }
            const TIniFile fromQt(written, Keys);
            QCOMPARE(ReadIniValue(fromQt.ValueBytes("DebugFlags")), text);
            QCOMPARE(ReadIniValue(fromQt.ValueBytes("ProgramOptions/Name0")), text);

            const QByteArray edited = TIniFile({}, Keys).With({{"ProgramOptions/Name1", text}, {"DebugFlags", text}});
            QSettings settings(NewFile(edited), QSettings::IniFormat);
            QCOMPARE(AsText(settings.value("ProgramOptions/Name1")), text);
            QCOMPARE(AsText(settings.value("DebugFlags")), text);
            QCOMPARE(ReadIniValue(IniValue(text)), text);
        }
        // Texts without UTF-8 of their own, which QSettings cannot write: read back all the same.
        for (const QString& text : {QString(QChar(0xd800)) + "a", QString("b") + QChar(0xdc80), QString(QChar(0xfeff)) + "c"}) {
            QSettings settings(NewFile(TIniFile({}, Keys).With({{"DebugFlags", text}})), QSettings::IniFormat);
            QCOMPARE(settings.value("DebugFlags").toString(), text);
            QCOMPARE(ReadIniValue(IniValue(text)), text);
        }
    }

    // Files as a user's editor may leave them read the same here as to QSettings.
    void filesEditedByHand_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("numbers with blanks") << QByteArray("[ProgramOptions]\nSoundOn = 0 \nName0=  Éva\t\n");
        QTest::newRow("comments") << QByteArray("; a comment\n[ProgramOptions] ; here too\nName0=Éva ; not the name\n;Name1=x\n");
        QTest::newRow("a key twice, a section twice") << QByteArray("[ProgramOptions]\nName0=a\n[Other]\nName0=b\n[ProgramOptions]\nName0=c\n");
        QTest::newRow("the top without a header") << QByteArray("DebugFlags=Ball=1\n[ProgramOptions]\nName0=x\n");
        QTest::newRow("general in any case") << QByteArray("[GENERAL]\nDebugFlags=\"Ball=1;\"\n");
        QTest::newRow("a key by its path") << QByteArray("[General]\nProgramOptions\\Name0=by path\n");
        QTest::newRow("escaped key") << QByteArray("[ProgramOptions]\nName%30=zero\n");
        QTest::newRow("quoted over two lines") << QByteArray("[ProgramOptions]\nName0=\"two\nlines\"\nName1=next\n");
        QTest::newRow("a line going on") << QByteArray("[ProgramOptions]\nName0=one \\\n two\nName1=next\r\n");
        QTest::newRow("carriage returns") << QByteArray("[ProgramOptions]\r\nName0=Éva\r\nName1=Ádám\r\n");
        QTest::newRow("byte order mark") << QByteArray("\xef\xbb\xbf[ProgramOptions]\nName0=Éva\n");
        QTest::newRow("lines QSettings cannot read") << QByteArray("what is this\n[ProgramOptions\n=\nName0=Anna\n[[x]]\n\\\n");
        QTest::newRow("a list with quotes") << QByteArray("[ProgramOptions]\nName0=\"a, b\" , c ,\"d\"\n");
        QTest::newRow("typed values") << QByteArray("[ProgramOptions]\nName0=@ByteArray(\xc3\xa9va)\nName1=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)\n"
                                                    "SoundOn=@Rect(1 2 3 4)\n");
        QTest::newRow("typed values, a list") << QByteArray("[ProgramOptions]\nName0=@Size(1 2), x\nName1=@@a, @@b\nSoundOn=@Rect(1 2)\n");
        QTest::newRow("escapes") << QByteArray("[ProgramOptions]\nName0=\\x41\\x42z\\101\\q\\\"\\?\nName1=\\\n");
        QTest::newRow("a NUL byte") << QByteArray("[ProgramOptions]\nName0=a\0b;\nName1=\"c\0,d\"\n", 41);
        QTest::newRow("a quote that is not closed") << QByteArray("[ProgramOptions]\nName1=x\nName0=\"open");
    }
    void filesEditedByHand()
    {
        QFETCH(QByteArray, text);
        QSettings settings(NewFile(text), QSettings::IniFormat);
        const TIniFile file(text, Keys);
        for (const QString& key : Keys) {
            QCOMPARE(file.Contains(key), settings.contains(key));
            if (file.Contains(key))
                QCOMPARE(ReadIniValue(file.ValueBytes(key)), AsText(settings.value(key)));
        }
    }

    // Only the values set change: comments, lines of other programs and the order of the
    // file stay; a key without a line gets one at the end of its section, a section without
    // a part one at the end ([General] at the top).
    void anEditChangesTheValuesAlone()
    {
        const QByteArray text = "; kept\n[Notes]\nNote=\"a;b\"\n[ProgramOptions]\nName0=Anna ; her name\n"
                                "  weird line\n[Other]\nx=1";
        const QByteArray edited = TIniFile(text, Keys).With(
            {{"ProgramOptions/Name0", "Béla"}, {"ProgramOptions/SoundOn", "0"}, {"ProgramOptions/Name1", "Cili"},
             {"DebugFlags", "Ball=1;"}});
        QCOMPARE(edited, QByteArray("[General]\nDebugFlags=\"Ball=1;\"\n\n; kept\n[Notes]\nNote=\"a;b\"\n[ProgramOptions]\n"
                                    "Name0=Béla; her name\n  weird line\nName1=Cili\nSoundOn=0\n[Other]\nx=1"));
        QCOMPARE(TIniFile(edited, Keys).With({{"ProgramOptions/Name0", "Anna "}}),
                 QByteArray(edited).replace("Name0=Béla", "Name0=\"Anna \""));
        QCOMPARE(TIniFile("x=1", {"Other/y"}).With({{"Other/y", "2"}}), QByteArray("x=1\n\n[Other]\ny=2\n"));
    }

    // A key removed loses every line of it, with the end of each line, however the line is
    // written; every other key reads as before, to QSettings too. A comment after the value
    // stays, as a comment line.
    void aRemovedKeyLosesItsLines_data() { filesEditedByHand_data(); }
    void aRemovedKeyLosesItsLines()
    {
        QFETCH(QByteArray, text);
        const QString removed = "ProgramOptions/Name0";
        const QByteArray edited = TIniFile(text, Keys).With({}, {removed});
        QSettings before(NewFile(text), QSettings::IniFormat);
        QSettings after(NewFile(edited), QSettings::IniFormat);
        QVERIFY(!after.contains(removed));
        QVERIFY(!TIniFile(edited, Keys).Contains(removed));
        for (const QString& key : Keys) {
            if (key == removed)
                continue;
            QCOMPARE(after.contains(key), before.contains(key));
            QCOMPARE(AsText(after.value(key)), AsText(before.value(key)));
        }
        QCOMPARE(TIniFile("[ProgramOptions]\r\nName0=Éva ; hers\r\nName1=x\r\n", Keys).With({{"ProgramOptions/Name1", "y"}}, {removed}),
                 QByteArray("[ProgramOptions]\r\n; hers\r\nName1=y\r\n"));
    }
};

QTEST_GUILESS_MAIN(IniFileTest)
#include "IniFileTest.moc"
