// The "Játszma" menu of the main window: undo and redo at once and without animation, greyed
// while they cannot act; a game saved and opened again exactly as it was; files that are not
// games refused with the board untouched; the statistics and the demo. The window runs
// offscreen with a 1 ms tick.
#include "BoardAccessibility.h"
#include "BoardKeys.h"
#include "BoardMarks.h"
#include "CommandLine.h"
#include "FileName.h"
#include "HintWords.h"
#include "GameFile.h"
#include "Language.h"
#include "Main.h"
#include "Mnemonics.h"
#include "PaintBox.h"
#include "ShellFixture.h"
#include "StatisticsForm.h"

#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTranslator>
#include <QTreeView>

#include <algorithm>
#include <cstdio>

#include <unistd.h>

#include <cstring>
#include <functional>
#include <limits>
#include <memory>

namespace {

// Everything of the game that opening a file may change: the board, its history, the settings
// in memory and in the settings file.
struct TGameState {
    TBoardState Board;
    std::vector<TBoardState> History;
    std::size_t Now = 0;
    std::string Names[2];
    int Computer = 0, Strength = 0;
    QByteArray SettingsFile;

    bool operator==(const TGameState& other) const
    {
        return Board == other.Board && History == other.History && Now == other.Now && Names[0] == other.Names[0] &&
               Names[1] == other.Names[1] && Computer == other.Computer && Strength == other.Strength &&
               SettingsFile == other.SettingsFile;
    }
};

// The positions of the history as boards, the board's own as it lies.
std::vector<TBoardState> Boards(const TGameHistory& history, const TMirvelTable& board)
{
    std::vector<TBoardState> boards;
    for (const TKeptPosition& kept : history.Positions)
        boards.push_back(kept.Board ? *kept.Board : TBoardState::Of(board));
    return boards;
}

TGameState StateOf(const TGame& game)
{
    QFile settings(TShellFixture::File().fileName());
    QByteArray text;
    if (settings.open(QIODevice::ReadOnly))
        text = settings.readAll();
    const TSettings& now = game.Settings();
    return {TBoardState::Of(game.Board), Boards(game.History, game.Board), game.History.Now, {now.PlayerNames[0], now.PlayerNames[1]},
            now.ComputerPlayerIndex, now.ComputerPlayerDegree, text};
}

// The state as an opened game of n positions left it: its own positions are the history's last
// n, after the games before it.
TGameState OpenedPart(TGameState state, std::size_t n)
{
    const std::size_t before = state.History.size() - n;
    state.History.erase(state.History.begin(), state.History.begin() + static_cast<std::ptrdiff_t>(before));
    state.Now -= before;
    return state;
}

QJsonObject ReadJson(const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(in.readAll()).object();
}

void WriteBytes(const QString& file, const QByteArray& bytes)
{
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(bytes);
}

QByteArray Text(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// The file with one value of its first position replaced: path is the keys and indexes from
// the position down, e.g. {"pits", 0, 0, 1} for the x of the first ball of pit 0. An undefined
// value takes the key out.
QJsonValue Replaced(const QJsonValue& at, const QList<QVariant>& path, const QJsonValue& value)
{
    if (path.isEmpty())
        return value;
    const QList<QVariant> rest = path.mid(1);
    if (path[0].typeId() == QMetaType::QString) {
        QJsonObject object = at.toObject();
        const QString key = path[0].toString();
        if (rest.isEmpty() && value.isUndefined())
            object.remove(key);
        else
            object[key] = Replaced(object.value(key), rest, value);
        return object;
    }
    QJsonArray array = at.toArray();
    const int index = path[0].toInt();
    array[index] = Replaced(array[index], rest, value);
    return array;
}

QJsonObject WithInPosition(QJsonObject file, const QList<QVariant>& path, const QJsonValue& value, int position = 0)
{
    return Replaced(file, QList<QVariant>{"positions", position} + path, value).toObject();
}

// A ball of a file of version 2 or 3: its picture, x, y, speed and direction.
struct TFileBall {
    int Picture = 0;
    float Numbers[4] = {};
};

// The balls of a position of version 2 or 3, as its "balls" holds them.
std::vector<TFileBall> BallsOf(const QJsonValue& position)
{
    const QByteArray bytes = QByteArray::fromBase64(position["balls"].toString().toLatin1());
    std::vector<TFileBall> balls(static_cast<std::size_t>(bytes.size() / BallFileBytes));
    for (std::size_t i = 0; i < balls.size(); ++i) {
        const char* ball = bytes.constData() + i * BallFileBytes;
        balls[i].Picture = static_cast<unsigned char>(ball[0]);
        std::memcpy(balls[i].Numbers, ball + 1, sizeof balls[i].Numbers);  // the test runs on a little-endian machine
    }
    return balls;
}

QString BallsText(const std::vector<TFileBall>& balls)
{
    QByteArray bytes;
    for (const TFileBall& ball : balls) {
        bytes.append(static_cast<char>(ball.Picture));
        bytes.append(reinterpret_cast<const char*>(ball.Numbers), sizeof ball.Numbers);
    }
    return QString::fromLatin1(bytes.toBase64());
}

// The file with the first ball of its first position changed.
QJsonObject WithFirstBall(const QJsonObject& file, const std::function<void(TFileBall&)>& change)
{
    std::vector<TFileBall> balls = BallsOf(file["positions"][0]);
    change(balls[0]);
    return WithInPosition(file, {"balls"}, BallsText(balls));
}

// The same game, a line of positions, in a file of version 2: each position with the step that
// leads from it to the next (the next one's), the last with a move of no moves.
QJsonObject VersionTwo(QJsonObject file)
{
    file["version"] = 2;
    QJsonArray positions = file["positions"].toArray();
    for (qsizetype i = 0; i < positions.size(); ++i) {
        QJsonObject position = positions[i].toObject();
        const QJsonObject next = i + 1 < positions.size() ? positions[i + 1].toObject() : QJsonObject{{"step", "move"}, {"moves", QJsonArray{}}};
        for (const char* key : {"parent", "redo", "step", "from", "moves", "opened"})
            position.remove(key);
        position["next"] = next["step"];
        for (const char* key : {"from", "moves", "opened"})
            if (next.contains(key))
                position[key] = next[key];
        positions[i] = position;
    }
    file["positions"] = positions;
    return file;
}

// The same game in a file of version 1: each position's balls as lists of five numbers in
// "pits" and "stores", no steps, no master switch.
QJsonObject VersionOne(QJsonObject file)
{
    file["version"] = 1;
    file.remove("computerMaster");
    QJsonArray positions;
    for (const QJsonValue& value : file["positions"].toArray()) {
        const std::vector<TFileBall> balls = BallsOf(value);
        QJsonArray pits, stores;
        std::size_t next = 0;
        for (int f = 0; f < FieldCount; ++f) {
            QJsonArray field;
            for (int i = 0; i < value["counts"][f].toInt(); ++i, ++next) {
                const TFileBall& ball = balls[next];
                field.append(QJsonArray{ball.Picture, ball.Numbers[0], ball.Numbers[1], ball.Numbers[2], ball.Numbers[3]});
            }
            (IsPit(f) ? pits : stores).append(field);
        }
        positions.append(QJsonObject{{"playerToMove", value["playerToMove"]}, {"pits", pits}, {"stores", stores},
                                     {"stopped", value["stopped"]}});
    }
    file["positions"] = positions;
    return file;
}

} // namespace

class GameMenuTest : public QObject, TWindowUnderTest {
    Q_OBJECT

