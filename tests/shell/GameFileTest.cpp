// The game file: damaged anywhere it is refused, never read beyond; its limit is the largest
// game the program writes (a game at every limit of the history's bound at once, with every
// part written at its longest fits within it and reads back whole); a file of version 2 is read
// into a tree of one line.
#include "GameFile.h"
#include "JsonScanner.h"
#include "MoveList.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

#include <numeric>

namespace {

// A name of control characters: each of its bytes written as six ("\u0001").
std::string LongestName()
{
    return std::string(MaxNameLength, '\x01');
}

TGameSettings LongestSettings()
{
    TGameSettings settings;
    settings.Names[0] = settings.Names[1] = LongestName();
    settings.ComputerPlayer = -1;
    settings.ComputerStrength = 4;
    return settings;
}

// MaxKeptPositions positions holding MaxKeptBalls balls in all, each with the longest step
// there is (an opening from a full position), the moves of MaxKeptMoves and the names of
// MaxKeptNameBytes spread over them.
TSavedGame LargestGame()
{
    TSavedGame game;
    game.Settings = LongestSettings();
    const std::size_t namesPerOpening = 4 * LongestName().size();
    std::size_t balls = MaxKeptBalls, moves = MaxKeptMoves, names = MaxKeptNameBytes;
    for (std::size_t i = 0; i < MaxKeptPositions; ++i) {
        auto board = std::make_shared<TBoardState>();
        const int here = static_cast<int>(std::min<std::size_t>(balls, MaxGameBalls));
        balls -= here;
        board->Counts[StoreField(1)] = here;  // in a store: any place the field holds
        board->Balls.assign(here, TLaidBall{3, -1.23456789e-5f, 98.7654321f, 1.1754944e-38f, -3.14159274f});
        board->Stopped.fill(true);
        board->PlayerToMove = 1;
        TKeptPosition kept{board, {}};
        kept.Step.Kind = TStepKind::Open;
        kept.Step.From.Counts[StoreField(0)] = MaxGameBalls;
        kept.Step.From.PlayerToMove = 1;
        const std::size_t stepMoves = std::min(moves, MaxStepMoves);
        kept.Step.Moves.assign(stepMoves, TMove{11, 1, true});
        moves -= stepMoves;
        TOpening opening;
        if (names >= namesPerOpening) {
            opening = {LongestSettings(), LongestSettings()};
            names -= namesPerOpening;
        }
        kept.Step.Opening = std::make_shared<const TOpening>(opening);
        // A line of numbers as long as they come: each the parent of the next, its redo the
        // position at the bound's end.
        kept.Parent = i == 0 ? NoPosition : i - 1;
        kept.Redo = i + 1 < MaxKeptPositions ? i + 1 : NoPosition;
        game.Positions.push_back(std::move(kept));
    }
    game.Current = game.Positions.size() - 1;
    return game;
}

// A game of three positions, one step of each kind, with names to escape: a root and two
// children.
TSavedGame SmallGame()
{
    TSavedGame game;
    game.Settings.Names[0] = "Éva \"É\"";
    game.Settings.Names[1] = "Ádám";
    for (const TStepKind kind : {TStepKind::Move, TStepKind::Open, TStepKind::NewGame}) {
        auto board = std::make_shared<TBoardState>();
        board->Counts[0] = 2;
        board->Counts[StoreField(1)] = 1;
        board->Balls.assign(3, TLaidBall{2, 1.5f, -2.25f, 0.5f, 3.0f});
        board->Stopped[4] = true;
        TKeptPosition kept{board, {}};
        kept.Step.Kind = kind;
        kept.Step.From = TCountPosition::Of(*board);
        kept.Step.Moves = {{0, 0, false}, {7, 1, true}};
        if (kind == TStepKind::Open)
            kept.Step.Opening = std::make_shared<const TOpening>(TOpening{game.Settings, {}});
        // The first the root, the two others children of it, the second the line played.
        if (!game.Positions.empty()) {
            kept.Parent = 0;
            game.Positions.front().Redo = 1;
        }
        game.Positions.push_back(kept);
    }
    game.Current = 1;
    return game;
}

TFieldSizes WindowFields()
{
    TFieldSizes fields;
    for (int f = 0; f < FieldCount; ++f) {
        fields.Width[f] = IsPit(f) ? 74 : 80;
        fields.Height[f] = IsPit(f) ? 100 : 220;
    }
    return fields;
}

} // namespace

