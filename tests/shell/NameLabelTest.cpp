// A player's name on its label: as the form lays it out while it fits the label, along the
// board's edge from where the label's name begins when it is longer, shortened with "…" only
// where that room ends, with the whole name as the tooltip.
#include "NameLabel.h"

#include "Font.h"

#include <QHelpEvent>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>
#include <QWidget>

#include <cstdlib>
#include <tuple>
#include <utility>

namespace {

// The designed labels of the window: player 1's at the top left corner, player 0's at the
// bottom right one, each with the room a long name may take along the board's edge.
struct TBoardLabels {
    QWidget Board;
    TNameLabel Top{&Board}, Bottom{&Board};

    TBoardLabels()
    {
        Board.resize(913, 313);
        for (auto [label, place, text] : {std::tuple{&Top, QRect(1, 2, 119, 18), "Játékos 2"},
                                          std::tuple{&Bottom, QRect(790, 289, 119, 18), "Játékos 1"}}) {
            label->setTextFormat(Qt::PlainText);
            label->setAlignment(Qt::AlignCenter);
            label->setFont(ProgramFont(15));
            label->setGeometry(place);
            label->setText(QString::fromUtf8(text));
        }
        Top.SetRoom(QRect(1, 2, 450, 18), Qt::AlignTop | Qt::AlignLeft);
        Bottom.SetRoom(QRect(463, 289, 446, 24), Qt::AlignBottom | Qt::AlignRight);
    }
};

// The first and the last column of the picture where anything is drawn on its background (the
// colour of its top left pixel); -1, -1 for none.
std::pair<int, int> InkColumns(const QImage& image)
{
    int first = -1, last = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixel(x, y) != image.pixel(0, 0)) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return {first, last};
}

QImage Shown(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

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
            // As the tip shows it: its text as it stands.
            QTextDocument shown;
            shown.setHtml(QToolTip::text());
            QCOMPARE(shown.toPlainText(), c.Tip);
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

    // A name that fits the label as the form lays it out shows exactly as it would there, in
    // either weight: the room beside it changes nothing.
    void aNameThatFitsShowsAsDesigned_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("bold");
        QTest::newRow("default") << "Játékos 2" << false;
        QTest::newRow("default, bold") << "Játékos 2" << true;
        QTest::newRow("short") << "Éva" << true;
        QTest::newRow("nearly as wide as the label") << "Tóth Erzsébet" << false;
    }

    void aNameThatFitsShowsAsDesigned()
    {
        QFETCH(QString, name);
        QFETCH(bool, bold);
        TBoardLabels labels;
        for (auto [label, box] : {std::pair{&labels.Top, QRect(0, 0, 119, 18)}, std::pair{&labels.Bottom, QRect(327, 0, 119, 18)}}) {
            TNameLabel plain;
            plain.setAlignment(Qt::AlignCenter);
            plain.setFont(ProgramFont(15));
            plain.setGeometry(0, 0, 119, 18);
            plain.setText(name);
            plain.SetBold(bold);
            QVERIFY(plain.fontMetrics().horizontalAdvance(name) <= 119);
            label->setText(name);
            label->SetBold(bold);
            QVERIFY(!label->IsShortened());
            const QImage shown = Shown(*label);
            QCOMPARE(shown.copy(box), Shown(plain));
            // Nothing beside it.
            const QImage rest = box.left() == 0 ? shown.copy(119, 0, shown.width() - 119, shown.height())
                                                : shown.copy(0, 0, box.left(), shown.height());
            QCOMPARE(InkColumns(rest).first, -1);
        }
    }

    // A name too long for the label runs on toward the board's middle, whole while the room
    // holds it: at the top left it begins where the designed name begins, at the bottom right
    // it ends where that one ends. One too long for the room too is shortened at the room's
    // end, still from that start.
    void aLongNameUsesTheRoomFromTheLabelsStart_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("shortened");
        QTest::newRow("longer than the label") << "Kovácsné Szabó Erzsébet" << false;
        QTest::newRow("one long word") << "Legeslegmagasabbrendűség" << false;
        QTest::newRow("longer than the room")
            << "Nagy-Bartos Kristóf Benedek Ábel Lőrinc Zsigmond Tihamér Ferenc József" << true;
    }

    void aLongNameUsesTheRoomFromTheLabelsStart()
    {
        QFETCH(QString, name);
        QFETCH(bool, shortened);
        TBoardLabels labels;
        const int topStart = InkColumns(Shown(labels.Top)).first;
        const int bottomEnd = InkColumns(Shown(labels.Bottom)).second;
        for (TNameLabel* label : {&labels.Top, &labels.Bottom}) {
            label->setText(name);
            label->SetBold(true);
            QCOMPARE(label->IsShortened(), shortened);
            if (shortened)
                QVERIFY(label->ShownText().endsWith(QChar(0x2026)));
            QVERIFY(label->fontMetrics().horizontalAdvance(label->ShownText()) <= label->Place().Rect.width());
        }
        const auto [top, topLast] = InkColumns(Shown(labels.Top));
        // Give or take the letters' own margins.
        QVERIFY2(std::abs(top - topStart) <= 2, qPrintable(QStringLiteral("%1 %2").arg(top).arg(topStart)));
        QVERIFY(topLast > 119 && topLast < 450);
        const auto [bottomFirst, bottom] = InkColumns(Shown(labels.Bottom));
        QVERIFY2(std::abs(bottom - bottomEnd) <= 2, qPrintable(QStringLiteral("%1 %2").arg(bottom).arg(bottomEnd)));
        QVERIFY(bottomFirst >= 0 && bottomFirst < 446 - 119);
        // Below the bottom row the long name lies at the board's edge, under the counts drawn
        // below the pits (they end 5 pixels below the label's top).
        QVERIFY(labels.Bottom.Place().Alignment & Qt::AlignBottom);
        QVERIFY(labels.Top.Place().Alignment & Qt::AlignTop);
    }
};

QTEST_MAIN(NameLabelTest)
#include "NameLabelTest.moc"
