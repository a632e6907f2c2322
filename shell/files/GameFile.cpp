#include "GameFile.h"

#include "CheckedWrite.h"
#include "FileName.h"
#include "Physics.h"
#include "SystemError.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString FormatName = QStringLiteral("mirvel");
constexpr int BallNumbers = 5;  // picture, x, y, speed, direction

// ---------------------------------------------------------------------------------------------
// Writing.

// A float as the file writes it: the shortest decimal that reads back as this float, taken as
// a double (so that the text stays short: "12.345678", not "12.345678329467773"). Should that
// double not round back to the very same float, its exact value is written instead. Either
// way, reading the number and rounding it to a float gives this float again.
double FileNumber(float value)
{
    char text[32];
    const std::to_chars_result written = std::to_chars(text, text + sizeof text, value);
    double shortest = 0;
    std::from_chars(text, written.ptr, shortest);
    return static_cast<float>(shortest) == value ? shortest : static_cast<double>(value);
}

QJsonObject PositionObject(const TBoardState& state)
{
    QJsonArray pits, stores, stopped;
    std::size_t next = 0;
    for (int f = 0; f < FieldCount; ++f) {
        QJsonArray balls;
        for (int i = 0; i < state.Counts[f]; ++i, ++next) {
            const TLaidBall& ball = state.Balls[next];
            balls.append(QJsonArray{ball.ImageIndex, FileNumber(ball.X), FileNumber(ball.Y), FileNumber(ball.Speed),
                                    FileNumber(ball.Direction)});
        }
        (IsPit(f) ? pits : stores).append(balls);
        if (state.Stopped[f])
            stopped.append(f);
    }
    return QJsonObject{{"playerToMove", state.PlayerToMove}, {"pits", pits}, {"stores", stores}, {"stopped", stopped}};
}