class GameFileTest : public QObject {
    Q_OBJECT

private slots:
    // A file cut short anywhere is refused as no JSON, and one with any of its bytes changed
    // is read or refused: never more than that (the sanitizers' build runs it too).
    void aDamagedFileIsRefusedWhereverItIsDamaged()
    {
        const QByteArray text = GameFileText(SmallGame());
        QString reason;
        QVERIFY2(ReadGameText(text, WindowFields(), reason), qPrintable(reason));
        // Up to its last newline, which ends the game's line.
        for (qsizetype cut = 0; cut < text.size() - 1; ++cut) {
            QVERIFY(!ReadGameText(text.left(cut), WindowFields(), reason));
            QVERIFY2(reason.startsWith(QStringLiteral("Nem JSON-szöveg")), qPrintable(QStringLiteral("%1: %2").arg(cut).arg(reason)));
        }
        int refused = 0;
        for (qsizetype at = 0; at < text.size(); ++at) {
            for (const char byte : {'\0', '"', '9', '\xff', '[', '}'}) {
                QByteArray damaged = text;
                damaged[at] = byte;
                if (!ReadGameText(damaged, WindowFields(), reason)) {
                    ++refused;
                    QVERIFY(!reason.isEmpty());
                }
            }
        }
        QVERIFY(refused > text.size());
    }

    // Any member of any object of a file, given twice: the file is refused, as JSON readers
    // differ in which of the two they keep. The same member given again under a key no reader
    // knows is passed over, and the file reads: the refusal is the key's.
    void aKeyTwiceInAnObjectIsRefused()
    {
        const QByteArray text = GameFileText(SmallGame());
        const QRegularExpression member(QStringLiteral("(?<=[{,])\"([A-Za-z]+)\":"));
        QString reason;
        int members = 0;
        for (const QRegularExpressionMatch& match : member.globalMatch(QString::fromUtf8(text))) {
            // The file is ASCII up to the names, whose keys come after them: the offsets in
            // the text and in its bytes agree where a key is matched before them.
            const qsizetype at = QString::fromUtf8(text).left(match.capturedStart()).toUtf8().size();
            const QByteArray key = match.captured(1).toUtf8();
            TJsonScanner value(text, at + key.size() + 3);
            QVERIFY(value.Skip());
            const QByteArray whole = text.mid(at, value.Offset() - at);
            const QByteArray twice = text.left(at) + whole + ',' + text.mid(at);
            QVERIFY2(!ReadGameText(twice, WindowFields(), reason), key.constData());
            const QByteArray unknown = text.left(at) + "\"x" + whole.mid(1) + ',' + text.mid(at);
            QVERIFY2(ReadGameText(unknown, WindowFields(), reason), qPrintable(key + ": " + reason));
            ++members;
        }
        QVERIFY(members > 40);  // every key of the three positions, their steps and settings
    }

    void theLargestGameFitsTheReader()
    {
        const TSavedGame game = LargestGame();
        const QByteArray text = GameFileText(game);
        qInfo("the largest game's text: %lld bytes of the %lld a game takes", static_cast<long long>(text.size()),
              static_cast<long long>(MaxGameTextBytes));
        QVERIFY(text.size() <= MaxGameTextBytes);
        QVERIFY(text.size() > MaxGameTextBytes * 9 / 10);  // the limit is not far beyond what is written

        QString reason;
        const std::optional<TSavedGame> read = ReadGameText(text, WindowFields(), reason);
        QVERIFY2(read, qPrintable(reason));
        QCOMPARE(read->Positions.size(), game.Positions.size());
        QCOMPARE(read->Current, game.Current);
        QVERIFY(read->Settings == game.Settings);
        for (std::size_t i = 0; i < game.Positions.size(); ++i)
            QVERIFY2(read->Positions[i] == game.Positions[i], qPrintable(QStringLiteral("position %1").arg(i)));
    }

