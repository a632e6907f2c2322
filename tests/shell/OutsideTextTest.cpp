// Texts that come from outside the program are shown as they stand, in every place the window
// shows them: a player's name on its label and in its tooltip, in the title, in the list of
// moves and its tooltip, in the result box, in the options dialog, in the status line, in the
// statistics window and for the screen reader;
// a file's name in a message box. Each is read back as the screen reader reads it (what Qt
// shows, rich text or not), and is the very text that came in. A name that would name a picture
// in rich text names a named pipe, which a reader opening it would be seen by.
#include "Main.h"
#include "MoveDock.h"
#include "NameLabel.h"
#include "NameLength.h"
#include "Options.h"
#include "PlainText.h"
#include "ShellFixture.h"
#include "StatisticsForm.h"
#include "ui_Options.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>
#include <QWindow>

#include <atomic>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A named pipe that nobody should open: a thread waits to write into it, again and again, and
// tells when a reader has opened it (which then reads its end at once, and does not wait for
// good as it would with no writer).
class TPipeWatch {
public:
    TPipeWatch()
    {
        if (::mkfifo(QFile::encodeName(Path).constData(), 0600) != 0)
            qFatal("cannot make the named pipe %s", qPrintable(Path));
        Writer = std::thread([this] {
            while (!Stopping) {
                const int fd = ::open(QFile::encodeName(Path).constData(), O_WRONLY);
                if (!Stopping)
                    Opened = true;
                if (fd >= 0)
                    ::close(fd);
            }
        });
    }
    ~TPipeWatch()
    {
        Stopping = true;
        const int fd = ::open(QFile::encodeName(Path).constData(), O_RDONLY | O_NONBLOCK);  // lets the writer go
        Writer.join();
        if (fd >= 0)
            ::close(fd);
    }
    TPipeWatch(const TPipeWatch&) = delete;
    TPipeWatch& operator=(const TPipeWatch&) = delete;

    QTemporaryDir Folder;
    const QString Path = Folder.filePath("pipe");
    std::atomic<bool> Opened = false;

private:
    std::atomic<bool> Stopping = false;
    std::thread Writer;
};

// What the screen reader reads of a widget: for a label, its text as Qt shows it.
QString Read(QWidget* widget)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name) : QStringLiteral("(nothing to read)");
}

// The tooltip shown now, as the screen reader reads it; empty when none is shown.
QString ShownToolTip()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->inherits("QTipLabel") && widget->isVisible())
            return Read(widget);
    return {};
}

// Asks the widget for its tooltip at the point, as the pointer resting there does.
QString ToolTipAt(QWidget* widget, const QPoint& at)
{
    QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QCoreApplication::sendEvent(widget, &help);
    const QString shown = ShownToolTip();
    QToolTip::hideText();
    return shown;
}

} // namespace

class OutsideTextTest : public QObject, TWindowUnderTest {
    Q_OBJECT

    std::unique_ptr<TShellFixture> Fixture;

private slots:
    void init() { Fixture = std::make_unique<TShellFixture>(); }
    void cleanup()
    {
        Window.reset();
        Fixture.reset();
    }

