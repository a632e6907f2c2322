// Reading a game file's JSON, of either version: every value is checked against the board it
// is to be laid on and the settings' ranges, and the first that is wrong is said in one
// sentence. Every check looks at each value once: the reading stays linear in the file's size.
#include "GameFile.h"

#include "Physics.h"

#include <QJsonArray>
#include <QLocale>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

const QString FormatName = QStringLiteral("mirvel");
constexpr int OldestGameFileVersion = 1;
constexpr int BallNumbers = 5;  // version 1: [picture, x, y, speed, direction]

struct TReader {
    const TFieldSizes& Fields;
    QString Reason;

    bool Refuse(const QString& reason)
    {
        Reason = reason;
        return false;
    }

    // A whole number from min to max.
    static std::optional<int> Whole(const QJsonValue& value, int min, int max)
    {
        if (!value.isDouble())
            return std::nullopt;
        const double number = value.toDouble();
        if (!(number >= min && number <= max) || number != std::floor(number))
            return std::nullopt;
        return static_cast<int>(number);
    }

    // A number that a float holds, not infinite (a double beyond the floats has no float to
    // round to).
    static std::optional<float> Finite(const QJsonValue& value)
    {
        if (!value.isDouble())
            return std::nullopt;
        const double number = value.toDouble();
        if (!(std::fabs(number) <= std::numeric_limits<float>::max()))
            return std::nullopt;
        return static_cast<float>(number);
    }

    bool Game(const QJsonObject& file, TSavedGame& game)
    {
        if (file.value("format").toString() != FormatName)
            return Refuse(QStringLiteral("Nem Mirvel-játszma."));
        const QJsonValue version = file.value("version");
        if (!version.isDouble())
            return Refuse(QStringLiteral("Nincs benne változatszám."));
        // The version as the file has it: 1.0000000001 is not 1, and says so.
        const double number = version.toDouble();
        if (number != 1 && number != GameFileVersion)
            return Refuse(QStringLiteral("Ismeretlen változat: %1; a program által ismert változatok: %2–%3.")
                              .arg(QString::number(number, 'g', QLocale::FloatingPointShortest))
                              .arg(OldestGameFileVersion)
                              .arg(GameFileVersion));
        const bool first = number == 1;

        if (!Settings(file, game.Settings, !first))
            return false;

        const QJsonArray positions = file.value("positions").toArray();
        if (positions.isEmpty())
            return Refuse(QStringLiteral("Nincs benne állás."));
        const std::optional<int> current = Whole(file.value("current"), 0, static_cast<int>(positions.size()) - 1);
        if (!current)
            return Refuse(QStringLiteral("A jelenlegi állás sorszáma nem 0 és %1 közötti egész szám.").arg(positions.size() - 1));
        game.Current = static_cast<std::size_t>(*current);

        game.Positions.resize(positions.size());
        QByteArray packed;  // the balls of a position of version 2, the room kept from one to the next
        for (qsizetype i = 0; i < positions.size(); ++i) {
            TBoardState state;
            TStep& step = game.Positions[i].Next;
            bool read = false;
            if (!positions[i].isObject())
                read = Refuse(QStringLiteral("nem JSON-objektum"));
            else if (first)
                read = FirstPosition(positions[i].toObject(), state);
            else
                read = Position(positions[i].toObject(), state, packed) && Step(positions[i].toObject(), state, step);
            if (!read)
                return Refuse(QStringLiteral("Hibás a(z) %1. állás: %2.").arg(i + 1).arg(Reason));
            // A file of version 1 keeps no moves: every step is a move, not known which.
            if (first) {
                step.From = TCountPosition::Of(state);
                step.MovesKnown = false;
            }
            game.Positions[i].Board = std::make_shared<const TBoardState>(std::move(state));
        }
        return true;
    }

