// The language of the interface: the desktop's or the one chosen in "Nézet" › "Nyelv", every
// window and menu in English with the English translation, the specified Hungarian texts with
// Hungarian, and a switch in the middle of a game that keeps the game.
#include "About.h"
#include "Debug.h"
#include "Filled.h"
#include "GameFile.h"
#include "GameResult.h"
#include "HelpMenu.h"
#include "Language.h"
#include "Mnemonics.h"
#include "MoveLineWords.h"
#include "Options.h"
#include "Rules.h"
#include "ShellFixture.h"
#include "ui_Options.h"

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#ifndef MIRVEL_TRANSLATIONS
#error "MIRVEL_TRANSLATIONS: the English translation file"
#endif

namespace {

// The Hungarian texts of the translation file whose English differs, as they show (without
// their shortcut marks and a trailing colon); lines of the longer ones count each.
QSet<QString> HungarianTexts()
{
    QFile file(QStringLiteral(MIRVEL_TRANSLATIONS));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", MIRVEL_TRANSLATIONS);
    QSet<QString> texts;
    QXmlStreamReader xml(&file);
    QString source;
    while (!xml.atEnd()) {
        if (!xml.readNextStartElement())
            continue;
        if (xml.name() == QLatin1String("source"))
            source = xml.readElementText();
        else if (xml.name() == QLatin1String("translation") &&
                 xml.readElementText(QXmlStreamReader::IncludeChildElements) != source)
            for (const QString& line : source.split(QLatin1Char('\n')))
                if (!line.trimmed().isEmpty() && !line.contains(QLatin1Char('%')))
                    texts << ShownText(line).remove(QRegularExpression(QStringLiteral(":$")));
    }
    return texts;
}

// A letter of Hungarian that English does not write.
const QRegularExpression HungarianLetter(QStringLiteral("[áéíóöőúüűÁÉÍÓÖŐÚÜŰ]"));

// Every text the widget and those in it show or tell a screen reader, with where it stands.
void CollectTexts(QWidget* root, QStringList& texts)
{
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* widget : widgets) {
        const QString where = widget->metaObject()->className() + QStringLiteral(" ") + widget->objectName();
        QStringList own{widget->windowTitle(), widget->toolTip(), widget->accessibleName(), widget->accessibleDescription()};
        if (auto* label = qobject_cast<QLabel*>(widget))
            own << label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            own << button->text();
        if (auto* box = qobject_cast<QMessageBox*>(widget))
            own << box->text();
        for (QAction* action : widget->actions()) {
            own << action->text() << action->toolTip();
            if (QMenu* menu = action->menu())
                CollectTexts(menu, texts);
        }
        for (const QString& text : own)
            if (!text.isEmpty())
                texts << where + QStringLiteral(": ") + text;
    }
}

// The texts in Hungarian among them: one with a Hungarian letter, or one that is (or holds a
// line that is) a Hungarian text of the program's.
QStringList StillHungarian(const QStringList& texts)
{
    static const QSet<QString> hungarian = HungarianTexts();
    QStringList found;
    for (const QString& entry : texts) {
        const QString text = entry.section(QStringLiteral(": "), 1);
        bool left = text.contains(HungarianLetter);
        for (const QString& line : QString(text).remove(QRegularExpression(QStringLiteral("<[^>]*>"))).split(QLatin1Char('\n')))
            left = left || hungarian.contains(ShownText(line).remove(QRegularExpression(QStringLiteral(":$"))));
        if (left)
            found << entry;
    }
    return found;
}

} // namespace

class TLanguageTest : public QObject, public TWindowUnderTest {
    Q_OBJECT

    std::unique_ptr<TShellFixture> Fixture;

    TMainForm& Start()
    {
        NewWindow(Fixture->Store).show();
        QCoreApplication::processEvents();
        return *Window;
    }

    // The window's texts: its menus, the board's and the names'.
    QStringList WindowTexts() const
    {
        QStringList texts;
        CollectTexts(Window.get(), texts);
        return texts;
    }