QByteArray Compact(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// The file with the positions first .. last of the game (the current one among them).
QJsonObject FileObject(const TSavedGame& game, const std::vector<QJsonObject>& positions, std::size_t first,
                       std::size_t last)
{
    QJsonArray kept;
    for (std::size_t i = first; i <= last; ++i)
        kept.append(positions[i]);
    return QJsonObject{
        {"format", FormatName},
        {"version", GameFileVersion},
        {"names", QJsonArray{QString::fromStdString(game.Names[0]), QString::fromStdString(game.Names[1])}},
        {"computerPlayer", game.ComputerPlayer},
        {"computerStrength", game.ComputerStrength},
        {"current", static_cast<qint64>(game.Current - first)},
        {"positions", kept},
    };
}

// ---------------------------------------------------------------------------------------------
// Reading. Each check says what is wrong in one sentence and stops the reading.

struct TReader {
    const TMirvelTable& Board;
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
        if (version.toDouble() != GameFileVersion)
            return Refuse(QStringLiteral("Ismeretlen változat: %1; a program által ismert változat: %2.")
                              .arg(QString::number(version.toDouble(), 'g', QLocale::FloatingPointShortest))
                              .arg(GameFileVersion));

        const QJsonArray names = file.value("names").toArray();
        if (names.size() != 2 || !names[0].isString() || !names[1].isString())
            return Refuse(QStringLiteral("A játékosok neve nem két szöveg."));
        for (int i = 0; i < 2; ++i) {
            const QString name = names[i].toString();
            if (name.size() > MaxNameLength)
                return Refuse(QStringLiteral("A(z) %1. játékos neve hosszabb %2 karakternél.").arg(i + 1).arg(MaxNameLength));
            game.Names[i] = name.toStdString();
        }

        const TNumberSetting& side = ComputerPlayerIndexSetting;
        const std::optional<int> computer = Whole(file.value("computerPlayer"), side.DialogMin, side.DialogMax);
        if (!computer)
            return Refuse(QStringLiteral("A számítógépes játékos nem %1 és %2 közötti egész szám.")
                              .arg(side.DialogMin).arg(side.DialogMax));
        game.ComputerPlayer = *computer;
        const TNumberSetting& degree = ComputerPlayerDegreeSetting;
        const std::optional<int> strength = Whole(file.value("computerStrength"), degree.DialogMin, degree.DialogMax);
        if (!strength)
            return Refuse(QStringLiteral("A számítógép erőssége nem %1 és %2 közötti egész szám.")
                              .arg(degree.DialogMin).arg(degree.DialogMax));
        game.ComputerStrength = *strength;

        const QJsonArray positions = file.value("positions").toArray();
        if (positions.isEmpty())
            return Refuse(QStringLiteral("Nincs benne állás."));
        const std::optional<int> current = Whole(file.value("current"), 0, static_cast<int>(positions.size()) - 1);
        if (!current)
            return Refuse(QStringLiteral("A jelenlegi állás sorszáma nem 0 és %1 közötti egész szám.").arg(positions.size() - 1));
        game.Current = static_cast<std::size_t>(*current);

        game.Positions.resize(positions.size());
        for (qsizetype i = 0; i < positions.size(); ++i) {
            const bool read = positions[i].isObject() ? Position(positions[i].toObject(), game.Positions[i])
                                                      : Refuse(QStringLiteral("nem JSON-objektum"));
            if (!read)
                return Refuse(QStringLiteral("Hibás a(z) %1. állás: %2.").arg(i + 1).arg(Reason));
        }
        return true;
    }

    bool Position(const QJsonObject& position, TBoardState& state)
    {
        const std::optional<int> player = Whole(position.value("playerToMove"), 0, PlayerCount - 1);
        if (!player)
            return Refuse(QStringLiteral("a soron következő játékos nem 0 vagy 1"));
        state.PlayerToMove = *player;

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
                if (!Ball(ball, Board.Field(f), state))
                    return false;
        }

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
    bool Ball(const QJsonValue& value, const TField& field, TBoardState& state)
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
        const int limitX = field.Width / 2 - BallRadius;
        const int limitY = field.Height / 2 - BallRadius;
        if (std::fabs(*x) > limitX || std::fabs(*y) > limitY)
            return Refuse(QStringLiteral("egy golyója kívül esik a mezején"));
        const std::optional<float> speed = Finite(numbers[3]);
        if (!speed || *speed < 0)
            return Refuse(QStringLiteral("egy golyójának sebessége nem véges, nem negatív szám"));
        const std::optional<float> direction = Finite(numbers[4]);
        if (!direction)
            return Refuse(QStringLiteral("egy golyójának iránya nem véges szám"));
        state.Balls.push_back({*picture, *x, *y, *speed, *direction});
        return true;
    }
};

} // namespace

TSavedGame TSavedGame::Of(const TMirvelTable& board)
{
    TSavedGame game;
    const TGameHistory& history = board.History;
    game.Positions.assign(history.Positions.begin(), history.Positions.begin() + static_cast<std::ptrdiff_t>(history.Now));
    game.Positions.push_back(TBoardState::Of(board));
    if (history.Now < history.Positions.size())
        game.Positions.insert(game.Positions.end(), history.Positions.begin() + static_cast<std::ptrdiff_t>(history.Now) + 1,
                              history.Positions.end());
    game.Current = history.Now;
    // Every way a name comes in keeps it within MaxNameLength; should one be longer all the
    // same, its beginning is kept, so that the file stays within what the reader takes.
    for (int i = 0; i < 2; ++i)
        game.Names[i] = QString::fromStdString(PlayerNames[i]).left(MaxNameLength).toStdString();
    // As the options dialog would store them: a side other than 0 or 1 is no computer player,
    // and the strength within the dialog's range.
    game.ComputerPlayer = ComputerPlayerIndex == 0 || ComputerPlayerIndex == 1 ? ComputerPlayerIndex : -1;
    game.ComputerStrength = std::clamp(ComputerPlayerDegree, ComputerPlayerDegreeSetting.DialogMin,
                                       ComputerPlayerDegreeSetting.DialogMax);
    return game;
}

void TSavedGame::PutOn(TMirvelTable& board) const
{
    Positions[Current].PutOn(board);
    board.History.Positions = Positions;
    board.History.Now = Current;
    for (int i = 0; i < 2; ++i)
        PlayerNames[i] = Names[i];
    ComputerPlayerIndex = ComputerPlayer;
    ComputerPlayerDegree = ComputerStrength;
}