    // The names and the computer player, of the file or of an opening in it. The master switch
    // came with version 2; it may be left out.
    bool Settings(const QJsonObject& object, TGameSettings& settings, bool master)
    {
        const QJsonArray names = object.value("names").toArray();
        if (names.size() != 2 || !names[0].isString() || !names[1].isString())
            return Refuse(QStringLiteral("A játékosok neve nem két szöveg."));
        for (int i = 0; i < 2; ++i) {
            const QString name = names[i].toString();
            if (name.size() > MaxNameLength)
                return Refuse(QStringLiteral("A(z) %1. játékos neve hosszabb %2 karakternél.").arg(i + 1).arg(MaxNameLength));
            settings.Names[i] = name.toStdString();
        }

        const TNumberSetting& side = ComputerPlayerIndexSetting;
        const std::optional<int> computer = Whole(object.value("computerPlayer"), side.DialogMin, side.DialogMax);
        if (!computer)
            return Refuse(QStringLiteral("A számítógépes játékos nem %1 és %2 közötti egész szám.")
                              .arg(side.DialogMin).arg(side.DialogMax));
        settings.ComputerPlayer = *computer;
        const TNumberSetting& degree = ComputerPlayerDegreeSetting;
        const std::optional<int> strength = Whole(object.value("computerStrength"), degree.DialogMin, degree.DialogMax);
        if (!strength)
            return Refuse(QStringLiteral("A számítógép erőssége nem %1 és %2 közötti egész szám.")
                              .arg(degree.DialogMin).arg(degree.DialogMax));
        settings.ComputerStrength = *strength;

        const QJsonValue mastered = object.value("computerMaster");
        if (master && !mastered.isUndefined() && !mastered.isBool())
            return Refuse(QStringLiteral("A mesterfok kapcsolója nem igaz vagy hamis."));
        settings.ComputerMaster = master && mastered.toBool();
        return true;
    }

    bool PlayerToMove(const QJsonObject& object, int& player)
    {
        const std::optional<int> read = Whole(object.value("playerToMove"), 0, PlayerCount - 1);
        if (!read)
            return Refuse(QStringLiteral("a soron következő játékos nem 0 vagy 1"));
        player = *read;
        return true;
    }

    // The balls of each field: FieldCount whole numbers, MaxGameBalls in all at most.
    bool Counts(const QJsonValue& value, std::array<int, FieldCount>& counts, int& total)
    {
        const QJsonArray numbers = value.toArray();
        if (!value.isArray() || numbers.size() != FieldCount)
            return Refuse(QStringLiteral("a mezők golyószáma nem %1 szám listája").arg(FieldCount));
        total = 0;
        for (int f = 0; f < FieldCount; ++f) {
            const std::optional<int> count = Whole(numbers[f], 0, MaxGameBalls);
            if (!count)
                return Refuse(QStringLiteral("egy mezőjének golyószáma nem 0 és %1 közötti egész szám").arg(MaxGameBalls));
            counts[f] = *count;
            total += *count;
        }
        if (total > MaxGameBalls)
            return Refuse(QStringLiteral("több mint %1 golyó van benne").arg(MaxGameBalls));
        return true;
    }

    bool Stopped(const QJsonObject& position, TBoardState& state)
    {
        state.Stopped = {};
        const QJsonValue stopped = position.value("stopped");
        if (!stopped.isArray())
            return Refuse(QStringLiteral("a megállított mezők listája hiányzik"));
        for (const QJsonValue& f : stopped.toArray()) {
            const std::optional<int> field = Whole(f, 0, FieldCount - 1);
            if (!field)
                return Refuse(QStringLiteral("a megállított mezők között van, ami nem 0 és %1 közötti egész szám").arg(FieldCount - 1));
            state.Stopped[*field] = true;
        }
        return true;
    }

