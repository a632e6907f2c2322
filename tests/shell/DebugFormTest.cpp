// The debug window on its own: its list of switches and its memo.
#include "Debug.h"
#include "FlagItems.h"
#include "ui_Debug.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>

// Drives a TDebugForm without the rest of the program. Flags text goes in through SetFlags and
// shows as checkable items, changes to the boxes come out as text through the SaveFlags callback,
// and AddMessage fills the memo up to its limit. Each test builds its own form, so no state passes
// between tests.
class DebugFormTest : public QObject {
    Q_OBJECT


private slots:
    void layout()
    {
        TDebugForm form(nullptr);
        QCOMPARE(form.windowTitle(), QString("DebugForm"));
        QCOMPARE(form.size(), QSize(943, 402));
        QCOMPARE(form.Form->Panel2->width(), 199);
        QCOMPARE(form.Form->Label1->text(), QString("Flags:"));
        QCOMPARE(form.Form->Messages->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(form.Form->Messages->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    }

    void setFlagsFillsTheList_data()
    {
        QTest::addColumn<QString>("flags");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("written by the list") << "Ball=1;" << QStringList{"Ball+"};
        QTest::newRow("two") << "Ball=0;x=1;" << QStringList{"Ball-", "x+"};
        QTest::newRow("bare name") << "Ball" << QStringList{"Ball-"};
        QTest::newRow("empty entries skipped") << "Ball=1;;x=0" << QStringList{"Ball+", "x-"};
        QTest::newRow("duplicates") << "Ball=1;Ball=0;" << QStringList{"Ball+", "Ball-"};
        QTest::newRow("spaces") << " Ball = 1 ;" << QStringList{"Ball+"};
    }

    void setFlagsFillsTheList()
    {
        QFETCH(QString, flags);
        TDebugForm form(nullptr);
        int saves = 0;
        form.SaveFlags = [&](const std::string&) { ++saves; };
        // A first list is loaded so that the second call has to replace it: no "old+" may remain
        // among the items.
        form.SetFlags("old=1;");
        form.SetFlags(flags.toStdString());
        QTEST(FlagItems(form), "items");
        QCOMPARE(saves, 0);  // filling the list saves nothing
        QVERIFY(form.FlagsLoaded);
    }

    void aClickSavesTheListInOrder()
    {
        TDebugForm form(nullptr);
        std::vector<std::string> saved;
        form.SaveFlags = [&](const std::string& text) { saved.push_back(text); };
        form.SetFlags("x=1;Ball=0;y=0");
        // Checking and unchecking "Ball", as a click on its box does.
        QListWidget* list = form.Form->Flags;
        // Row 1 is "Ball". Each change of its check state calls SaveFlags once with the whole
        // list, and the last entry is closed with ";" though the loaded text had none.
        list->item(1)->setCheckState(Qt::Checked);
        list->item(1)->setCheckState(Qt::Unchecked);
        QCOMPARE(saved.size(), size_t(2));
        QCOMPARE(saved[0], std::string("x=1;Ball=1;y=0;"));
        QCOMPARE(saved[1], std::string("x=1;Ball=0;y=0;"));
    }

    void theMemoStopsAtItsLimit()
    {
        TDebugForm form(nullptr);
        for (int i = 0; i < TDebugForm::MaxLines; ++i)
            QVERIFY(form.AddMessage("line " + std::to_string(i)));
        QVERIFY(!form.AddMessage("one too many"));
        QCOMPARE(form.MessageCount(), 3000);
        QCOMPARE(form.Form->Messages->document()->blockCount(), 3000);
        QCOMPARE(form.Form->Messages->document()->lastBlock().text(), QString("line 2999"));
    }

    void closingForgetsTheWindow()
    {
        TDebugForm form(nullptr);
        int hidden = 0;
        // Counts the calls, to show that FormHide runs once on closing and not while the window is
        // being shown.
        form.FormHide = [&] { ++hidden; };
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(hidden, 0);
        form.close();
        QCOMPARE(hidden, 1);
        QVERIFY(!form.isVisible());
    }
};

// Widgets need a QApplication, which this macro creates.
QTEST_MAIN(DebugFormTest)
#include "DebugFormTest.moc"