    std::unique_ptr<TShellFixture> Fixture;
    QTemporaryDir Files;

    TMainForm& Start()
    {
        NewWindow(Fixture->Store).show();
        QCoreApplication::processEvents();  // the computer's opening, if it is to move
        Settle();
        return *Window;
    }

    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) const
    {
        QTest::keyClick(Window.get(), static_cast<Qt::Key>(key), modifiers);
    }

    // Which of undo, redo, save and open are active, as "URSO" with "-" for a greyed one.
    QString Active() const
    {
        const TGameMenu& menu = Window->GameMenu;
        return QString(menu.UndoMenuItem->isEnabled() ? "U" : "-") + (menu.RedoMenuItem->isEnabled() ? "R" : "-") +
               (menu.SaveMenuItem->isEnabled() ? "S" : "-") + (menu.OpenMenuItem->isEnabled() ? "O" : "-");
    }

    QString FilePath(const QString& name) const { return Files.filePath(name); }

    // The entries of undo and redo as the menu shows them, "Visszavonás: lépés | Újra".
    QString Entries() const
    {
        return ShownText(Window->GameMenu.UndoMenuItem->text()) + " | " + ShownText(Window->GameMenu.RedoMenuItem->text());
    }

    // A new window, as the program starts again: it reads the game the last one kept.
    TMainForm& Restart()
    {
        Window.reset();
        TShellFixture::File().sync();
        TMainForm& window = NewWindow(Fixture->Store);
        window.show();
        window.ResumeKeptGame();
        if (!EventsUntil([&] { return window.Game.History.CanUndo(); }, 20000))
            QTest::qFail("no kept game came in", __FILE__, __LINE__);
        Settle();
        return window;
    }

private slots:
    void init() { Fixture = std::make_unique<TShellFixture>(); }
    void cleanup()
    {
        Window.reset();
        Fixture.reset();
        QLocale::setDefault(QLocale::system());
    }

    // Greyed while a move runs and while there is nothing to take back or forward; Ctrl+Z
    // takes back the human's move with the computer's answer, Ctrl+Shift+Z and Ctrl+Y bring
    // them back, at once, and the computer does not move by itself in between.
    void undoAndRedoAgainstTheComputer()
    {
        TMainForm& window = Start();  // the computer plays player 1
        const TBoardState start = TBoardState::Of(window.Game.Board);
        QCOMPARE(Active(), QStringLiteral("--SO"));

        QString during;
        DuringTheAnimation([this, &during] {
            during = Active();
            Key(Qt::Key_Z);  // does nothing while the move runs
        });
        Click(2);  // six balls from pit 2: the last lands in pit 8 and the computer answers
        Settle();
        QCOMPARE(during, QStringLiteral("----"));
        QCOMPARE(window.Game.Board.PlayerToMove, 0);
        QVERIFY(window.Game.Board.Stores[1].Count() > 0 || window.Game.Board.Pits[8].Count() != 7);  // it answered
        const TBoardState answered = TBoardState::Of(window.Game.Board);
        QCOMPARE(Active(), QStringLiteral("U-SO"));

        Key(Qt::Key_Z);
        QVERIFY(TBoardState::Of(window.Game.Board) == start);
        QCOMPARE(PitBox(2)->isEnabled(), true);
        QVERIFY(window.Form.PlayerNameLabel1->font().bold());
        QVERIFY(!window.Game.Busy());
        QVERIFY(!window.Game.Play.Running());
        QCOMPARE(Active(), QStringLiteral("-RSO"));
        QTest::qWait(100);
        QVERIFY(TBoardState::Of(window.Game.Board) == start);  // the computer waits for the human

        Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(TBoardState::Of(window.Game.Board) == answered);
        QCOMPARE(Active(), QStringLiteral("U-SO"));
        Key(Qt::Key_Z);
        Key(Qt::Key_Y);
        QVERIFY(TBoardState::Of(window.Game.Board) == answered);
        QVERIFY(!window.Game.Play.Running());

        // A new move after an undo: nothing to redo any more.
        Key(Qt::Key_Z);
        Click(0);  // six balls from pit 0, the last into store 0: player 0 again
        Settle();
        QCOMPARE(Active(), QStringLiteral("U-SO"));
        // A new game can be taken back too: the game before it is one undo behind.
        window.Form.NewGameMenuItem->trigger();
        Settle();
        QCOMPARE(Active(), QStringLiteral("U-SO"));
    }

    // "Tipp" (Ctrl+T, wherever the focus is: on the board or on the menu bar) marks the
    // master's pit on the board, puts the board's mark on it and says it in the pit's name,
    // until the move; greyed while a move runs.
    void theHintMarksThePitUntilTheMove()
    {
        TMainForm& window = Start();  // the computer plays player 1
        window.Game.Searches.MasterLimits().Time = {};
        window.Game.Searches.MasterLimits().Nodes = 20000;
        QVERIFY(window.GameMenu.HintMenuItem->isEnabled());
        for (QWidget* focus : {static_cast<QWidget*>(window.Form.ClientArea), static_cast<QWidget*>(window.Form.MainMenu1)}) {
            focus->setFocus();
            QTest::keyClick(focus, Qt::Key_T, Qt::ControlModifier);
            QTRY_VERIFY(window.Marks->HintedPit() >= 0);
            const int pit = window.Game.HintPit;
            QCOMPARE(window.Marks->HintedPit(), pit);
            QVERIFY(pit >= 0 && pit < 6);
            QVERIFY(window.Marks->isVisible());
            QVERIFY(PitBox(pit)->accessibleName().endsWith(HintedSuffix()));
            // Why, in the pit's tooltip and for the screen reader: the master's value of it.
            const QString why = HintLineWords(window.Game.HintReason);
            QVERIFY(why.startsWith(QStringLiteral("Tipp: %1. gödör – ").arg(pit + 1)));
            QVERIFY(why.endsWith(GainWords(window.Game.HintReason.Balls())));
            QCOMPARE(PitBox(pit)->toolTip(), BallCountText(window.Game.Board.Field(pit).Count()) + "\n" + why);
            QVERIFY(PitBox(pit)->accessibleDescription().endsWith(" " + why));
            QCOMPARE(window.Keys->Current(), pit);
            for (int other = 0; other < 12; ++other)
                if (other != pit)
                    QVERIFY(!PitBox(other)->accessibleName().endsWith(HintedSuffix()));
            if (focus == window.Form.MainMenu1)
                break;
            window.Form.NewGameMenuItem->trigger();  // a new game takes it away
            QCOMPARE(window.Marks->HintedPit(), -1);
            Settle();
        }

        const int pit = window.Game.HintPit;
        bool greyed = false;
        DuringTheAnimation([&] { greyed = !window.GameMenu.HintMenuItem->isEnabled(); });
        Click(pit);
        QCOMPARE(window.Marks->HintedPit(), -1);
        QVERIFY(!PitBox(pit)->accessibleName().endsWith(HintedSuffix()));
        QVERIFY(!PitBox(pit)->toolTip().contains("Tipp"));
        QVERIFY(!PitBox(pit)->accessibleDescription().contains("Tipp"));
        Settle();
        QVERIFY(greyed);
        QVERIFY(window.GameMenu.HintMenuItem->isEnabled());
    }