    // Lets the language change reach every window.
    static void LanguageSettles()
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

private slots:
    void init() { Fixture = std::make_unique<TShellFixture>(); }
    void cleanup()
    {
        Window.reset();
        Fixture.reset();
        InterfaceTexts().Use(TLanguage::Hungarian);
    }

    // The first of the desktop's languages that the game has; Hungarian when it has none.
    // A choice of "Nyelv" goes before the desktop; a number that is no choice is the desktop's.
    void theLanguageIsTheDesktopsOrTheChosenOne()
    {
        const struct {
            QStringList Desktop;
            TLanguage Expected;
        } cases[] = {
            {{"en-US", "en"}, TLanguage::English},
            {{"en_GB"}, TLanguage::English},
            {{"hu-HU", "en"}, TLanguage::Hungarian},
            {{"de-DE", "EN", "hu"}, TLanguage::English},
            {{"de-DE", "fr"}, TLanguage::Hungarian},
            {{"C"}, TLanguage::Hungarian},
            {{}, TLanguage::Hungarian},
        };
        for (const auto& c : cases)
            QVERIFY2(DesktopLanguage(c.Desktop) == c.Expected, qPrintable(c.Desktop.join(',')));
        QVERIFY(ChosenLanguage(int(TLanguageChoice::Hungarian)) == TLanguage::Hungarian);
        QVERIFY(ChosenLanguage(int(TLanguageChoice::English)) == TLanguage::English);
        const TLanguage desktop = DesktopLanguage(QLocale::system().uiLanguages());
        for (int choice : {int(TLanguageChoice::System), 3, -1})
            QVERIFY(ChosenLanguage(choice) == desktop);
    }

    // An argument goes in once, where the text has its number, even when it holds a
    // placeholder itself; a text may leave an argument out.
    void theArgumentsGoInOnce()
    {
        const struct {
            const char* Pattern;
            QStringList Arguments;
            const char* Expected;
        } cases[] = {
            {"%1 sorának %2. gödre", {"Anna", "3"}, "Anna sorának 3. gödre"},
            {"Key %2 plays it when %1 is to move.", {"Anna", "3", "Az", "3-as"}, "Key 3 plays it when Anna is to move."},
            {"%1 and %2", {"%2", "x"}, "%2 and x"},
            {"100% %3 %", {"a"}, "100% %3 %"},
        };
        for (const auto& c : cases)
            QCOMPARE(Filled(QString::fromUtf8(c.Pattern), c.Arguments), QString::fromUtf8(c.Expected));
    }

    // With the English translation no Hungarian is left in the main window, its menus, the
    // options dialog, the debug window, the rules and the about box; the menus keep a letter
    // each, none shared.
    void englishLeavesNoHungarian()
    {
        InterfaceTexts().Use(TLanguage::English);
        TShellFixture::Write("DebugFlags", "Ball=1;");
        TMainForm& window = Start();
        QVERIFY(window.Log.DebugForm);
        window.Log.DebugForm->show();
        TRulesForm* rules = ShowRules(&window, [] { return QImage(400, 200, QImage::Format_RGB32); });
        ShowAbout(&window);
        TOptionsForm options(&window);
        options.Fill(window.Game.Settings());
        options.show();
        QCoreApplication::processEvents();

        QStringList texts = WindowTexts();
        for (QWidget* other : std::initializer_list<QWidget*>{window.Log.DebugForm, rules, &options})
            CollectTexts(other, texts);
        QVERIFY(texts.size() > 60);
        QVERIFY2(StillHungarian(texts).isEmpty(), qPrintable(StillHungarian(texts).join('\n')));
        QVERIFY2(MnemonicFaults(*window.Form.MainMenu1).isEmpty(), qPrintable(MnemonicFaults(*window.Form.MainMenu1).join('\n')));
        // Not a text left empty by a translation that lacks it.
        QCOMPARE(window.windowTitle(), QStringLiteral("Mirvel – Player 1 to move"));
        QCOMPARE(ShownText(window.Form.NewGameMenuItem->text()), QStringLiteral("New Game"));
        QCOMPARE(PitBox(0)->toolTip(), QStringLiteral("6 balls"));
        QCOMPARE(PitBox(0)->accessibleName(), QStringLiteral("Player 1, pit 1, 6 balls"));
        QCOMPARE(PitBox(0)->accessibleDescription(), QStringLiteral("Pit 1 of Player 1's row, 6 balls. Key 1 plays it when Player 1 is to move."));
        QCOMPARE(window.Form.PlayerNameLabel2->text(), QStringLiteral("Player 2"));
    }