// The oldest undo steps go first, then the last redo steps, until the file fits; the board's
// own position always stays. The size of the whole is that of its positions' texts, with a
// comma between two, and the rest of the file.
QByteArray GameFileText(const TSavedGame& game)
{
    std::vector<QJsonObject> positions;
    std::vector<qint64> sizes;
    for (const TBoardState& state : game.Positions) {
        positions.push_back(PositionObject(state));
        sizes.push_back(Compact(positions.back()).size() + 1);
    }
    std::size_t first = 0, last = positions.size() - 1;
    const qint64 rest = Compact(FileObject(game, positions, game.Current, game.Current)).size() - sizes[game.Current];
    qint64 size = rest;
    for (const qint64 s : sizes)
        size += s;
    for (;;) {
        while (size > MaxGameFileBytes && first != last) {
            if (first < game.Current)
                size -= sizes[first++];
            else
                size -= sizes[last--];
        }
        QByteArray text = Compact(FileObject(game, positions, first, last));
        if (text.size() <= MaxGameFileBytes || first == last)
            return text;
        size = text.size();  // the estimate fell short (the number "current" got longer)
    }
}

std::optional<QString> WriteGameFile(const QString& file, const TSavedGame& game)
{
    if (const std::optional<TWriteFailure> failure = WriteWholeFile(file, GameFileText(game)))
        return FailureText(*failure, file) + QLatin1Char('.');
    return std::nullopt;
}

// The file is opened by the very bytes of its name, and what the system says of it is said
// as it is: no right to its folder is not a missing file. A named pipe is not waited for.
std::optional<TSavedGame> ReadGameFile(const QString& file, const TMirvelTable& board, QString& reason)
{
    reason.clear();
    const int fd = ::open(SystemFileName(file).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        reason = errno == ENOENT ? QStringLiteral("Nincs ilyen fájl.")
                                 : QStringLiteral("Nem nyitható meg: %1.").arg(SystemErrorText(errno));
        return std::nullopt;
    }
    QByteArray text;
    struct stat status;
    if (::fstat(fd, &status) != 0) {
        reason = QStringLiteral("Nem olvasható: %1.").arg(SystemErrorText(errno));
    } else if (!S_ISREG(status.st_mode)) {
        reason = QStringLiteral("Nem közönséges fájl.");
    } else if (status.st_size > MaxGameFileBytes) {
        reason = QStringLiteral("Nagyobb 1 MB-nál.");
    } else {
        // It may have grown since: at most one byte more than the limit is read.
        text.resize(MaxGameFileBytes + 1);
        qsizetype size = 0;
        while (size < text.size()) {
            const ssize_t got = ::read(fd, text.data() + size, static_cast<size_t>(text.size() - size));
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0) {
                reason = QStringLiteral("Nem olvasható: %1.").arg(SystemErrorText(errno));
                break;
            }
            if (got == 0)
                break;
            size += got;
        }
        text.resize(size);
        if (reason.isEmpty() && size > MaxGameFileBytes)
            reason = QStringLiteral("Nagyobb 1 MB-nál.");
    }
    ::close(fd);
    if (!reason.isEmpty())
        return std::nullopt;

    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError) {
        reason = QStringLiteral("Nem JSON-szöveg (%1, a(z) %2. bájtnál).").arg(error.errorString()).arg(error.offset + 1);
        return std::nullopt;
    }
    if (!document.isObject()) {
        reason = QStringLiteral("Nem Mirvel-játszma.");
        return std::nullopt;
    }
    TReader reader{board, {}};
    TSavedGame game;
    if (!reader.Game(document.object(), game)) {
        reason = reader.Reason;
        return std::nullopt;
    }
    return game;
}

bool TGameFileStore::Write(const QString& file, const TMirvelTable& board, QString& reason)
{
    if (const std::optional<QString> error = WriteGameFile(file, TSavedGame::Of(board))) {
        reason = *error;
        return false;
    }
    return true;
}

bool TGameFileStore::Read(const QString& file, TMirvelTable& board, QString& reason)
{
    const std::optional<TSavedGame> game = ReadGameFile(file, board, reason);
    if (!game)
        return false;
    game->PutOn(board);
    return true;
}