    // A finished game shows in "Statisztika…", in the row of the computer's degree; a reset
    // asks first: "Nem" keeps every game, "Igen" forgets them.
    void aFinishedGameShowsInTheStatistics()
    {
        TMainForm& window = Start();
        LastMoveAhead();
        TSeenBox result;
        CloseNextBox(result);
        Click(5);
        Settle();
        QTRY_VERIFY(result.Seen);
        QStringList rows[3];
        DriveNext<TStatisticsForm>([&rows](TStatisticsForm& form) {
            const auto read = [&form](QStringList& into) {
                for (int row = 0; row < form.Table->rowCount(); ++row) {
                    QStringList cells;
                    for (int column = 0; column < form.Table->columnCount(); ++column)
                        cells << form.Table->item(row, column)->text();
                    into << cells.join(' ');
                }
            };
            read(rows[0]);
            for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
                DriveNext<QMessageBox>([answer](QMessageBox& ask) { ask.button(answer)->click(); });
                form.ResetButton->click();
                read(rows[answer == QMessageBox::No ? 1 : 2]);
            }
            form.CloseButton->click();
        });
        window.GameMenu.StatisticsMenuItem->trigger();
        QCOMPARE(rows[0], (QStringList{"Másik játékos 0 0 0 – – 0", "Kezdő 0 0 0 – – 0", "Könnyű 0 0 0 – – 0",
                                       "Közepes 1 0 0 1 " + QLocale().toString(1.0, 'f', 1) + " 1", "Nehéz 0 0 0 – – 0",
                                       "Erős 0 0 0 – – 0", "Mester 0 0 0 – – 0"}));
        QCOMPARE(rows[1], rows[0]);
        QCOMPARE(rows[2].filter(QStringLiteral(" 0 0 0 – – 0")).size(), 7);
        QCOMPARE(TStatisticsFile(StatisticsFileName()).Read(), TStatistics{});