    // "Ok" in the English options with the names left as they are stores no name (the default
    // names are not stored, so that they follow the language): back in Hungarian the label and
    // the list of moves say "Játékos 2".
    void aDefaultNameConfirmedInEnglishFollowsTheLanguage()
    {
        TShellFixture::Write("ProgramOptions/ComputerPlayerIndex", -1);
        TMainForm& window = Start();
        window.ViewMenu->LanguageItems[int(TLanguageChoice::English)]->trigger();
        LanguageSettles();
        QString shown;
        DriveNext<TOptionsForm>([&](TOptionsForm& dialog) {
            shown = dialog.Form->PlayerName2->text();
            QTest::mouseClick(dialog.Form->Button1, Qt::LeftButton);
        });
        window.Form.OptionsMenuItem->trigger();
        QCOMPARE(shown, QStringLiteral("Player 2"));
        QVERIFY(QFile::exists(TShellFixture::File().fileName()));
        for (const char* name : {"ProgramOptions/Name0", "ProgramOptions/Name1"})
            QVERIFY2(!TShellFixture::Stored(name).isValid(), name);
        QCOMPARE(TShellFixture::Stored("ProgramOptions/ComputerPlayerIndex").toInt(), -1);
        for (int pit : {0, 1, 7}) {  // again, the turn passes, and player 1 plays
            Click(pit);
            TWindowUnderTest::Settle();
        }
        window.ViewMenu->MoveListItem->trigger();

        window.ViewMenu->LanguageItems[int(TLanguageChoice::Hungarian)]->trigger();
        LanguageSettles();
        QCOMPARE(window.Form.PlayerNameLabel2->text(), QStringLiteral("Játékos 2"));
        QStringList lines;
        for (const TMoveLine& line : window.MoveDock->List().Lines)
            lines << MoveLineWords(window.MoveDock->List(), line);
        QVERIFY2(lines.filter(QStringLiteral("3. Játékos 2: 2. gödör")).size() == 1, qPrintable(lines.join('\n')));
        QVERIFY2(lines.filter(QStringLiteral("Player")).isEmpty(), qPrintable(lines.join('\n')));
    }