    // PIPE stands for the named pipe's path; a name of a length is made that long with "x"
    // before its last four characters.
    void aNameIsShownAsItStands_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("length");
        QTest::newRow("a picture") << QStringLiteral("<img src=\"PIPE\">Anna") << 0;
        QTest::newRow("bold") << QStringLiteral("<b>x</b>") << 0;
        QTest::newRow("an entity") << QStringLiteral("&lt;") << 0;
        QTest::newRow("the title's mark") << QStringLiteral("Anna [*] Béla") << 0;
        QTest::newRow("1000 characters") << QStringLiteral("<img src=\"PIPE\"><b>&amp;</b>") << MaxNameLength;
    }

    void aNameIsShownAsItStands()
    {
        QFETCH(QString, name);
        QFETCH(int, length);
        TPipeWatch pipe;
        name.replace(QStringLiteral("PIPE"), pipe.Path);
        if (length > 0)
            name.insert(name.size() - 4, QString(length - name.size(), u'x'));
        QCOMPARE(name.size(), std::max<qsizetype>(length, name.size()));
        TShellFixture::Write("ProgramOptions/Name0", name);
        TShellFixture::Write("ProgramOptions/ComputerPlayerIndex", -1);
        TShellFixture::Write("ProgramOptions/ShowMoveList", 1);
        TShellFixture::Write("ProgramOptions/ShowStatusLine", 1);
        TMainForm& window = NewWindow(Fixture->Store);
        window.show();
        QCoreApplication::processEvents();
        QCOMPARE(Read(window.findChild<QLabel*>(QStringLiteral("StatusText"))), name + QStringLiteral(" lép"));

        // The title, the label and its tooltip (while the label shortens the name), the
        // screen reader's pit.
        QCOMPARE(window.windowHandle()->title(), QStringLiteral("Mirvel – ") + name + QStringLiteral(" lép"));
        TNameLabel* label = window.Form.PlayerNameLabel1;
        QCOMPARE(label->text(), name);
        QCOMPARE(Read(label), name);
        QCOMPARE(ToolTipAt(label, label->rect().center()), label->IsShortened() ? name : QString());
        QCOMPARE(PitBox(0)->accessibleName(), name + QStringLiteral(", 1. gödör, 6 golyó"));

        // A move: its line in the list of moves, and the line's tooltip.
        Click(0);
        Settle();
        QListView* list = window.MoveDock->View;
        const QModelIndex line = list->model()->index(1, 0);  // after the game's first line
        const QString words = line.data().toString();
        QVERIFY2(words.startsWith(QStringLiteral("1. ") + name + QStringLiteral(": 1. gödör")), qPrintable(words));
        QCOMPARE(ToolTipAt(list->viewport(), list->visualRect(line).center()), words);

        // The options dialog.
        QString inDialog;
        DriveNext<TOptionsForm>([&inDialog](TOptionsForm& dialog) {
            inDialog = dialog.Form->PlayerName1->text();
            dialog.reject();
        });
        window.OptionsActionExecute();
        QCOMPARE(inDialog, name);

        // The result box, and the title after it.
        LastMoveAhead();
        QString told;
        DriveNext<QMessageBox>([&told](QMessageBox& box) {
            told = Read(box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label")));
            box.accept();
        });
        Click(5);
        QVERIFY(EventsUntil([&] { return !told.isEmpty() && window.Game.AtRest(); }));
        QCOMPARE(told.section(u'\n', 0, 0), name + QStringLiteral(" nyert, 2 : 0"));
        QCOMPARE(window.windowHandle()->title(), QStringLiteral("Mirvel – ") + name + QStringLiteral(" nyert, 2 : 0"));

        // The statistics window says whose results two humans' games count.
        QString note;
        DriveNext<TStatisticsForm>([&note](TStatisticsForm& form) {
            note = Read(form.Note);
            form.reject();
        });
        window.GameMenu.StatisticsMenuItem->trigger();
        QVERIFY2(note.contains(QStringLiteral("(most: ") + name + QStringLiteral(")")), qPrintable(note.left(200)));

        QVERIFY2(!pipe.Opened, "a name's picture was read");
    }

    // A file's name in a message box: a file that holds no game, named as markup would be.
    void aFileNameIsShownAsItStands()
    {
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("<b>x&lt;<img src=x.png>.mirvel"));
        QFile damaged(file);
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write("{\"format\": \"mirvel\"");
        damaged.close();
        TMainForm& window = NewWindow(Fixture->Store);
        window.show();
        QString told;
        DriveNext<QMessageBox>([&told](QMessageBox& box) {
            told = Read(box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label")));
            box.accept();
        });
        QVERIFY(!window.OpenGame(file));
        QVERIFY2(told.contains(u'\n' + file + u'\n'), qPrintable(told));
    }

    // The markup that stands for a text shows it as it stands, its spaces and line breaks too.
    void plainToolTipsKeepTheText()
    {
        for (const QString& text : {QStringLiteral("  two  spaces "), QStringLiteral("a\nb"), QStringLiteral("<p>&amp;\"'</p>")}) {
            QTextDocument shown;
            shown.setHtml(PlainToolTip(text));
            QCOMPARE(shown.toPlainText(), text);
        }
    }
};

QTEST_MAIN(OutsideTextTest)
#include "OutsideTextTest.moc"
