// The game file's limit is the largest file the program writes: a game at every limit of the
// history's bound at once, with every part written at its longest, fits within it and reads
// back whole.
#include "GameFile.h"
#include "JsonScanner.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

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
        kept.Next.Kind = TStepKind::Open;
        kept.Next.From.Counts[StoreField(0)] = MaxGameBalls;
        kept.Next.From.PlayerToMove = 1;
        const std::size_t stepMoves = std::min(moves, MaxStepMoves);
        kept.Next.Moves.assign(stepMoves, TMove{11, 1, true});
        moves -= stepMoves;
        TOpening opening;
        if (names >= namesPerOpening) {
            opening = {LongestSettings(), LongestSettings()};
            names -= namesPerOpening;
        }
        kept.Next.Opening = std::make_shared<const TOpening>(opening);
        game.Positions.push_back(std::move(kept));
    }
    game.Current = game.Positions.size() - 1;
    return game;
}

// A game of three positions, one step of each kind, with names to escape.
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
        kept.Next.Kind = kind;
        kept.Next.From = TCountPosition::Of(*board);
        kept.Next.Moves = {{0, 0, false}, {7, 1, true}};
        if (kind == TStepKind::Open)
            kept.Next.Opening = std::make_shared<const TOpening>(TOpening{game.Settings, {}});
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
        for (qsizetype cut = 0; cut < text.size(); ++cut) {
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
        qInfo("the largest game's file: %lld bytes of the %lld the reader takes", static_cast<long long>(text.size()),
              static_cast<long long>(MaxGameFileBytes));
        QVERIFY(text.size() <= MaxGameFileBytes);
        QVERIFY(text.size() > MaxGameFileBytes * 9 / 10);  // the limit is not far beyond what is written

        QString reason;
        const std::optional<TSavedGame> read = ReadGameText(text, WindowFields(), reason);
        QVERIFY2(read, qPrintable(reason));
        QCOMPARE(read->Positions.size(), game.Positions.size());
        QCOMPARE(read->Current, game.Current);
        QVERIFY(read->Settings == game.Settings);
        for (std::size_t i = 0; i < game.Positions.size(); ++i)
            QVERIFY2(read->Positions[i] == game.Positions[i], qPrintable(QStringLiteral("position %1").arg(i)));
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