    // "Nyelv" in the middle of a game: the window, its menus and the screen reader's texts
    // change at once, the game stays where it was, and the choice is kept in the settings. A
    // name stored stays; the default names follow the language. Back in Hungarian, the texts
    // are the specified ones again.
    void switchingKeepsTheGame()
    {
        TShellFixture::Write("ProgramOptions/ComputerPlayerIndex", -1);
        TShellFixture::Write("ProgramOptions/Name0", "Anna");
        TMainForm& window = Start();
        Click(0);  // the last ball into store 0: Anna again
        TWindowUnderTest::Settle();
        Click(1);  // the last ball into pit 7: player 1 to move
        TWindowUnderTest::Settle();
        QCOMPARE(window.Game.Board.PlayerToMove, 1);
        const TBoardState played = TBoardState::Of(window.Game.Board);
        QVERIFY(window.Game.History.CanUndo());
        QCOMPARE(window.windowTitle(), QStringLiteral("Mirvel – Játékos 2 lép"));

        QAction* english = window.ViewMenu->LanguageItems[int(TLanguageChoice::English)];
        english->trigger();
        LanguageSettles();
        QVERIFY(english->isChecked());
        QCOMPARE(TShellFixture::Stored("ProgramOptions/Language").toInt(), 2);
        QVERIFY(TBoardState::Of(window.Game.Board) == played);
        QVERIFY(window.Game.History.CanUndo());
        QCOMPARE(window.windowTitle(), QStringLiteral("Mirvel – Player 2 to move"));
        QCOMPARE(window.Form.PlayerNameLabel1->text(), QStringLiteral("Anna"));
        QCOMPARE(window.Form.PlayerNameLabel2->text(), QStringLiteral("Player 2"));
        QCOMPARE(PitBox(1)->accessibleName(), QStringLiteral("Anna, pit 2, 0 balls"));
        QCOMPARE(ShownText(window.GameMenu.UndoMenuItem->text()), QStringLiteral("Undo: move"));
        QVERIFY2(StillHungarian(WindowTexts()).isEmpty(), qPrintable(StillHungarian(WindowTexts()).join('\n')));

        window.ViewMenu->LanguageItems[int(TLanguageChoice::Hungarian)]->trigger();
        LanguageSettles();
        QCOMPARE(TShellFixture::Stored("ProgramOptions/Language").toInt(), 1);
        QVERIFY(TBoardState::Of(window.Game.Board) == played);
        QCOMPARE(window.windowTitle(), QStringLiteral("Mirvel – Játékos 2 lép"));
        QStringList bar;
        for (QAction* item : window.Form.MainMenu1->actions())
            bar << ShownText(item->text());
        QCOMPARE(bar, (QStringList{"Új játék", "Beállítások", "Játszma", "Nézet", "Súgó"}));
        QCOMPARE(ShownText(window.GameMenu.UndoMenuItem->text()), QStringLiteral("Visszavonás: lépés"));
        QCOMPARE(PitBox(3)->toolTip(), QStringLiteral("8 golyó"));
        QCOMPARE(PitBox(3)->accessibleDescription(),
                 QStringLiteral("Anna sorának 4. gödre, 8 golyó. A 4-es billentyű játssza, amikor Anna lép."));
        // The check of the English above finds the Hungarian.
        QVERIFY(StillHungarian(WindowTexts()).size() > 20);
    }

    // A settings file that cannot be opened (a folder stands in its place) loads nothing: the
    // default names are worded in the interface's language all the same, at the start and
    // after "Nyelv" changes it.
    void theDefaultNamesFollowTheLanguageWhateverTheFile()
    {
        QVERIFY(QDir().mkpath(Fixture->FilePath()));
        InterfaceTexts().Use(TLanguage::English);
        TMainForm& window = Start();
        QCOMPARE(window.windowTitle(), QStringLiteral("Mirvel – Player 1 to move"));
        QCOMPARE(window.Form.PlayerNameLabel2->text(), QStringLiteral("Player 2"));

        window.ViewMenu->LanguageItems[int(TLanguageChoice::Hungarian)]->trigger();
        LanguageSettles();
        QCOMPARE(window.windowTitle(), QStringLiteral("Mirvel – Játékos 1 lép"));
        QCOMPARE(window.Form.PlayerNameLabel2->text(), QStringLiteral("Játékos 2"));
    }

