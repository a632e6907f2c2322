// The options dialog driven through its controls, and laid out for its texts in either language.
#include "Language.h"
#include "NameLength.h"
#include "Options.h"
#include "ShellFixture.h"
#include "ui_Options.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <memory>

// Drives a TOptionsForm through the controls in its Form and checks what goes in and what comes
// out. The round trip runs from a TSettings through Fill into the controls, then through Chosen,
// which is given the same settings and returns them with the controls' values in place. The
// remaining tests look at geometry, tab order and the ways of closing. What outlives a single test
// is the Fixture and the language of InterfaceTexts, which has to be chosen before a dialog is
// constructed because the tests read its texts straight afterwards.
class OptionsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TShellFixture> Fixture;

private slots:
    // Qt Test runs this before each test function and again before each data row, so no row sees
    // what the previous one stored.
    void init() { Fixture = std::make_unique<TShellFixture>(); }
    void cleanup()
    {
        Fixture.reset();
        // The language belongs to the whole process, and theTextsFitInEitherLanguage ends on
        // English. A failed check returns from its test at once, so the reset has to sit here,
        // where it runs regardless; layout compares Hungarian texts and would fail without it.
        InterfaceTexts().Use(TLanguage::Hungarian);
    }

    // The designed places of the controls that the texts leave there; the dialog grows by the
    // strengths' names and who begins.
    void layout()
    {
        TOptionsForm dialog(nullptr);
        QCOMPARE(dialog.windowTitle(), QString("Beállítások"));
        QVERIFY(dialog.width() >= 458);
        QVERIFY(dialog.height() > 185);
        const Ui::TOptionsForm& f = *dialog.Form;
        QCOMPARE(f.PlayerName1->geometry(), QRect(112, 21, 121, 21));
        QCOMPARE(f.PlayerName2->geometry(), QRect(112, 53, 121, 21));
        QCOMPARE(f.ComputerCheckBox1->geometry(), QRect(256, 23, 97, 17));
        QCOMPARE(f.ComputerCheckBox2->geometry(), QRect(256, 56, 97, 17));
        QCOMPARE(f.BallsTrackBar->geometry(), QRect(248, 87, 113, 26));
        // From here on mostly positions are compared rather than whole rectangles, as these
        // controls may take a different width from their text or from the strengths' names.
        QCOMPARE(f.Label7->pos(), QPoint(256, 116));
        QCOMPARE(f.Label9->pos(), QPoint(347, 116));
        QCOMPARE(f.DegreeTrackBar->pos(), QPoint(248, 138));
        QCOMPARE(f.DegreeTrackBar->height(), 27);
        QCOMPARE(f.Label3->x(), 240);
        QCOMPARE(f.ComputerCheckBox1->text(), QString("Számítógép"));
        QCOMPARE(f.Button1->text(), QString("Ok"));
        QCOMPARE(f.Button2->text(), QString("Elvet"));
        QVERIFY(f.Button1->isDefault());
        // The rows of fillShowsTheSettings rest on these ranges: 0 to 4 for the strength and 4 to
        // 6 for the balls are the ends to which stored numbers outside them are brought.
        QCOMPARE(f.DegreeTrackBar->minimum(), 0);
        QCOMPARE(f.DegreeTrackBar->maximum(), 4);
        QCOMPARE(f.BallsTrackBar->minimum(), 4);
        QCOMPARE(f.BallsTrackBar->maximum(), 6);
        QCOMPARE(f.Label6->text(), QString("A golyók száma a tálkákban kezdéskor:"));
        QCOMPARE(f.Label5->text(), QString("Számítógépes játékos erőssége:"));
        QVERIFY(f.Label5->alignment() & Qt::AlignRight);

        // The master's box beside the strength's track bar, inside the dialog.
        QCOMPARE(f.MasterCheckBox->text(), QString("Mester"));
        QVERIFY(f.MasterCheckBox->geometry().left() > f.DegreeTrackBar->geometry().right());
        // The rectangle spans the full width of the dialog at the track bar's height, so this
        // tests vertical overlap alone: the box shares at least one pixel row with the bar.
        QVERIFY(f.MasterCheckBox->geometry().intersects(QRect(0, f.DegreeTrackBar->y(), dialog.width(), f.DegreeTrackBar->height())));
        QVERIFY(dialog.rect().contains(f.MasterCheckBox->geometry()));
        // A size hint wider than the control would mean that its text is cut off.
        QVERIFY(f.MasterCheckBox->sizeHint().width() <= f.MasterCheckBox->width());

        // The tab order runs through the names, the boxes, the buttons and the track bars, then
        // the master's box and who begins.
        const QList<QWidget*> order = {f.PlayerName1, f.PlayerName2, f.ComputerCheckBox1, f.ComputerCheckBox2,
                                       f.Button1,     f.Button2,     f.DegreeTrackBar,    f.BallsTrackBar,
                                       f.MasterCheckBox, f.FirstPlayerBox};
        // Keyboard focus needs an active window, so the dialog is shown and waited for before the
        // first Tab.
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        f.PlayerName1->setFocus();
        // The focus is checked before the key is pressed, so ten controls take nine Tabs, and the
        // last control is left for the check after the loop.
        for (int i = 0; i + 1 < order.size(); ++i) {
            QCOMPARE(QApplication::focusWidget(), order[i]);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(QApplication::focusWidget(), order.back());
    }

    void fillShowsTheSettings_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("degree");
        QTest::addColumn<int>("balls");
        QTest::addColumn<bool>("box1");
        QTest::addColumn<bool>("box2");
        QTest::addColumn<int>("shownDegree");
        QTest::addColumn<int>("shownBalls");
        QTest::newRow("defaults") << 1 << 2 << 6 << false << true << 2 << 6;
        QTest::newRow("computer first") << 0 << 4 << 4 << true << false << 4 << 4;
        QTest::newRow("no computer") << -1 << 0 << 5 << false << false << 0 << 5;
        // No box stands for player 7, so both stay clear; 9 is shown as 4 and 100 as 6. The row
        // below does the same at the low ends, -3 becoming 0 and 0 becoming 4.
        QTest::newRow("out of range, high") << 7 << 9 << 100 << false << false << 4 << 6;
        QTest::newRow("out of range, low") << -5 << -3 << 0 << false << false << 0 << 4;
    }

    void fillShowsTheSettings()
    {
        QFETCH(int, index);
        QFETCH(int, degree);
        QFETCH(int, balls);
        TSettings settings;
        settings.ComputerPlayerIndex = index;
        settings.ComputerPlayerDegree = degree;
        settings.InitialNumOfPieces = balls;
        TOptionsForm dialog(nullptr);
        dialog.Fill(settings);
        const Ui::TOptionsForm& f = *dialog.Form;
        QCOMPARE(f.PlayerName1->text(), QString("Játékos 1"));
        QCOMPARE(f.PlayerName2->text(), QString("Játékos 2"));
        // QTEST compares with the named column of the current data row, which is why the expected
        // values aren't fetched above.
        QTEST(f.ComputerCheckBox1->isChecked(), "box1");
        QTEST(f.ComputerCheckBox2->isChecked(), "box2");
        QTEST(f.DegreeTrackBar->value(), "shownDegree");
        QTEST(f.BallsTrackBar->value(), "shownBalls");

        // Confirming stores what is shown: the nearer end, -1 for no computer player.
        const TSettings chosen = dialog.Chosen(settings);
        // The expected index is worked out from the boxes and not from the row, since a stored 7
        // or -5 comes back as -1. Chosen is handed the unclamped settings, so a value passed
        // through without reading the controls would show up here.
        QCOMPARE(chosen.ComputerPlayerIndex, f.ComputerCheckBox1->isChecked() ? 0 : f.ComputerCheckBox2->isChecked() ? 1 : -1);
        QTEST(chosen.ComputerPlayerDegree, "shownDegree");
        QTEST(chosen.InitialNumOfPieces, "shownBalls");
    }

    // In Hungarian and in English every label shows its whole text, clear of every other
    // control and inside the dialog; the strengths' names lie under their ticks in order, none
    // touching the next, "gyengébb" and "erősebb" under the track bar's ends.
    void theTextsFitInEitherLanguage()
    {
        for (const TLanguage language : {TLanguage::Hungarian, TLanguage::English}) {
            InterfaceTexts().Use(language);
            const char* in = language == TLanguage::English ? "English" : "Hungarian";
            TOptionsForm dialog(nullptr);
            const Ui::TOptionsForm& f = *dialog.Form;
            QCOMPARE(f.DegreeName2->text(), QString(language == TLanguage::English ? "Medium" : "Közepes"));
            f.DegreeTrackBar->setValue(4);
            QCOMPARE(f.DegreeTrackBar->accessibleDescription(), f.DegreeName4->text());
            const QRect inside = dialog.rect().adjusted(4, 4, -4, -4);
            // Direct children only: the geometry of a deeper widget is relative to its own parent
            // and could not be compared with the dialog's rectangle or with the other controls.
            const QList<QWidget*> controls = dialog.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
            for (QWidget* control : controls) {
                const QString what = QStringLiteral("%1: %2").arg(in, control->objectName());
                QVERIFY2(inside.contains(control->geometry()), qPrintable(what));
                if (auto* label = qobject_cast<QLabel*>(control))
                    QVERIFY2(label->sizeHint().width() <= label->width(), qPrintable(what));
                // Pairs without a label are passed over. Each remaining pair comes up twice, once
                // from either side, so the two permitted overlaps are listed in both orders.
                for (QWidget* other : controls)
                    if (other != control && (qobject_cast<QLabel*>(control) || qobject_cast<QLabel*>(other)))
                        QVERIFY2(!control->geometry().intersects(other->geometry()) ||
                                     (control == f.Label6 && other == f.BallsTrackBar) ||
                                     (control == f.BallsTrackBar && other == f.Label6) ||
                                     (control == f.Label5 && other == f.DegreeTrackBar) ||
                                     (control == f.DegreeTrackBar && other == f.Label5),
                                 qPrintable(what + " and " + other->objectName()));
            }
            // The labels before the track bars end on their first column, as designed, their
            // text clear of the groove.
            QCOMPARE(f.Label6->geometry().right(), f.BallsTrackBar->x());
            // QRect::right() is x + width - 1, the last column inside the rectangle. Equality with
            // the bar's x therefore means that the two share exactly one column, which is the
            // overlap permitted above.
            QCOMPARE(f.Label5->geometry().right(), f.DegreeTrackBar->x());

            QLabel* const names[] = {f.DegreeName0, f.DegreeName1, f.DegreeName2, f.DegreeName3, f.DegreeName4};
            QStyleOptionSlider option;
            option.initFrom(f.DegreeTrackBar);
            const int handle = f.DegreeTrackBar->style()->pixelMetric(QStyle::PM_SliderLength, &option, f.DegreeTrackBar);
            for (int degree = 0; degree < 5; ++degree) {
                // The middle of the handle travels from half a handle inside the left end to half
                // a handle inside the right one, so the ticks spread over the width less one
                // handle. With a bar 113 wide and a handle of 13, degree 1 lies at 6 + 25 = 31
                // pixels from the bar's left edge.
                const int tick = f.DegreeTrackBar->x() + handle / 2 +
                                 QStyle::sliderPositionFromValue(0, 4, degree, f.DegreeTrackBar->width() - handle);
                // One pixel of tolerance covers the rounding of the halved handle and of the
                // label's centre.
                QVERIFY2(std::abs(names[degree]->geometry().center().x() - tick) <= 1, in);
                QVERIFY2(names[degree]->y() > f.DegreeTrackBar->geometry().bottom(), in);
                // right() + 1 is the first column after the previous name, so lying beyond it
                // leaves at least one empty column between the two.
                if (degree > 0)
                    QVERIFY2(names[degree]->x() > names[degree - 1]->geometry().right() + 1, in);
            }
            QVERIFY2(f.Label3->x() <= f.DegreeTrackBar->x() && f.Label3->y() > f.DegreeName0->geometry().bottom(), in);
            QVERIFY2(f.Label4->geometry().right() >= f.DegreeTrackBar->geometry().right(), in);
            QVERIFY2(f.FirstPlayerBox->y() > f.Label4->geometry().bottom(), in);
            QVERIFY2(f.MasterCheckBox->x() > f.DegreeTrackBar->geometry().right(), in);
        }
    }

    // Who begins: each choice shown and taken; a number that is no choice shows player 0.
    void whoBeginsIsShownAndTaken()
    {
        // The first number is the one stored, the second the choice expected on screen: 3 and -1
        // lie just outside the three choices and fall back to 0.
        const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {-1, 0}};
        for (const auto& [stored, shown] : cases) {
            TSettings settings;
            settings.FirstPlayer = stored;
            settings.LastFirstPlayer = 0;
            TOptionsForm dialog(nullptr);
            dialog.Fill(settings);
            QCOMPARE(dialog.Form->FirstPlayerBox->currentIndex(), shown);
            QCOMPARE(dialog.Form->FirstPlayerBox->count(), 3);
            const TSettings chosen = dialog.Chosen(settings);
            QCOMPARE(chosen.FirstPlayer, shown);
            QCOMPARE(chosen.LastFirstPlayer, 0);
            // Chosen reads the controls at the moment it is called, so a later change is picked up
            // without closing the dialog or filling it again.
            dialog.Form->FirstPlayerBox->setCurrentIndex(2);
            QCOMPARE(dialog.Chosen(settings).FirstPlayer, 2);
        }
    }

    // "Mester" shows the switch, greys the strength's track bar while checked (which keeps its
    // degree), and is taken on "Ok".
    void theMasterBoxGreysTheStrength()
    {
        for (const bool master : {false, true}) {
            TSettings settings;
            settings.ComputerPlayerMaster = master;
            settings.ComputerPlayerDegree = 3;
            TOptionsForm dialog(nullptr);
            dialog.Fill(settings);
            const Ui::TOptionsForm& f = *dialog.Form;
            QCOMPARE(f.MasterCheckBox->isChecked(), master);
            QCOMPARE(f.DegreeTrackBar->isEnabled(), !master);
            // The click flips the box from either starting state. Starting from master true, it
            // ends unchecked, the bar is enabled again and Chosen gives false; the degree stays 3
            // both ways.
            f.MasterCheckBox->click();
            QCOMPARE(f.DegreeTrackBar->isEnabled(), master);
            QCOMPARE(f.DegreeTrackBar->value(), 3);
            const TSettings chosen = dialog.Chosen(settings);
            QCOMPARE(chosen.ComputerPlayerMaster, !master);
            QCOMPARE(chosen.ComputerPlayerDegree, 3);
        }
    }

    // A name as long as a name may be is shown and taken whole; typing goes no further.
    void namesAreBounded()
    {
        // This letter is one QChar but two bytes in UTF-8, which toStdString produces. The stored
        // name is thus twice MaxNameLength bytes long, and a bound counted in bytes would cut it.
        const QString longest(MaxNameLength, QChar(u'ő'));
        TSettings settings;
        settings.PlayerNames[1] = longest.toStdString();
        TOptionsForm dialog(nullptr);
        dialog.Fill(settings);
        QCOMPARE(dialog.Form->PlayerName2->text(), longest);
        dialog.Form->PlayerName2->setFocus();
        // Moves the cursor to the end with nothing selected. Over a selection, the typed "x" would
        // replace text and fit within the bound, so the limit would not be tested.
        dialog.Form->PlayerName2->end(false);
        QTest::keyClicks(dialog.Form->PlayerName2, "x");
        QCOMPARE(dialog.Chosen(settings).PlayerNames[1], longest.toStdString());
    }

    // Goes through the states by clicks: box 1 on, then box 2 taking over, then box 2 clicked
    // again to leave both clear. Having no computer player is a valid choice, so the pair must not
    // behave like radio buttons.
    void atMostOneComputerBox()
    {
        TOptionsForm dialog(nullptr);
        dialog.Fill(TSettings{});
        dialog.show();
        QCheckBox* box1 = dialog.Form->ComputerCheckBox1;
        QCheckBox* box2 = dialog.Form->ComputerCheckBox2;
        QTest::mouseClick(box1, Qt::LeftButton);
        QVERIFY(box1->isChecked());
        QVERIFY(!box2->isChecked());
        QTest::mouseClick(box2, Qt::LeftButton);
        QVERIFY(!box1->isChecked());
        QVERIFY(box2->isChecked());
        QTest::mouseClick(box2, Qt::LeftButton);
        QVERIFY(!box1->isChecked());
        QVERIFY(!box2->isChecked());
        box1->setChecked(true);  // by program, as a click
        // setChecked emits toggled() but not clicked(), so clearing the other box has to hang on
        // the change of state and not on the mouse click.
        box2->setChecked(true);
        QVERIFY(!box1->isChecked());
    }

    void closing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("result");
        // The casts are needed because a data row's values must have exactly the type of their
        // column, and the dialog codes are enumerators.
        QTest::newRow("Ok") << "Ok" << int(QDialog::Accepted);
        QTest::newRow("Elvet") << "Elvet" << int(QDialog::Rejected);
        QTest::newRow("Enter") << "Enter" << int(QDialog::Accepted);
        QTest::newRow("Esc") << "Esc" << int(QDialog::Rejected);
    }

    void closing()
    {
        QFETCH(QString, how);
        TOptionsForm dialog(nullptr);
        dialog.Fill(TSettings{});
        // exec() blocks in an event loop of its own, so the input is queued beforehand and
        // delivered once that loop runs. Without it the dialog would wait for good.
        QTimer::singleShot(0, &dialog, [&] {
            QLineEdit* name = dialog.Form->PlayerName1;
            name->setFocus();
            // With the old name selected, the typing replaces it instead of adding to it.
            name->selectAll();
            QTest::keyClicks(name, "Anna");
            // The two buttons are clicked; the keys go to the name's edit field instead, from
            // where Return reaches the dialog's default button, Button1, and Escape rejects the
            // dialog.
            if (how == "Ok")
                QTest::mouseClick(dialog.Form->Button1, Qt::LeftButton);
            else if (how == "Elvet")
                QTest::mouseClick(dialog.Form->Button2, Qt::LeftButton);
            else
                QTest::keyClick(name, how == "Enter" ? Qt::Key_Return : Qt::Key_Escape);
        });
        QTEST(dialog.exec(), "result");
        // The typed name stays in the field after rejection too: closing does not put the old text
        // back, so a caller has to go by the result of exec().
        QCOMPARE(dialog.Form->PlayerName1->text(), QString("Anna"));
    }
};

// Supplies main() with a QApplication, which widgets need. The moc output is included below
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(OptionsTest)
#include "OptionsTest.moc"