    // The walls hold a centre BallRadius inside its field (TBall::Advance), and a ball is
    // never placed beyond them.
    bool Ball(int field, int picture, float x, float y, float speed, float direction, TBoardState& state)
    {
        if (picture < 0 || picture >= BallColourCount)
            return Refuse(QStringLiteral("egy golyójának színe nem 0 és %1 közötti egész szám").arg(BallColourCount - 1));
        if (!std::isfinite(x) || !std::isfinite(y))
            return Refuse(QStringLiteral("egy golyójának helye nem véges szám"));
        const int limitX = Fields.Width[field] / 2 - BallRadius;
        const int limitY = Fields.Height[field] / 2 - BallRadius;
        if (std::fabs(x) > limitX || std::fabs(y) > limitY)
            return Refuse(QStringLiteral("egy golyója kívül esik a mezején"));
        if (!std::isfinite(speed) || speed < 0)
            return Refuse(QStringLiteral("egy golyójának sebessége nem véges, nem negatív szám"));
        if (!std::isfinite(direction))
            return Refuse(QStringLiteral("egy golyójának iránya nem véges szám"));
        state.Balls.push_back({picture, x, y, speed, direction});
        return true;
    }

    // ----- Version 2.

    bool Position(const QJsonObject& position, TBoardState& state, QByteArray& packed)
    {
        int total = 0;
        if (!PlayerToMove(position, state.PlayerToMove) || !Counts(position.value("counts"), state.Counts, total) ||
            !Stopped(position, state))
            return false;
        const QJsonValue balls = position.value("balls");
        if (!balls.isString())
            return Refuse(QStringLiteral("a golyói nem egy szövegben vannak"));
        const QByteArray::FromBase64Result decoded =
            QByteArray::fromBase64Encoding(balls.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            return Refuse(QStringLiteral("a golyóinak szövege nem base64"));
        packed = *decoded;
        if (packed.size() != static_cast<qsizetype>(total) * BallFileBytes)
            return Refuse(QStringLiteral("a golyói nem annyian vannak, ahány a mezők golyószáma szerint jár"));
        state.Balls.clear();
        state.Balls.reserve(total);
        const auto* in = reinterpret_cast<const unsigned char*>(packed.constData());
        for (int f = 0; f < FieldCount; ++f) {
            for (int i = 0; i < state.Counts[f]; ++i, in += BallFileBytes) {
                float numbers[4];
                for (int n = 0; n < 4; ++n) {
                    const unsigned char* bytes = in + 1 + 4 * n;
                    const std::uint32_t bits = std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 |
                                               std::uint32_t(bytes[2]) << 16 | std::uint32_t(bytes[3]) << 24;
                    std::memcpy(&numbers[n], &bits, sizeof bits);
                }
                if (!Ball(f, in[0], numbers[0], numbers[1], numbers[2], numbers[3], state))
                    return false;
            }
        }
        return true;
    }

    bool Step(const QJsonObject& position, const TBoardState& state, TStep& step)
    {
        const QString next = position.value("next").toString();
        if (next == QStringLiteral("move"))
            step.Kind = TStepKind::Move;
        else if (next == QStringLiteral("newGame"))
            step.Kind = TStepKind::NewGame;
        else if (next == QStringLiteral("open"))
            step.Kind = TStepKind::Open;
        else
            return Refuse(QStringLiteral("a következő lépés fajtája nem \"move\", \"newGame\" vagy \"open\""));

        if (step.Kind == TStepKind::Move) {
            step.From = TCountPosition::Of(state);
        } else {
            const QJsonObject from = position.value("from").toObject();
            int total = 0;
            if (!PlayerToMove(from, step.From.PlayerToMove) || !Counts(from.value("counts"), step.From.Counts, total))
                return Refuse(QStringLiteral("a lépés kiinduló állása hibás: %1").arg(Reason));
        }

        const QJsonValue moves = position.value("moves");
        step.MovesKnown = !moves.isUndefined();
        if (step.MovesKnown && !Moves(moves, step.Moves))
            return false;

        if (step.Kind == TStepKind::Open) {
            const QJsonObject opened = position.value("opened").toObject();
            TOpening opening;
            if (!Settings(opened.value("before").toObject(), opening.Before, true) ||
                !Settings(opened.value("after").toObject(), opening.After, true))
                return Refuse(QStringLiteral("a megnyitás beállításai hibásak: %1").arg(Reason));
            step.Opening = std::make_shared<const TOpening>(std::move(opening));
        }
        return true;
    }

    // Each move [pit, player, computer]: a pit of the player's own row, and 1 when the computer
    // chose it, 0 when a human did.
    bool Moves(const QJsonValue& value, std::vector<TMove>& moves)
    {
        const QJsonArray list = value.toArray();
        if (!value.isArray())
            return Refuse(QStringLiteral("a lépései nem listában vannak"));
        if (list.size() > static_cast<qsizetype>(MaxStepMoves))
            return Refuse(QStringLiteral("több mint %1 lépés van benne").arg(MaxStepMoves));
        moves.reserve(list.size());
        const QString notAMove = QStringLiteral("egy lépése nem [gödör, játékos, gép] hármas");
        for (const QJsonValue& item : list) {
            const QJsonArray move = item.toArray();
            if (move.size() != 3)
                return Refuse(notAMove);
            const std::optional<int> pit = Whole(move[0], 0, PitCount - 1);
            const std::optional<int> player = Whole(move[1], 0, PlayerCount - 1);
            const std::optional<int> computer = Whole(move[2], 0, 1);
            if (!pit || !player || !computer)
                return Refuse(notAMove);
            if (OwnerOf(*pit) != *player)
                return Refuse(QStringLiteral("egy lépése nem a lépő játékos gödréből indul"));
            moves.push_back({*pit, *player, *computer == 1});
        }
        return true;
    }

    // ----- Version 1.

    bool FirstPosition(const QJsonObject& position, TBoardState& state)
    {
        if (!PlayerToMove(position, state.PlayerToMove))
            return false;
        const QJsonArray pits = position.value("pits").toArray();
        const QJsonArray stores = position.value("stores").toArray();
        if (pits.size() != PitCount || stores.size() != StoreCount)
            return Refuse(QStringLiteral("nem %1 tálka és %2 tár van benne").arg(PitCount).arg(StoreCount));
        QJsonArray fields[FieldCount];
        int total = 0;
        for (int f = 0; f < FieldCount; ++f) {
            const QJsonValue field = IsPit(f) ? pits[f] : stores[f - PitCount];
            if (!field.isArray())
                return Refuse(QStringLiteral("egy tálkája vagy tára nem a golyóinak listája"));
            fields[f] = field.toArray();
            total += static_cast<int>(fields[f].size());
            if (total > MaxGameBalls)
                return Refuse(QStringLiteral("több mint %1 golyó van benne").arg(MaxGameBalls));
        }
        state.Balls.clear();
        state.Balls.reserve(total);
        for (int f = 0; f < FieldCount; ++f) {
            state.Counts[f] = static_cast<int>(fields[f].size());
            for (const QJsonValue& ball : fields[f])
                if (!FirstBall(ball, f, state))
                    return false;
        }
        return Stopped(position, state);
    }

    bool FirstBall(const QJsonValue& value, int field, TBoardState& state)
    {
        const QJsonArray numbers = value.toArray();
        if (!value.isArray() || numbers.size() != BallNumbers)
            return Refuse(QStringLiteral("egy golyója nem öt számból álló lista"));
        const std::optional<int> picture = Whole(numbers[0], 0, BallColourCount - 1);
        if (!picture)
            return Refuse(QStringLiteral("egy golyójának színe nem 0 és %1 közötti egész szám").arg(BallColourCount - 1));
        const std::optional<float> x = Finite(numbers[1]);
        const std::optional<float> y = Finite(numbers[2]);
        if (!x || !y)
            return Refuse(QStringLiteral("egy golyójának helye nem véges szám"));
        const std::optional<float> speed = Finite(numbers[3]);
        if (!speed)
            return Refuse(QStringLiteral("egy golyójának sebessége nem véges, nem negatív szám"));
        const std::optional<float> direction = Finite(numbers[4]);
        if (!direction)
            return Refuse(QStringLiteral("egy golyójának iránya nem véges szám"));
        return Ball(field, *picture, *x, *y, *speed, *direction, state);
    }
};

} // namespace

std::optional<TSavedGame> ReadGameObject(const QJsonObject& file, const TFieldSizes& fields, QString& reason)
{
    TReader reader{fields, {}};
    TSavedGame game;
    if (!reader.Game(file, game)) {
        reason = reader.Reason;
        return std::nullopt;
    }
    return game;
}