    // The text of a line in either language: the number, the player with the computer marked,
    // the pit as the keys count it, the balls, where the last ball went (with the article the
    // number needs in Hungarian), an extra turn, the end of the game; the other lines; a blank
    // name called by the player's number, and a default name kept with the line in the
    // language shown.
    void aLineSaysWhatWasPlayed()
    {
        TMoveList list;
        list.Settings = {TGameSettings{{"Anna", "Béla"}, 1, 2, false}, TGameSettings{{"  ", "Ádám"}, -1, 2, false},
                         TGameSettings{{"Játékos 1", "Béla"}, -1, 2, false}};
        auto move = [](int number, int player, bool computer, int pit, int balls, int last, bool again) {
            TMoveLine line;
            line.Number = number;
            line.Player = player;
            line.Computer = computer;
            line.Pit = pit;
            line.Balls = balls;
            line.LastField = last;
            line.Again = again;
            return line;
        };
        TMoveLine won = move(30, 1, false, 11, 1, 13, false), drawn = move(31, 0, true, 5, 1, 12, false);
        won.GameOver = drawn.GameOver = true;
        won.Stores = {11, 25};
        drawn.Stores = {18, 18};
        TMoveLine kept = won;
        kept.Settings = 2;
        kept.Stores = {25, 11};
        TMoveLine newGame, opened, unknown, unnamed = move(2, 0, false, 0, 4, 10, false);
        newGame.Kind = TMoveLineKind::NewGame;
        opened.Kind = TMoveLineKind::Open;
        unknown.Kind = TMoveLineKind::Unknown;
        unnamed.Settings = 1;

        const struct {
            TMoveLine Line;
            const char* Hungarian;
            const char* English;
        } cases[] = {
            {move(3, 1, true, 8, 5, 13, true), "3. Béla (számítógép): 3. gödör, 5 golyó, az utolsó a tárba – újra lép",
             "3. Béla (computer): pit 3, 5 balls, the last into the store – moves again"},
            {move(9, 0, false, 4, 3, 12, false), "9. Anna: 5. gödör, 3 golyó, az utolsó a tárba",
             "9. Anna: pit 5, 3 balls, the last into the store"},
            {move(4, 0, false, 0, 2, 2, false), "4. Anna: 1. gödör, 2 golyó, az utolsó a 3. gödrébe",
             "4. Anna: pit 1, 2 balls, the last into own pit 3"},
            {move(5, 0, false, 1, 3, 4, false), "5. Anna: 2. gödör, 3 golyó, az utolsó az 5. gödrébe",
             "5. Anna: pit 2, 3 balls, the last into own pit 5"},
            {move(6, 1, true, 11, 13, 6, false), "6. Béla (számítógép): 6. gödör, 13 golyó, az utolsó az 1. gödrébe",
             "6. Béla (computer): pit 6, 13 balls, the last into own pit 1"},
            {move(7, 0, false, 5, 1, 6, false), "7. Anna: 6. gödör, 1 golyó, az utolsó Béla 1. gödrébe",
             "7. Anna: pit 6, 1 ball, the last into Béla's pit 1"},
            {move(0, 1, false, 6, 6, 0, false), "Béla: 1. gödör, 6 golyó, az utolsó Anna 1. gödrébe",
             "Béla: pit 1, 6 balls, the last into Anna's pit 1"},
            {unnamed, "2. 1. játékos: 1. gödör, 4 golyó, az utolsó Ádám 5. gödrébe",
             "2. Player 1: pit 1, 4 balls, the last into Ádám's pit 5"},
            {won, "30. Béla: 6. gödör, 1 golyó, az utolsó a tárba – Vége: Béla nyert, 25 : 11",
             "30. Béla: pit 6, 1 ball, the last into the store – End: Béla won, 25 : 11"},
            {drawn, "31. Anna (számítógép): 6. gödör, 1 golyó, az utolsó a tárba – Vége: döntetlen",
             "31. Anna (computer): pit 6, 1 ball, the last into the store – End: a draw"},
            {kept, "30. Béla: 6. gödör, 1 golyó, az utolsó a tárba – Vége: Játékos 1 nyert, 25 : 11",
             "30. Béla: pit 6, 1 ball, the last into the store – End: Player 1 won, 25 : 11"},
            {newGame, "Új játék", "New game"},
            {opened, "Megnyitott játszma", "Opened game"},
            {unknown, "Ismeretlen lépések", "Moves not known"},
        };
        for (const auto& c : cases)
            QCOMPARE(MoveLineWords(list, c.Line), QString::fromUtf8(c.Hungarian));
        InterfaceTexts().Use(TLanguage::English);
        for (const auto& c : cases)
            QCOMPARE(MoveLineWords(list, c.Line), QString::fromUtf8(c.English));
    }