    // A file of version 2 holds the history as a line, each position with the step that leads
    // from it: read in, it is a tree of one line, each step the one that led to its position,
    // the line played that line, the board where it was. Opened, undo and redo step as they
    // did, over a step of several moves at once, whose lines in the list all lay the position
    // at its end.
    void aVersionTwoFileIsReadIntoATree()
    {
        // Four positions: a move of the human's with the computer's answer, a new game the
        // computer opens, the demo's move, then the board.
        const auto position = [](std::array<int, FieldCount> counts, int player, const char* next, QJsonObject more) {
            const int balls = std::accumulate(counts.begin(), counts.end(), 0);
            more["playerToMove"] = player;
            QJsonArray numbers;
            for (const int count : counts)
                numbers.append(count);
            more["counts"] = numbers;
            more["stopped"] = QJsonArray{};
            more["balls"] = QString::fromLatin1(QByteArray(balls * BallFileBytes, '\0').toBase64());
            more["next"] = next;
            return more;
        };
        const std::array<int, FieldCount> start{1, 1, 1, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0};
        const std::array<int, FieldCount> answered{1, 0, 2, 0, 0, 0, 1, 1, 0, 1, 0, 0, 0, 0};
        const std::array<int, FieldCount> opened{0, 2, 1, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0};
        QJsonArray fresh;
        for (const int count : start)
            fresh.append(count);
        const QJsonObject file{
            {"format", "mirvel"}, {"version", 2}, {"names", QJsonArray{"Anna", "Béla"}}, {"computerPlayer", 1},
            {"computerStrength", 2}, {"computerMaster", false}, {"current", 1},
            {"positions",
             QJsonArray{position(start, 0, "move", {{"moves", QJsonArray{QJsonArray{1, 0, 0}, QJsonArray{8, 1, 1}}}}),
                        position(answered, 0, "newGame",
                                 {{"from", QJsonObject{{"playerToMove", 1}, {"counts", fresh}}}, {"moves", QJsonArray{QJsonArray{6, 1, 1}}}}),
                        position(opened, 0, "move", {{"moves", QJsonArray{QJsonArray{1, 0, 1}}}}),
                        position(answered, 1, "move", {{"moves", QJsonArray{}}})}}};
        QString reason;
        const std::optional<TSavedGame> read = ReadGameText(QJsonDocument(file).toJson(), WindowFields(), reason);
        QVERIFY2(read, qPrintable(reason));
        QCOMPARE(read->Positions.size(), 4u);
        QCOMPARE(read->Current, 1u);
        const std::vector<TKeptPosition>& tree = read->Positions;
        QCOMPARE(tree[0].Parent, NoPosition);
        QCOMPARE(tree[1].Parent, 0u);
        QCOMPARE(tree[2].Parent, 1u);
        QCOMPARE(tree[0].Redo, 1u);
        QCOMPARE(tree[1].Redo, 2u);
        QCOMPARE(tree[2].Redo, 3u);
        QCOMPARE(tree[3].Redo, NoPosition);
        QVERIFY(tree[0].Step.Kind == TStepKind::NewGame && tree[0].Step.Moves.empty());
        QVERIFY(tree[1].Step.Kind == TStepKind::Move);
        QVERIFY(tree[1].Step.From == TCountPosition::Of(*tree[0].Board));
        QVERIFY((tree[1].Step.Moves == std::vector<TMove>{{1, 0, false}, {8, 1, true}}));
        QVERIFY(tree[2].Step.Kind == TStepKind::NewGame);
        QVERIFY((tree[2].Step.From == TCountPosition{start, 1}));
        QVERIFY((tree[2].Step.Moves == std::vector<TMove>{{6, 1, true}}));
        QVERIFY(tree[2].Board->Counts == opened);
        // A step the computer began (the demo's) was one undo: a step of its own.
        QVERIFY(!tree[1].Step.OwnStep && tree[3].Step.OwnStep);

        TMirvelTable board;
        board.NewGame(1);
        TGameHistory history;
        history.Open(board, *read, {});
        history.Jump.reset();  // as after a move: undo and redo step through the opened game
        QVERIFY(TBoardState::Of(board) == *tree[1].Board);
        QVERIFY(history.UndoKind() == TStepKind::Move);
        history.Undo(board);
        QVERIFY(TBoardState::Of(board) == *tree[0].Board);
        history.Redo(board);
        QVERIFY(history.RedoKind() == TStepKind::NewGame);
        history.Redo(board);
        QVERIFY(TBoardState::Of(board) == *tree[2].Board);
        history.Redo(board);
        history.Undo(board);
        QVERIFY(TBoardState::Of(board) == *tree[2].Board);
        const TMoveList list = TMoveList::Of(history, board, read->Settings);
        std::vector<std::pair<std::size_t, bool>> lines;
        for (const TMoveLine& line : list.Lines)
            if (line.Kind == TMoveLineKind::Move)
                lines.push_back({line.Position - (history.Positions.size() - 4), line.Last});
        QVERIFY((lines == std::vector<std::pair<std::size_t, bool>>{{1, false}, {1, true}, {2, true}, {3, true}}));
    }

    // The manual pages and the README give the limit the reader keeps.
    void theLimitIsTheOneTheManualsGive()
    {
        const struct {
            const char* File;
            QString Phrase;
        } documents[] = {
            {"data/mirvel.6.in", QStringLiteral("at most %1 MB").arg(MaxGameFileMegabytes)},
            {"data/mirvel.hu.6.in", QStringLiteral("legfeljebb %1 MB").arg(MaxGameFileMegabytes)},
            {"README.md", QStringLiteral("at most %1 MB").arg(MaxGameFileMegabytes)},
        };
        for (const auto& document : documents) {
            QFile file(QStringLiteral(MIRVEL_SOURCE_DIR "/") + QString::fromUtf8(document.File));
            QVERIFY2(file.open(QIODevice::ReadOnly), document.File);
            QVERIFY2(QString::fromUtf8(file.readAll()).contains(document.Phrase), document.File);
        }
    }
};

QTEST_GUILESS_MAIN(GameFileTest)
#include "GameFileTest.moc"
