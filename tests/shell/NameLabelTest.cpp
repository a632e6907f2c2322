// A player's name on its label: shortened with "…" when it is too long, in the label's own
// alignment, with the whole name as the tooltip.
#include "NameLabel.h"

#include "Font.h"

#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

class NameLabelTest : public QObject {
    Q_OBJECT

private slots:
    // The labels of the main window: 119 x 18, 15 pixels high text, centred.
    void aNameTooLongIsShortenedAtItsEnd_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("shortened");
        QTest::newRow("default") << "Játékos 1" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("long") << "Kovácsné Szabó Erzsébet" << true;
        QTest::newRow("one long word") << "Legeslegmagasabbrendűség" << true;
        QTest::newRow("markup stays text") << "<b>Nagyon hosszú nevű játékos</b>" << true;
    }

    void aNameTooLongIsShortenedAtItsEnd()
    {
        QFETCH(QString, name);
        QFETCH(bool, shortened);
        TNameLabel label;
        label.setTextFormat(Qt::PlainText);
        label.setAlignment(Qt::AlignCenter);
        label.setFont(ProgramFont(15));
        label.setGeometry(0, 0, 119, 18);
        label.setText(name);
        QCOMPARE(label.text(), name);
        QCOMPARE(label.IsShortened(), shortened);
        const QString shown = label.ShownText();
        QVERIFY(label.fontMetrics().horizontalAdvance(shown) <= 119);
        if (!shortened) {
            QCOMPARE(shown, name);
            return;
        }
        QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown));
        QVERIFY(name.startsWith(shown.chopped(1)));
        QVERIFY(shown.size() > 4);

        // Wider, the label shows more of the name; wide enough, all of it.
        label.resize(180, 18);
        QVERIFY(label.ShownText().size() >= shown.size());
        label.resize(label.fontMetrics().horizontalAdvance(name) + 2, 18);
        QCOMPARE(label.ShownText(), name);
    }

    // The tooltip is the whole name while it is shortened, and none while it shows whole.
    void theWholeNameIsTheTooltip()
    {
        TNameLabel label;
        label.setFont(ProgramFont(15));
        label.setGeometry(100, 100, 119, 18);
        label.show();
        QVERIFY(QTest::qWaitForWindowExposed(&label));
        // A tooltip once shown fades out slowly: the whole name is asked for last.
        const struct {
            QString Name, Tip;
        } cases[] = {{"Éva", ""}, {"Kovácsné Szabó Erzsébet", "Kovácsné Szabó Erzsébet"}};
        for (const auto& c : cases) {
            label.setText(c.Name);
            QHelpEvent asked(QEvent::ToolTip, QPoint(10, 9), label.mapToGlobal(QPoint(10, 9)));
            QApplication::sendEvent(&label, &asked);
            QCOMPARE(QToolTip::text(), c.Tip);
        }
    }

    // What the label paints is the shortened name, centred as the label's text is.
    void theShortenedNameIsWhatShows()
    {
        TNameLabel label, plain;
        for (TNameLabel* l : {&label, &plain}) {
            l->setFont(ProgramFont(15));
            l->setAlignment(Qt::AlignCenter);
            l->setGeometry(0, 0, 119, 18);
        }
        label.setText("Kovácsné Szabó Erzsébet");
        plain.setText(label.ShownText());
        QVERIFY(!plain.IsShortened());
        QCOMPARE(label.grab().toImage(), plain.grab().toImage());
    }
};

QTEST_MAIN(NameLabelTest)
#include "NameLabelTest.moc"