        // A degree of a hand-edited settings file has a row once it has a game, after the
        // dialog's degrees.
        TStatisticsFile(StatisticsFileName()).Count({7, TOpponent::Degree6, TOutcome::Loss, 30});
        QStringList opponents;
        DriveNext<TStatisticsForm>([&opponents](TStatisticsForm& form) {
            for (int row = 0; row < form.Table->rowCount(); ++row)
                opponents << form.Table->item(row, 0)->text();
            form.reject();
        });
        window.GameMenu.StatisticsMenuItem->trigger();
        QCOMPARE(opponents, (QStringList{"Másik játékos", "Kezdő", "Könnyű", "Közepes", "Nehéz", "Erős", "6. fokozat", "Mester"}));
    }

    // The demo plays until the player's first key, click or command, which does nothing else
    // (the key plays no pit, the click none, Ctrl+N starts no game); then the same key plays.
    void theDemoStopsAtTheFirstInputThatDoesNothingElse()
    {
        TShellFixture::Write("ProgramOptions/ComputerPlayerIndex", -1);
        TMainForm& window = Start();
        window.Game.Searches.MasterLimits().Time = {};
        window.Game.Searches.MasterLimits().Nodes = 5000;
        window.Game.Timer.setInterval(20);
        const std::vector<std::pair<const char*, std::function<void()>>> stops = {
            {"the key 1", [&] { QTest::keyClick(window.windowHandle(), Qt::Key_1); }},
            {"a click on a pit", [&] { Click(window.Game.Board.PlayerToMove == 0 ? 0 : 6); }},
            {"Ctrl+N", [&] { QTest::keyClick(window.windowHandle(), Qt::Key_N, Qt::ControlModifier); }},
        };
        for (const auto& [name, stop] : stops) {
            window.GameMenu.DemoMenuItem->trigger();
            QVERIFY2(window.Game.DemoRunning(), name);
            QVERIFY(window.GameMenu.DemoMenuItem->isChecked());
            QVERIFY(window.windowTitle().startsWith(QStringLiteral("Mirvel – Bemutató: ")));
            QVERIFY(EventsUntil([&] { return window.Game.State == TGame::TState::ShowingBall; }));
            stop();
            QVERIFY2(!window.Game.DemoRunning(), name);
            QVERIFY(!window.GameMenu.DemoMenuItem->isChecked());
            Settle();
            // The last move is still the demo's: the input played nothing, began no game.
            QVERIFY2(!window.Game.LastMove.Moves.empty() && window.Game.LastMove.Moves.back().ByComputer, name);
            const TBoardState stopped = TBoardState::Of(window.Game.Board);
            const std::size_t kept = window.Game.History.Positions.size();
            QTest::qWait(50);
            QVERIFY2(TBoardState::Of(window.Game.Board) == stopped, name);
            QCOMPARE(window.Game.History.Positions.size(), kept);
            QVERIFY(!window.windowTitle().contains(QStringLiteral("Bemutató")));
        }
        // The watch has let go: a key plays again.
        const int player = window.Game.Board.PlayerToMove;
        int digit = 1;
        while (!window.Game.Board.IsPlayable(PitOfDigit(player, digit)))
            ++digit;
        QTest::keyClick(window.windowHandle(), static_cast<Qt::Key>(Qt::Key_0 + digit));
        QVERIFY(window.Game.Busy());
        Settle();
        QCOMPARE(window.Game.Board.Pits[PitOfDigit(player, digit)].Count(), 0);
    }

    // The last move of a game taken back: the game goes on, and the title keeps no result.
    void aFinishedGameCanBeTakenBack()
    {
        TShellFixture::Write("ProgramOptions/ComputerPlayerIndex", -1);
        TMainForm& window = Start();
        LastMoveAhead();
        const TBoardState before = TBoardState::Of(window.Game.Board);
        TSeenBox seen;
        CloseNextBox(seen);
        Click(5);  // its last ball into store 0, and player 0 has nothing left to play
        Settle();
        QTRY_COMPARE(seen.Title, QStringLiteral("Eredmény"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Mirvel – Játékos 1 nyert, 1 : 0"));
        window.GameMenu.UndoMenuItem->trigger();
        QVERIFY(TBoardState::Of(window.Game.Board) == before);
        QVERIFY(PitBox(5)->isEnabled());
        QCOMPARE(window.windowTitle(), QStringLiteral("Mirvel – Játékos 1 lép"));
        QVERIFY(!QApplication::activeModalWidget());
    }

    // "Új játék" is taken back as a move is: the played game comes back exactly, the entries say
    // what they act on, and redo lays the new game again.
    void aNewGameIsTakenBack()
    {
        TShellFixture::Write("ProgramOptions/ComputerPlayerIndex", -1);
        TMainForm& window = Start();
        QCOMPARE(Entries(), QStringLiteral("Visszavonás | Újra"));
        Click(2);
        Settle();
        QCOMPARE(Entries(), QStringLiteral("Visszavonás: lépés | Újra"));
        const TBoardState played = TBoardState::Of(window.Game.Board);
        Key(Qt::Key_N);
        const TBoardState fresh = TBoardState::Of(window.Game.Board);
        QCOMPARE(window.Game.Board.Pits[2].Count(), 6);
        QCOMPARE(Active(), QStringLiteral("U-SO"));
        QCOMPARE(Entries(), QStringLiteral("Visszavonás: új játék | Újra"));
        Key(Qt::Key_Z);
        QVERIFY(TBoardState::Of(window.Game.Board) == played);
        QCOMPARE(window.Game.Board.PlayerToMove, 1);
        QCOMPARE(Entries(), QStringLiteral("Visszavonás: lépés | Újra: új játék"));
        Key(Qt::Key_Y);
        QVERIFY(TBoardState::Of(window.Game.Board) == fresh);
    }

    // An opened game is taken back with the names and computer player stored before it: the
    // labels and the settings file show them again; redo brings the game's own back.
    void anOpenedGameIsTakenBackWithTheSettingsBefore()
    {
        // Names of other lengths: QSettings takes a file of the same size and time for the one
        // it has read already.
        TShellFixture::Write("ProgramOptions/Name0", "Anna");
        TMainForm& window = Start();
        ChangeSettings([](TSettings& settings) { settings.PlayerNames[0] = "Éva Kiss"; });
        const QString file = FilePath("eva.mirvel");
        QVERIFY(window.SaveGame(file));
        ChangeSettings([](TSettings& settings) { settings.PlayerNames[0] = "Anna"; });
        Click(2);
        Settle();
        const TBoardState played = TBoardState::Of(window.Game.Board);
        QVERIFY(window.OpenGame(file));
        QCOMPARE(window.Form.PlayerNameLabel1->text(), QStringLiteral("Éva Kiss"));
        QCOMPARE(Entries(), QStringLiteral("Visszavonás: megnyitás | Újra"));
        Key(Qt::Key_Z);
        QVERIFY(TBoardState::Of(window.Game.Board) == played);
        QCOMPARE(window.Form.PlayerNameLabel1->text(), QStringLiteral("Anna"));
        QCOMPARE(TShellFixture::Stored("ProgramOptions/Name0").toString(), QStringLiteral("Anna"));
        QCOMPARE(Entries(), QStringLiteral("Visszavonás: lépés | Újra: megnyitás"));
        Key(Qt::Key_Y);
        QCOMPARE(window.Form.PlayerNameLabel1->text(), QStringLiteral("Éva Kiss"));
        QCOMPARE(TShellFixture::Stored("ProgramOptions/Name0").toString(), QStringLiteral("Éva Kiss"));
    }

    // The next start begins a new game, and the game left at the end of the last run is one
    // Ctrl+Z behind it, with its own undo steps behind it.
    void theGameOfTheLastRunIsOneUndoBehind()
    {
        TShellFixture::Write("ProgramOptions/ComputerPlayerIndex", -1);
        TMainForm& first = Start();
        const TBoardState start = TBoardState::Of(first.Game.Board);
        Click(2);
        Settle();
        const TBoardState played = TBoardState::Of(first.Game.Board);

        TMainForm& window = Restart();
        QCOMPARE(window.Game.Board.Pits[2].Count(), 6);
        QCOMPARE(Active(), QStringLiteral("U-SO"));
        QCOMPARE(Entries(), QStringLiteral("Visszavonás: új játék | Újra"));
        Key(Qt::Key_Z);
        QVERIFY(TBoardState::Of(window.Game.Board) == played);
        Key(Qt::Key_Z);
        QVERIFY(TBoardState::Of(window.Game.Board) == start);
        QCOMPARE(Active(), QStringLiteral("-RSO"));
        QTRY_COMPARE(TShellFixture::KeptFiles().size(), 2);  // each run its own
    }

    // The game the last run left unfinished is offered in the bar above the board once the next
    // start has read it, the window taller by the bar and the board as large as before. While a
    // move runs (here the computer's opening) Esc finishes the move and leaves the bar, whose
    // button is greyed; at rest Esc closes the bar, and Ctrl+Z still brings the game back. At
    // the start after that the bar's button brings it back and the bar goes with its room; a
    // move withdraws the bar too.
    void theLastRunsUnfinishedGameIsOfferedInTheBar()
    {
        const QString offer = QStringLiteral("A program legutóbbi futásakor egy játszma félbemaradt.");
        TShellFixture::Write("ProgramOptions/ComputerPlayerIndex", -1);
        TMainForm& first = Start();
        const int height = first.height();
        Click(2);
        Settle();
        const TBoardState played = TBoardState::Of(first.Game.Board);
        QVERIFY(first.OfferBar->isHidden());

        Window.reset();
        TShellFixture::Write("ProgramOptions/ComputerPlayerIndex", 0);  // the computer opens the new game
        TMainForm& window = NewWindow(Fixture->Store);
        window.Game.Timer.setInterval(40);
        window.show();
        window.ResumeKeptGame();
        QVERIFY(EventsUntil([&] { return window.Game.Busy() && !window.Game.AnimationDone(); }, 20000));
        QVERIFY(window.OfferBar->isVisible());
        QCOMPARE(window.OfferBar->Text(), offer);
        QVERIFY(window.height() > height);
        QCOMPARE(window.Form.ClientArea->size(), QSize(913, 313));
        QCOMPARE(window.OfferBar->Buttons().size(), std::size_t(1));
        QPushButton* button = window.OfferBar->Buttons().front();
        QCOMPARE(ShownText(button->text()), QStringLiteral("Az előző játszma folytatása"));
        QVERIFY(!button->isEnabled());
        QVERIFY(!window.Game.LastMove.Moves.back().Sown());
        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(window.OfferBar->isVisible());
        QVERIFY(window.Game.LastMove.Moves.back().Sown());  // the computer's move, at once
        window.Game.Timer.setInterval(1);
        Settle();
        QVERIFY(window.OfferBar->Buttons().front()->isEnabled());
        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(window.OfferBar->isHidden());
        QTRY_COMPARE(window.height(), height);
        Key(Qt::Key_Z);
        QVERIFY(TBoardState::Of(window.Game.Board) == played);

        TShellFixture::Write("ProgramOptions/ComputerPlayerIndex", -1);
        TMainForm& again = Restart();
        QVERIFY(again.OfferBar->isVisible());
        QCOMPARE(again.OfferBar->Text(), offer);
        QTest::mouseClick(again.OfferBar->Buttons().front(), Qt::LeftButton);
        QVERIFY(TBoardState::Of(again.Game.Board) == played);
        QVERIFY(again.OfferBar->isHidden());
        QTRY_COMPARE(again.height(), height);

        TMainForm& last = Restart();
        QVERIFY(last.OfferBar->isVisible());
        Click(3);
        QVERIFY(last.OfferBar->isHidden());
    }

    // With two humans each undo takes back one move, the other player's as well.
    void withTwoHumansUndoTakesBackOneMove()
    {
        TShellFixture::Write("ProgramOptions/ComputerPlayerIndex", -1);
        TMainForm& window = Start();
        Click(2);  // player 1 to move
        Settle();
        const TBoardState between = TBoardState::Of(window.Game.Board);
        Click(7);
        Settle();
        window.GameMenu.UndoMenuItem->trigger();
        QVERIFY(TBoardState::Of(window.Game.Board) == between);
        QCOMPARE(window.Game.Board.PlayerToMove, 1);
        for (int pit = 0; pit < 12; ++pit)
            QCOMPARE(PitBox(pit)->isEnabled(), pit >= 6);
        QVERIFY(!window.Game.Busy());
    }

    // Saved with its history and opened again, in this run and after a restart: the same
    // board ball for ball, the same undo and redo, and the file's names and computer player
    // as the settings, kept in the settings file.
    void aSavedGameOpensAsItWasLeft()
    {
        TMainForm& window = Start();
        Click(2);
        Settle();
        Click(ScriptedPit());
        Settle();
        window.Game.Undo();
        ChangeSettings([](TSettings& settings) {
            settings.PlayerNames[0] = "Éva";
            settings.ComputerPlayerDegree = 4;
        });
        const TGameState saved = StateOf(window.Game);
        const QString file = FilePath("game.mirvel");
        QVERIFY(window.SaveGame(file));
        QCOMPARE(ReadJson(file).value("version").toInt(), 3);

        window.Form.NewGameMenuItem->trigger();
        Settle();
        ChangeSettings([](TSettings& settings) {
            settings.PlayerNames[0] = "Anna";
            settings.ComputerPlayerIndex = -1;
            settings.ComputerPlayerDegree = 0;
        });
        QVERIFY(window.OpenGame(file));
        QVERIFY(!window.Game.Busy());
        TGameState opened = OpenedPart(StateOf(window.Game), saved.History.size());
        QVERIFY(opened.Board == saved.Board);
        QVERIFY(opened.History == saved.History);
        QCOMPARE(opened.Now, saved.Now);
        QCOMPARE(window.Game.Settings().PlayerNames[0], std::string("Éva"));
        QCOMPARE(window.Game.Settings().ComputerPlayerIndex, 1);
        QCOMPARE(window.Game.Settings().ComputerPlayerDegree, 4);
        QCOMPARE(window.Form.PlayerNameLabel1->text(), QStringLiteral("Éva"));
        QCOMPARE(TShellFixture::Stored("ProgramOptions/Name0").toString(), QStringLiteral("Éva"));
        QCOMPARE(TShellFixture::Stored("ProgramOptions/ComputerPlayerDegree").toInt(), 4);
        QCOMPARE(Active(), QStringLiteral("URSO"));

        // After a restart.
        Window.reset();
        TMainForm& again = Start();
        QVERIFY(again.OpenGame(file));
        opened = OpenedPart(StateOf(again.Game), saved.History.size());
        QVERIFY(opened.Board == saved.Board);
        QVERIFY(opened.History == saved.History);
        again.Game.Redo();
        QVERIFY(!again.Game.History.CanRedo());
        again.Game.Undo();
        QVERIFY(TBoardState::Of(again.Game.Board) == saved.Board);
    }

    // A game whose file gives the computer the turn goes on at once, as after the options.
    void anOpenedGameWithTheComputerToMoveGoesOn()
    {
        TShellFixture::Write("ProgramOptions/ComputerPlayerIndex", -1);
        TMainForm& window = Start();
        const QString file = FilePath("computer.mirvel");
        QVERIFY(window.SaveGame(file));
        QJsonObject json = ReadJson(file);
        json["computerPlayer"] = 0;
        WriteBytes(file, Text(json));
        QVERIFY(window.OpenGame(file));
        QVERIFY(window.Game.Busy());
        Settle();
        QCOMPARE(window.Game.Board.PlayerToMove, 1);
        QCOMPARE(TShellFixture::Stored("ProgramOptions/ComputerPlayerIndex").toInt(), 0);
    }

    // Each of these is refused with a box that names the file and the reason, and the game,
    // its history and the settings stay exactly as they were. A file of version 1 is read
    // with the same care.
    void filesThatAreNotGamesAreRefused()
    {
        TMainForm& window = Start();
        Click(2);
        Settle();
        const QString good = FilePath("good.mirvel");
        QVERIFY(window.SaveGame(good));
        const QJsonObject file = ReadJson(good);
        const QJsonObject first = VersionOne(file);
        const QJsonObject second = VersionTwo(file);
        const QJsonValue position = file["positions"][0];
        QByteArray huge = Text(file);
        huge.append(QByteArray(MaxGameFileBytes + 1 - huge.size(), ' '));
        const auto with = [&file](const char* key, const QJsonValue& value) {
            QJsonObject changed = file;
            changed[key] = value;
            return Text(changed);
        };
        QJsonObject noVersion = file;
        noVersion.remove("version");
        QJsonArray thirteen = position["counts"].toArray();
        thirteen.removeLast();
        QJsonArray negative = position["counts"].toArray();
        negative[3] = -1;
        QJsonArray tooMany = position["counts"].toArray();
        tooMany[12] = 1200;
        std::vector<TFileBall> fewer = BallsOf(position);
        fewer.pop_back();
        QJsonObject storeBall = VersionOne(file);  // the stores hold no ball yet: store 0 gets one
        storeBall = WithInPosition(storeBall, {"stores", 0}, QJsonArray{storeBall["positions"][0]["pits"][0][0]});
        QJsonObject manyBalls;
        {
            QJsonArray balls;
            for (int i = 0; i < MaxGameBalls + 1; ++i)
                balls.append(QJsonArray{0, 0, 0, 0, 0});
            manyBalls = WithInPosition(first, {"pits", 0}, balls);
        }
        QJsonArray elevenPits = first["positions"][0]["pits"].toArray();
        elevenPits.removeLast();
        QDir().mkpath(FilePath("folder.mirvel"));
        const float infinite = std::numeric_limits<float>::infinity();

        struct TCase {
            const char* Name;
            QByteArray Text;  // written to the file unless empty
            QString Reason;   // what the box says, in part
        };
        const TCase cases[] = {
            {"not JSON", "{\"format\": \"mirvel\", \"version\": 2,", "Nem JSON-szöveg"},
            {"JSON, but a list", "[1, 2, 3]", "Nem Mirvel-játszma."},
            {"another program's JSON", with("format", "chess"), "Nem Mirvel-játszma."},
            {"larger than the largest the program writes", huge, QStringLiteral("Nagyobb %1 MB-nál.").arg(MaxGameFileMegabytes)},
            {"a later version", with("version", 4), "Ismeretlen változat: 4; a program által ismert változatok: 1–3."},
            {"nearly version 3", with("version", 3.0000000001), "Ismeretlen változat: 3.0000000001;"},
            {"no version", Text(noVersion), "Nincs benne változatszám."},
            {"names that are not text", with("names", QJsonArray{"Éva", 7}), "A játékosok neve nem két szöveg."},
            {"a name of 1001 characters", with("names", QJsonArray{"Éva", QString(MaxNameLength + 1, QChar(u'é'))}),
             "A(z) 2. játékos neve hosszabb 1000 karakternél."},
            {"computer player 2", with("computerPlayer", 2), "A számítógépes játékos nem -1 és 1 közötti egész szám."},
            {"strength 5", with("computerStrength", 5), "A számítógép erőssége nem 0 és 4 közötti egész szám."},
            {"a master switch of 1", with("computerMaster", 1), "A mesterfok kapcsolója nem igaz vagy hamis."},
            {"no positions", with("positions", QJsonArray{}), "Nincs benne állás."},
            {"current beyond the positions", with("current", file["positions"].toArray().size()),
             QStringLiteral("A jelenlegi állás sorszáma nem 0 és %1 közötti").arg(file["positions"].toArray().size() - 1)},
            {"a position that is no object", with("positions", QJsonArray{position, 5}), "Hibás a(z) 2. állás: nem JSON-objektum."},
            {"player to move 2", Text(WithInPosition(file, {"playerToMove"}, 2)), "a soron következő játékos nem 0 vagy 1"},
            {"counts of 13 fields", Text(WithInPosition(file, {"counts"}, thirteen)), "a mezők golyószáma nem 14 szám listája"},
            {"a count of -1", Text(WithInPosition(file, {"counts"}, negative)), "golyószáma nem 0 és 1200 közötti egész"},
            {"1272 balls", Text(WithInPosition(file, {"counts"}, tooMany)), "több mint 1200 golyó van benne"},
            {"balls as numbers", Text(WithInPosition(file, {"balls"}, QJsonArray{1, 2})), "a golyói nem egy szövegben vannak"},
            {"balls that are not base64", Text(WithInPosition(file, {"balls"}, "ez nem az!")), "a golyóinak szövege nem base64"},
            {"a ball too few", Text(WithInPosition(file, {"balls"}, BallsText(fewer))), "a golyói nem annyian vannak"},
            {"colour 4", Text(WithFirstBall(file, [](TFileBall& b) { b.Picture = 4; })), "színe nem 0 és 3 közötti egész szám"},
            {"an infinite coordinate", Text(WithFirstBall(file, [&](TFileBall& b) { b.Numbers[1] = infinite; })),
             "helye nem véges szám"},
            {"a coordinate that is not a number",
             Text(WithFirstBall(file, [](TFileBall& b) { b.Numbers[0] = std::numeric_limits<float>::quiet_NaN(); })),
             "helye nem véges szám"},
            {"beyond the wall of a pit", Text(WithFirstBall(file, [](TFileBall& b) { b.Numbers[0] = 27.5f; })), "kívül esik a mezején"},
            {"an infinite speed", Text(WithFirstBall(file, [&](TFileBall& b) { b.Numbers[2] = infinite; })),
             "sebessége nem véges, nem negatív"},
            {"a negative speed", Text(WithFirstBall(file, [](TFileBall& b) { b.Numbers[2] = -1; })), "sebessége nem véges, nem negatív"},
            {"a stopped field 14", Text(WithInPosition(file, {"stopped"}, QJsonArray{14})), "megállított mezők"},
            {"a step of no known kind", Text(WithInPosition(file, {"step"}, "jump")), "a lépés fajtája nem"},
            {"a new game without its first position", Text(WithInPosition(file, {"from"}, QJsonValue::Undefined)),
             "a lépés kiinduló állása hibás"},
            {"an opening without its settings", Text(WithInPosition(file, {"step"}, "open")), "a megnyitás beállításai hibásak"},
            {"the first position with a parent", Text(WithInPosition(file, {"parent"}, 0)), "az első állásnak nem lehet szülőállása"},
            {"a second root", Text(WithInPosition(file, {"parent"}, QJsonValue::Undefined, 1)), "Hibás a(z) 2. állás: nincs szülőállása."},
            {"a parent after the position", Text(WithInPosition(file, {"parent"}, 1, 1)), "a szülőállása nem egy előtte álló állás"},
            {"a redo that is not a child", Text(WithInPosition(file, {"redo"}, 2, 0)), "Hibás a(z) 1. állás: a folytatása nem egy belőle elért állás."},
            {"version 2: a step of no known kind", Text(WithInPosition(second, {"next"}, "jump")), "a következő lépés fajtája nem"},
            {"moves that are no list", Text(WithInPosition(file, {"moves"}, 7)), "a lépései nem listában vannak"},
            {"a move of two numbers", Text(WithInPosition(file, {"moves"}, QJsonArray{QJsonArray{2, 0}})), "[gödör, játékos, gép] hármas"},
            {"a move from the other player's pit", Text(WithInPosition(file, {"moves"}, QJsonArray{QJsonArray{8, 0, 0}})),
             "nem a lépő játékos gödréből indul"},
            {"version 1: eleven pits", Text(WithInPosition(first, {"pits"}, elevenPits)), "nem 12 tálka és 2 tár van benne"},
            {"version 1: a pit that is no list", Text(WithInPosition(first, {"pits", 3}, 6)), "nem a golyóinak listája"},
            {"version 1: 1201 balls", Text(manyBalls), "több mint 1200 golyó van benne"},
            {"version 1: a ball of four numbers", Text(WithInPosition(first, {"pits", 0, 0}, QJsonArray{0, 1, 2, 3})), "öt számból"},
            {"version 1: colour 1.5", Text(WithInPosition(first, {"pits", 0, 0, 0}, 1.5)), "színe nem 0 és 3"},
            {"version 1: a coordinate too large for a float", Text(WithInPosition(first, {"pits", 0, 0, 1}, 1e39)),
             "helye nem véges szám"},
            {"version 1: a coordinate that is text", Text(WithInPosition(first, {"pits", 0, 0, 2}, "1")), "helye nem véges szám"},
            {"version 1: beyond the wall of a store", Text(WithInPosition(storeBall, {"stores", 0, 0, 2}, -100.5)), "kívül esik"},
            {"version 1: a negative speed", Text(WithInPosition(first, {"pits", 0, 0, 3}, -1)), "sebessége nem véges, nem negatív"},
            {"a folder", "", "Nem közönséges fájl."},
            {"no such file", "", "Nincs ilyen fájl."},
        };
        for (const TCase& c : cases) {
            QString path = FilePath(QStringLiteral("bad.mirvel"));
            if (QByteArray(c.Name) == "a folder")
                path = FilePath("folder.mirvel");
            else if (QByteArray(c.Name) == "no such file")
                path = FilePath("none.mirvel");
            else
                WriteBytes(path, c.Text);
            const TGameState before = StateOf(window.Game);
            TSeenBox seen;
            CloseNextBox(seen);
            QVERIFY2(!window.OpenGame(path), c.Name);
            QCOMPARE(seen.Title, QStringLiteral("Megnyitás"));
            QVERIFY2(seen.Text.contains(QDir::toNativeSeparators(path)), qPrintable(seen.Text));
            QVERIFY2(seen.Text.contains(c.Reason), qPrintable(QStringLiteral("%1: %2").arg(c.Name, seen.Text)));
            QVERIFY2(StateOf(window.Game) == before, c.Name);
            QVERIFY(!window.Game.Busy());
        }
        // The walls themselves are inside: the good file with a ball on them opens, in either
        // version.
        const TGameHistory& history = window.Game.History;
        const std::size_t positions = static_cast<std::size_t>(file["positions"].toArray().size());
        QVERIFY(positions >= 3);  // the first position, the human's move, the computer's answer
        WriteBytes(good, Text(WithFirstBall(file, [](TFileBall& b) { b.Numbers[0] = -27, b.Numbers[1] = 40; })));
        QVERIFY(window.OpenGame(good));
        std::size_t opened = history.Positions.size() - positions;
        QCOMPARE(history.Positions[opened].Board->Balls[0].X, -27.f);
        QCOMPARE(history.Positions[opened].Board->Balls[0].Y, 40.f);
        WriteBytes(good, Text(WithInPosition(WithInPosition(first, {"pits", 0, 0, 1}, -27), {"pits", 0, 0, 2}, 40)));
        QVERIFY(window.OpenGame(good));
        opened = history.Positions.size() - positions;
        QCOMPARE(history.Positions[opened].Board->Balls[0].X, -27.f);
        // The same game read from any version lies the same, ball for ball; only versions 2 and
        // 3 know the moves (the human's from pit 2, then the computer's answer).
        WriteBytes(good, Text(first));
        QVERIFY(window.OpenGame(good));
        const TBoardState fromFirst = TBoardState::Of(window.Game.Board);
        QVERIFY(!history.Positions[history.Now].Step.MovesKnown);
        WriteBytes(good, Text(second));
        QVERIFY(window.OpenGame(good));
        QVERIFY(TBoardState::Of(window.Game.Board) == fromFirst);
        WriteBytes(good, Text(file));
        QVERIFY(window.OpenGame(good));
        QVERIFY(TBoardState::Of(window.Game.Board) == fromFirst);
        opened = history.Positions.size() - positions;
        QVERIFY((history.Positions[opened + 1].Step.Moves == std::vector<TMove>{{2, 0, false}}));
        const TStep& last = history.Positions[history.Now].Step;
        QVERIFY(last.MovesKnown && last.Moves.size() == 1);
        QVERIFY(last.Moves.back().Computer && last.Moves.back().Player == 1);
    }

    // A file that cannot be written is said so, naming it; the game goes on.
    void aGameThatCannotBeSavedIsSaidSo()
    {
        TMainForm& window = Start();
        TSeenBox seen;
        CloseNextBox(seen);
        const QString file = FilePath("no folder/game.mirvel");
        QVERIFY(!window.SaveGame(file));
        QCOMPARE(seen.Title, QStringLiteral("Mentés"));
        QVERIFY2(seen.Text.contains(QDir::toNativeSeparators(file)), qPrintable(seen.Text));
        QVERIFY2(seen.Text.contains("Nincs ilyen fájl vagy mappa."), qPrintable(seen.Text));
        QVERIFY(!QFile::exists(file));
    }

    // The longest game the history keeps, at 6 balls a pit (its bound of positions) and at 100
    // (its bound of balls), with the longest names, each character written at its longest: the
    // file fits what the reader takes, and opens with nothing dropped, every position ball for
    // ball, every step with its moves.
    void theLongestGameIsSavedWhole()
    {
        TShellFixture::Write("ProgramOptions/ComputerPlayerIndex", -1);
        TMainForm& window = Start();
        const std::string names[2] = {QString(MaxNameLength, QChar(1)).toStdString(), QString(MaxNameLength, QChar(u'"')).toStdString()};
        for (const int perPit : {6, MaxPiecesPerPit}) {
            ChangeSettings([&](TSettings& settings) {
                settings.PlayerNames = {names[0], names[1]};
                settings.InitialNumOfPieces = perPit;
            });
            window.Form.NewGameMenuItem->trigger();
            Settle();
            TGameHistory& history = window.Game.History;
            for (std::size_t i = 0; i < MaxKeptPositions + 10; ++i) {
                int pit = FirstPit(window.Game.Board.PlayerToMove) + static_cast<int>(i % 6);
                history.HumanPlays(window.Game.Board, pit);
                window.Game.Board.Pits[i % 12].Balls[0].X = static_cast<float>(i % 20);  // each a little different
            }
            const TSavedGame saved = window.Game.History.Saved(window.Game.Board, TGameSettings::Of(window.Game.Settings()));
            QVERIFY(saved.Positions.size() >= MaxKeptBalls / (12 * MaxPiecesPerPit));
            const QString file = FilePath("long.mirvel");
            QVERIFY(window.SaveGame(file));
            QVERIFY(QFileInfo(file).size() <= MaxGameFileBytes);
            QVERIFY(window.OpenGame(file));
            const TGameHistory& opened = window.Game.History;
            QVERIFY(TBoardState::Of(window.Game.Board) == *saved.Positions[saved.Current].Board);
            const std::size_t first = opened.Positions.size() - saved.Positions.size();
            QCOMPARE(opened.Now - first, saved.Current);
            // The opened game's tree after the games before it, its root reached by the opening;
            // or, where the bound has left nothing before it, the history's root, a game's start
            // (the step that led to the file's root, from a position its bound had dropped, is
            // not kept).
            for (std::size_t i = 0; i < saved.Positions.size(); ++i) {
                TKeptPosition kept = saved.Positions[i];
                const TKeptPosition& read = opened.Positions[first + i];
                if (i == 0)
                    kept.Step = read.Step;
                kept.Parent = kept.Parent == NoPosition ? read.Parent : first + kept.Parent;
                kept.Redo = kept.Redo == NoPosition ? NoPosition : first + kept.Redo;
                QVERIFY2(read == kept, qPrintable(QStringLiteral("position %1").arg(i)));
            }
            QCOMPARE(opened.Positions[first].Step.Kind, first > 0 ? TStepKind::Open : TStepKind::NewGame);
            QCOMPARE(window.Game.Settings().PlayerNames[0], names[0]);
            QCOMPARE(window.Game.Settings().PlayerNames[1], names[1]);
        }
    }

    // The menu's dialogs: a name typed without an extension is saved as a .mirvel file, and
    // the game chosen in the open dialog is opened; cancelling does nothing.
    void theFileDialogsSaveAndOpen()
    {
        TMainForm& window = Start();
        Click(2);
        Settle();
        const TBoardState played = TBoardState::Of(window.Game.Board);
        bool nonNative = false;
        DriveNext<QFileDialog>([&](QFileDialog& dialog) {
            nonNative = dialog.testOption(QFileDialog::DontUseNativeDialog);
            dialog.setDirectory(Files.path());
            ChooseFile(dialog, "mine");
        });
        window.GameMenu.SaveMenuItem->trigger();
        QVERIFY(nonNative);
        QVERIFY(QFile::exists(FilePath("mine.mirvel")));

        window.Form.NewGameMenuItem->trigger();
        Settle();
        DriveNext<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
        window.GameMenu.OpenMenuItem->trigger();
        QCOMPARE(window.Game.Board.Pits[2].Count(), 6);
        DriveNext<QFileDialog>([&](QFileDialog& dialog) {
            QCOMPARE(dialog.directory().absolutePath(), QDir(Files.path()).absolutePath());  // where the last one went
            ChooseFile(dialog, FilePath("mine.mirvel"));
        });
        window.GameMenu.OpenMenuItem->trigger();
        QVERIFY(TBoardState::Of(window.Game.Board) == played);
    }

    // In the interface's language the open dialog writes a file's date and size as Hungarian
    // does, whatever the system's locale, names a folder's type in Hungarian, and its columns
    // are as wide as what they show, and all in sight.
    void theFileDialogWritesHungarianDatesAndSizes()
    {
        InterfaceTexts().Use(TLanguage::Hungarian);
        WriteBytes(FilePath("kept.mirvel"), QByteArray(1930, 'x'));
        QVERIFY(QDir(Files.path()).mkdir("mappa"));
        QFile kept(FilePath("kept.mirvel"));
        QVERIFY(kept.open(QIODevice::ReadWrite));
        QVERIFY(kept.setFileTime(QDateTime(QDate(2026, 12, 21), QTime(9, 5)), QFileDevice::FileModificationTime));
        kept.close();
        TMainForm& window = Start();
        QStringList shown;
        bool wide = false;
        DriveNext<QFileDialog>([&](QFileDialog& dialog) {
            dialog.setDirectory(Files.path());
            auto* view = dialog.findChild<QTreeView*>();
            QVERIFY(view);
            auto row = [view] {
                const QModelIndex root = view->rootIndex();
                for (int r = 0; r < view->model()->rowCount(root); ++r)
                    if (view->model()->index(r, 0, root).data().toString() == "kept.mirvel")
                        return r;
                return -1;
            };
            // Each column at least as wide as its texts (with the room the view leaves around them).
            auto fits = [view](int column) {
                const QModelIndex root = view->rootIndex();
                for (int r = 0; r < view->model()->rowCount(root); ++r) {
                    const QString text = view->model()->index(r, column, root).data().toString();
                    if (view->header()->sectionSize(column) < view->fontMetrics().horizontalAdvance(text))
                        return false;
                }
                return true;
            };
            // ... and every column shows in the view, the dialog widened for them.
            auto allShown = [view] { return view->header()->length() <= view->viewport()->width(); };
            wide = EventsUntil([&] { return row() >= 0 && fits(1) && fits(2) && fits(3) && allShown(); }, 10000);
            const QModelIndex root = view->rootIndex();
            for (int column = 1; row() >= 0 && column < 4; column += 2)
                shown << view->model()->index(row(), column, root).data().toString();
            for (int r = 0; r < view->model()->rowCount(root); ++r)
                if (view->model()->index(r, 0, root).data().toString() == "mappa")
                    shown << view->model()->index(r, 2, root).data().toString();
            dialog.reject();
        });
        window.GameMenu.OpenMenuItem->trigger();
        QCOMPARE(shown, (QStringList{"1,88 KiB", "2026. 12. 21. 9:05", "Mappa"}));
        QVERIFY(wide);
    }

    // One argument that is not an option is the game to open ("--" lets a name begin with a
    // dash); a second one, or an option the program does not know, is an error.
    void theCommandLineNamesTheGameToOpen()
    {
        struct TCase {
            QStringList Arguments;
            TCommandLine::TAction Action;
            QString GameFile;
        };
        using A = TCommandLine::TAction;
        const TCase cases[] = {
            {{"mirvel"}, A::Play, ""},
            {{"mirvel", "game.mirvel"}, A::Play, "game.mirvel"},
            {{"mirvel", "-platform", "xcb", "/home/éva/a game.mirvel"}, A::Play, "/home/éva/a game.mirvel"},
            {{"mirvel", "--", "-odd.mirvel"}, A::Play, "-odd.mirvel"},
            {{"mirvel", "-odd.mirvel"}, A::Error, ""},
            {{"mirvel", "one.mirvel", "two.mirvel"}, A::Error, ""},
        };
        for (const TCase& c : cases) {
            const TCommandLine line = ReadCommandLine(c.Arguments);
            QVERIFY2(line.Action == c.Action, qPrintable(c.Arguments.join(' ')));
            QCOMPARE(line.GameFile, c.GameFile);
        }
    }

    // A name that is not UTF-8 (here Latin-2 "játék") is opened by its very bytes, wherever it
    // stands among the arguments; saved under the same name, the game goes back to those bytes.
    void aNameThatIsNotUtf8IsOpenedAsGiven()
    {
        TMainForm& window = Start();
        Click(2);
        Settle();
        const TBoardState played = TBoardState::Of(window.Game.Board);
        QVERIFY(QDir().mkpath(FilePath("latin2")));
        const QByteArray latin2 = QFile::encodeName(FilePath("latin2")) + "/j\xe1t\xe9k.mirvel";
        const QString utf8 = FilePath("latin2/game.mirvel");
        QVERIFY(window.SaveGame(utf8));
        QCOMPARE(::rename(QFile::encodeName(utf8).constData(), latin2.constData()), 0);

        QString file;
        for (const QList<QByteArray>& arguments : {QList<QByteArray>{"mirvel", latin2},
                                                   QList<QByteArray>{"mirvel", "-platform", "xcb", "--", latin2}}) {
            std::vector<char*> argv;
            for (const QByteArray& argument : arguments)
                argv.push_back(const_cast<char*>(argument.constData()));
            file = ReadCommandLine(static_cast<int>(argv.size()), argv.data()).GameFile;
            QCOMPARE(SystemFileName(file), latin2);
        }
        window.Form.NewGameMenuItem->trigger();
        Settle();
        QVERIFY(window.OpenGame(file));
        QVERIFY(TBoardState::Of(window.Game.Board) == played);
        QVERIFY(window.SaveGame(file));
        QCOMPARE(::access(latin2.constData(), F_OK), 0);
        QVERIFY(!QFile::exists(QFile::decodeName(latin2)));  // not saved under the name Qt would make of it
    }

private:
    // The first non-empty pit of player 0.
    int ScriptedPit() const
    {
        int pit = 0;
        while (Window->Game.Board.Pits[pit].Count() == 0)
            ++pit;
        return pit;
    }
};

QTEST_MAIN(GameMenuTest)
#include "GameMenuTest.moc"