    // The lines of a game played in the window: moves of a human and of the computer, into a
    // store, into one's own pit and into the other's, a player without a name, a new game and
    // whose turn it is. In English none is left Hungarian.
    void theListOfMovesIsWordedInTheLanguage()
    {
        TShellFixture::Write("ProgramOptions/Name1", " ");
        TMainForm& window = Start();
        for (int pit : {0, 1, 2, 3}) {
            Click(pit);
            TWindowUnderTest::Settle();
            if (window.Game.Board.PlayerToMove != 0 || window.Game.Board.Pits[pit].Count() == 0)
                continue;
        }
        window.Game.NewGame();
        TWindowUnderTest::Settle();
        Click(5);
        TWindowUnderTest::Settle();
        const TMoveList list = TMoveList::Of(window.Game.History, window.Game.Board, TGameSettings::Of(window.Game.Settings()));
        QVERIFY(list.Lines.size() > 6);
        QSet<QString> kinds;
        for (const TMoveLine& line : list.Lines)
            kinds << MoveLineWords(list, line).section(QStringLiteral(", az utolsó "), 1).left(3);
        // Into a store, into a pit of one's own ("az"/"a") and the other's ("2. ").
        QVERIFY2(kinds.size() >= 3, qPrintable(QStringList(kinds.values()).join('|')));

        InterfaceTexts().Use(TLanguage::English);
        QStringList english;
        for (const TMoveLine& line : list.Lines)
            english << QStringLiteral("line: ") + MoveLineWords(list, line);
        QVERIFY2(StillHungarian(english).isEmpty(), qPrintable(StillHungarian(english).join('\n')));
        QVERIFY2(english.filter(QStringLiteral("Player 2 (computer): pit")).size() > 0, qPrintable(english.join('\n')));
    }

    // What a game file is refused for is said in the language shown, to its last word.
    void theReasonsOfAGameFileAreWordedInTheLanguage()
    {
        InterfaceTexts().Use(TLanguage::English);
        const QByteArray head = R"({"format":"mirvel","version":2,"names":["a","b"],"computerPlayer":-1,"computerStrength":0,"current":0,"positions":[)";
        const struct {
            QByteArray Position;
            QString Reason;
        } cases[] = {
            {"1", QStringLiteral("Position 1 is wrong: not a JSON object.")},
            {R"({"from":1})", QStringLiteral("Position 1 is wrong: the position the step starts from is wrong: not an object.")},
            {R"({"opened":1})", QStringLiteral("Position 1 is wrong: the opening's settings are wrong: not an object.")},
        };
        for (const auto& damaged : cases) {
            QString reason;
            QVERIFY(!ReadGameText(head + damaged.Position + "]}", {}, reason));
            QCOMPARE(reason, damaged.Reason);
        }
    }

    // The result of a game is worded in the language shown, the title's too once the box has
    // been closed; Hungarian has the board's own text, and so has the box's first line. The
    // line under it, of the balls left in the pits, comes only when some were left.
    void theResultIsWordedInTheLanguage()
    {
        TShellFixture::Write("ProgramOptions/ComputerPlayerIndex", -1);
        TMainForm& window = Start();
        LastMoveAhead();
        QString told;
        DriveNext<QMessageBox>([&told](QMessageBox& box) {
            told = box.windowTitle() + QStringLiteral(": ") + box.text();
            box.accept();
        });
        Click(5);
        QVERIFY(EventsUntil([&] { return !told.isEmpty() && window.Game.AtRest(); }));
        QCOMPARE(told.section('\n', 0, 0),
                 QStringLiteral("Eredmény: ") + QString::fromStdString(window.Game.Board.ResultText(window.Game.Settings().PlayerNames)));
        QCOMPARE(told, QStringLiteral("Eredmény: Játékos 1 nyert, 1 : 0\nA gödrökben maradt: 10 golyó"));
        window.ViewMenu->LanguageItems[int(TLanguageChoice::English)]->trigger();
        LanguageSettles();
        QCOMPARE(window.windowTitle(), QStringLiteral("Mirvel – Player 1 won, 1 : 0"));

        const TGameResult left{0, 1, 0, 1};
        QCOMPARE(ResultWords(left, window.Game.Settings().PlayerNames) + '\n' + LeftInPitsWords(left),
                 QStringLiteral("Player 1 won, 1 : 0\nLeft in the pits: 1 ball"));
        QCOMPARE(LeftInPitsWords({-1, 3, 3, 10}), QStringLiteral("Left in the pits: 10 balls"));
        QVERIFY(LeftInPitsWords({-1, 3, 3, 0}).isEmpty());
    }
};

QTEST_MAIN(TLanguageTest)
#include "LanguageTest.moc"
