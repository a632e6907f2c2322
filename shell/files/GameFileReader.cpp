// Reading a game file's text, of either version, in one pass (JsonScanner.h): every value is
// checked against the board it is to be laid on and the settings' ranges as it is read, and the
// first that is wrong is said in one sentence. Each byte is looked at a bounded number of times:
// the reading stays linear in the file's size, and what it keeps is bounded by the limits of
// GameFile.h.
#include "GameFile.h"

#include "JsonScanner.h"
#include "Physics.h"
#include "Settings.h"

#include <QCoreApplication>
#include <QLocale>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>

namespace {

const std::string_view FormatName = "mirvel";
constexpr int OldestGameFileVersion = 1;
constexpr int BallNumbers = 5;  // version 1: [picture, x, y, speed, direction]

// The base64 text (RFC 4648, with its padding) decoded; false when it is not such a text.
bool DecodeBase64(std::string_view text, QByteArray& bytes)
{
    static const auto values = [] {
        std::array<signed char, 256> table;
        table.fill(-1);
        const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (int i = 0; i < 64; ++i)
            table[static_cast<unsigned char>(alphabet[i])] = static_cast<signed char>(i);
        return table;
    }();
    if (text.size() % 4 != 0)
        return false;
    std::size_t padding = 0;
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=')
        ++padding;
    bytes.resize(static_cast<qsizetype>(text.size() / 4 * 3 - padding));
    char* out = bytes.data();
    const std::size_t whole = text.size() - (padding ? 4 : 0);  // the groups without padding
    // Four characters make three bytes; a character that is none of the 64 is -1, which makes
    // the four of them negative together.
    for (std::size_t i = 0; i < whole; i += 4) {
        const int a = values[static_cast<unsigned char>(text[i])], b = values[static_cast<unsigned char>(text[i + 1])],
                  c = values[static_cast<unsigned char>(text[i + 2])], d = values[static_cast<unsigned char>(text[i + 3])];
        if ((a | b | c | d) < 0)
            return false;
        const auto group = static_cast<std::uint32_t>(a << 18 | b << 12 | c << 6 | d);
        *out++ = static_cast<char>(group >> 16);
        *out++ = static_cast<char>(group >> 8);
        *out++ = static_cast<char>(group);
    }
    if (padding) {
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 4 - padding; ++k) {
            const int value = values[static_cast<unsigned char>(text[whole + k])];
            if (value < 0)
                return false;
            group |= static_cast<std::uint32_t>(value) << (18 - 6 * k);
        }
        *out++ = static_cast<char>(group >> 16);
        if (padding == 1)
            *out++ = static_cast<char>(group >> 8);
    }
    return true;
}

// A whole number from min to max.
std::optional<int> Whole(std::optional<double> number, int min, int max)
{
    if (!number || !(*number >= min && *number <= max) || *number != std::floor(*number))
        return std::nullopt;
    return static_cast<int>(*number);
}

// A number that a float holds, not infinite (a double beyond the floats has no float to round
// to).
std::optional<float> Finite(std::optional<double> number)
{
    if (!number || !(std::fabs(*number) <= std::numeric_limits<float>::max()))
        return std::nullopt;
    return static_cast<float>(*number);
}

struct TReader {
    TJsonScanner Scanner;
    const TFieldSizes& Fields;
    QString Reason;

    bool Refuse(const QString& reason)
    {
        if (Reason.isEmpty())
            Reason = reason;
        return false;
    }

    // The next value when it is a number; otherwise it is passed over, and nothing.
    std::optional<double> Number()
    {
        double number = 0;
        if (Scanner.Number(number))
            return number;
        Scanner.Skip();
        return std::nullopt;
    }

    std::optional<std::string> String()
    {
        std::string text;
        if (Scanner.String(text))
            return text;
        Scanner.Skip();
        return std::nullopt;
    }

    // ----- The file.

    bool Game(TSavedGame& game)
    {
        if (!Scanner.EnterObject()) {
            if (Scanner.Peek() == TJsonScanner::TKind::End)
                Scanner.Skip();  // an empty text: no JSON at all
            return Refuse(QCoreApplication::translate("GameFile", "Nem Mirvel-játszma."));
        }
        int version = 0;
        bool format = false, names = false, master = false;
        std::optional<double> computer, strength, current;
        std::optional<qsizetype> positionsAt;  // the positions, to be read once the version is known
        bool positionsRead = false;
        std::string key;
        while (Scanner.Member(key)) {
            if (key == "format") {
                const std::optional<std::string> name = String();
                if (name != FormatName)
                    return Refuse(QCoreApplication::translate("GameFile", "Nem Mirvel-játszma."));
                format = true;
            } else if (key == "version") {
                if (!Version(Number(), version))
                    return false;
            } else if (key == "names") {
                if (!Names(game.Settings))
                    return false;
                names = true;
            } else if (key == "computerPlayer") {
                computer = Number();
            } else if (key == "computerStrength") {
                strength = Number();
            } else if (key == "computerMaster") {
                if (!Scanner.Boolean(game.Settings.ComputerMaster))
                    return Refuse(QCoreApplication::translate("GameFile", "A mesterfok kapcsolója nem igaz vagy hamis."));
                master = true;
            } else if (key == "current") {
                current = Number();
            } else if (key == "positions") {
                if (format && version != 0) {
                    if (!Positions(version, game))
                        return false;
                    positionsRead = true;
                } else {
                    positionsAt = Scanner.Offset();
                    Scanner.Skip();
                }
            } else {
                Scanner.Skip();
            }
            if (!Scanner.Fault.isEmpty())
                return false;
        }
        if (!Scanner.Finished())
            return false;

        if (!format)
            return Refuse(QCoreApplication::translate("GameFile", "Nem Mirvel-játszma."));
        if (version == 0)
            return Refuse(QCoreApplication::translate("GameFile", "Nincs benne változatszám."));
        if (!names)
            return Refuse(QCoreApplication::translate("GameFile", "A játékosok neve nem két szöveg."));
        if (!Computer(computer, strength, game.Settings))
            return false;
        if (version == 1 && master)
            game.Settings.ComputerMaster = false;  // version 1 had no master switch
        if (!positionsRead) {
            if (positionsAt) {
                TReader again{TJsonScanner(Scanner.Source(), *positionsAt), Fields, {}};
                if (!again.Positions(version, game))
                    return Refuse(again.Reason.isEmpty() ? again.Scanner.Fault : again.Reason);
            } else {
                return Refuse(QCoreApplication::translate("GameFile", "Nincs benne állás."));
            }
        }
        const std::optional<int> at = Whole(current, 0, static_cast<int>(game.Positions.size()) - 1);
        if (!at)
            return Refuse(QCoreApplication::translate("GameFile", "A jelenlegi állás sorszáma nem 0 és %1 közötti egész szám.").arg(game.Positions.size() - 1));
        game.Current = static_cast<std::size_t>(*at);
        return true;
    }

    // The version as the file has it: 1.0000000001 is not 1, and says so.
    bool Version(std::optional<double> number, int& version)
    {
        if (!number)
            return Refuse(QCoreApplication::translate("GameFile", "Nincs benne változatszám."));
        if (*number != OldestGameFileVersion && *number != GameFileVersion)
            return Refuse(QCoreApplication::translate("GameFile", "Ismeretlen változat: %1; a program által ismert változatok: %2–%3.")
                              .arg(QString::number(*number, 'g', QLocale::FloatingPointShortest))
                              .arg(OldestGameFileVersion)
                              .arg(GameFileVersion));
        version = static_cast<int>(*number);
        return true;
    }

    bool Names(TGameSettings& settings)
    {
        const QString notTwo = QCoreApplication::translate("GameFile", "A játékosok neve nem két szöveg.");
        if (!Scanner.EnterArray())
            return Refuse(notTwo);
        int count = 0;
        while (Scanner.Element()) {
            const std::optional<std::string> name = String();
            if (!name || count == 2)
                return Refuse(notTwo);
            if (QString::fromStdString(*name).size() > MaxNameLength)
                return Refuse(QCoreApplication::translate("GameFile", "A(z) %1. játékos neve hosszabb %2 karakternél.").arg(count + 1).arg(MaxNameLength));
            settings.Names[count++] = *name;
        }
        return count == 2 || Refuse(notTwo);
    }

    bool Computer(std::optional<double> computer, std::optional<double> strength, TGameSettings& settings)
    {
        const TNumberRange& side = ComputerPlayerIndexRange;
        const std::optional<int> player = Whole(computer, side.DialogMin, side.DialogMax);
        if (!player)
            return Refuse(QCoreApplication::translate("GameFile", "A számítógépes játékos nem %1 és %2 közötti egész szám.")
                              .arg(side.DialogMin).arg(side.DialogMax));
        settings.ComputerPlayer = *player;
        const TNumberRange& degree = ComputerPlayerDegreeRange;
        const std::optional<int> level = Whole(strength, degree.DialogMin, degree.DialogMax);
        if (!level)
            return Refuse(QCoreApplication::translate("GameFile", "A számítógép erőssége nem %1 és %2 közötti egész szám.")
                              .arg(degree.DialogMin).arg(degree.DialogMax));
        settings.ComputerStrength = *level;
        return true;
    }

    // An opening's settings: an object as the file's own, the master switch in it too.
    bool Settings(TGameSettings& settings)
    {
        if (!Scanner.EnterObject())
            return Refuse(QCoreApplication::translate("GameFile", "A játékosok neve nem két szöveg."));
        bool names = false;
        std::optional<double> computer, strength;
        std::string key;
        while (Scanner.Member(key)) {
            if (key == "names") {
                if (!Names(settings))
                    return false;
                names = true;
            } else if (key == "computerPlayer") {
                computer = Number();
            } else if (key == "computerStrength") {
                strength = Number();
            } else if (key == "computerMaster") {
                if (!Scanner.Boolean(settings.ComputerMaster))
                    return Refuse(QCoreApplication::translate("GameFile", "A mesterfok kapcsolója nem igaz vagy hamis."));
            } else {
                Scanner.Skip();
            }
        }
        if (!names)
            return Refuse(QCoreApplication::translate("GameFile", "A játékosok neve nem két szöveg."));
        return Computer(computer, strength, settings);
    }

    // ----- The positions.

    bool Positions(int version, TSavedGame& game)
    {
        if (!Scanner.EnterArray())
            return Refuse(QCoreApplication::translate("GameFile", "Nincs benne állás."));
        QByteArray packed;  // the balls of a position of version 2, the room kept from one to the next
        while (Scanner.Element()) {
            if (game.Positions.size() == MaxKeptPositions)
                return Refuse(QCoreApplication::translate("GameFile", "Több mint %1 állás van benne.").arg(MaxKeptPositions));
            TBoardState state;
            TStep step;
            const bool read = Scanner.Peek() != TJsonScanner::TKind::Object
                                  ? Refuse(QStringLiteral("nem JSON-objektum"))
                                  : version == 1 ? FirstPosition(state) : Position(state, step, packed);
            if (!read) {
                if (!Scanner.Fault.isEmpty())
                    return false;
                Reason = QCoreApplication::translate("GameFile", "Hibás a(z) %1. állás: %2.").arg(game.Positions.size() + 1).arg(Reason);
                return false;
            }
            // A file of version 1 keeps no moves: every step is a move, not known which.
            if (version == 1) {
                step.From = TCountPosition::Of(state);
                step.MovesKnown = false;
            }
            game.Positions.push_back({std::make_shared<const TBoardState>(std::move(state)), std::move(step)});
        }
        if (!Scanner.Fault.isEmpty())
            return false;
        return !game.Positions.empty() || Refuse(QCoreApplication::translate("GameFile", "Nincs benne állás."));
    }

    bool PlayerToMove(std::optional<double> number, int& player)
    {
        const std::optional<int> read = Whole(number, 0, PlayerCount - 1);
        if (!read)
            return Refuse(QCoreApplication::translate("GameFile", "a soron következő játékos nem 0 vagy 1"));
        player = *read;
        return true;
    }

    // The balls of each field: FieldCount whole numbers, MaxGameBalls in all at most.
    bool Counts(std::array<int, FieldCount>& counts, int& total)
    {
        const QString notCounts = QCoreApplication::translate("GameFile", "a mezők golyószáma nem %1 szám listája").arg(FieldCount);
        if (!Scanner.EnterArray())
            return Refuse(notCounts);
        int fields = 0;
        total = 0;
        while (Scanner.Element()) {
            if (fields == FieldCount)
                return Refuse(notCounts);
            const std::optional<int> count = Whole(Number(), 0, MaxGameBalls);
            if (!count)
                return Refuse(QCoreApplication::translate("GameFile", "egy mezőjének golyószáma nem 0 és %1 közötti egész szám").arg(MaxGameBalls));
            counts[fields++] = *count;
            total += *count;
        }
        if (fields != FieldCount)
            return Refuse(notCounts);
        if (total > MaxGameBalls)
            return Refuse(QCoreApplication::translate("GameFile", "több mint %1 golyó van benne").arg(MaxGameBalls));
        return true;
    }

    bool Stopped(TBoardState& state)
    {
        if (!Scanner.EnterArray())
            return Refuse(QCoreApplication::translate("GameFile", "a megállított mezők listája hiányzik"));
        while (Scanner.Element()) {
            const std::optional<int> field = Whole(Number(), 0, FieldCount - 1);
            if (!field)
                return Refuse(QCoreApplication::translate("GameFile", "a megállított mezők között van, ami nem 0 és %1 közötti egész szám").arg(FieldCount - 1));
            state.Stopped[*field] = true;
        }
        return true;
    }

    // The walls hold a centre BallRadius inside its field (TBall::Advance), and a ball is
    // never placed beyond them.
    bool Ball(int field, int picture, float x, float y, float speed, float direction, std::vector<TLaidBall>& balls)
    {
        if (picture < 0 || picture >= BallColourCount)
            return Refuse(QCoreApplication::translate("GameFile", "egy golyójának színe nem 0 és %1 közötti egész szám").arg(BallColourCount - 1));
        if (!std::isfinite(x) || !std::isfinite(y))
            return Refuse(QCoreApplication::translate("GameFile", "egy golyójának helye nem véges szám"));
        const int limitX = Fields.Width[field] / 2 - BallRadius;
        const int limitY = Fields.Height[field] / 2 - BallRadius;
        if (std::fabs(x) > limitX || std::fabs(y) > limitY)
            return Refuse(QCoreApplication::translate("GameFile", "egy golyója kívül esik a mezején"));
        if (!std::isfinite(speed) || speed < 0)
            return Refuse(QCoreApplication::translate("GameFile", "egy golyójának sebessége nem véges, nem negatív szám"));
        if (!std::isfinite(direction))
            return Refuse(QCoreApplication::translate("GameFile", "egy golyójának iránya nem véges szám"));
        balls.push_back({picture, x, y, speed, direction});
        return true;
    }

    // ----- A position of version 2. Its values may come in any order: the balls are checked
    // against the counts once both are read.

    bool Position(TBoardState& state, TStep& step, QByteArray& packed)
    {
        Scanner.EnterObject();
        bool player = false, counts = false, stopped = false, balls = false, moves = false, from = false;
        std::optional<std::string> next;
        int total = 0;
        std::string key;
        while (Scanner.Member(key)) {
            bool read = true;
            if (key == "playerToMove") {
                read = PlayerToMove(Number(), state.PlayerToMove), player = true;
            } else if (key == "counts") {
                read = Counts(state.Counts, total), counts = true;
            } else if (key == "stopped") {
                read = Stopped(state), stopped = true;
            } else if (key == "balls") {
                read = Balls(packed), balls = true;
            } else if (key == "next") {
                next = String();
            } else if (key == "from") {
                read = From(step.From), from = true;
            } else if (key == "moves") {
                read = Moves(step.Moves), moves = true;
            } else if (key == "opened") {
                TOpening opening;
                read = Opened(opening);
                step.Opening = std::make_shared<const TOpening>(std::move(opening));
            } else {
                Scanner.Skip();
            }
            if (!read || !Scanner.Fault.isEmpty())
                return false;
        }
        if (!Scanner.Fault.isEmpty())
            return false;
        if (!player)
            return PlayerToMove(std::nullopt, state.PlayerToMove);
        if (!counts)
            return Refuse(QCoreApplication::translate("GameFile", "a mezők golyószáma nem %1 szám listája").arg(FieldCount));
        if (!stopped)
            return Refuse(QCoreApplication::translate("GameFile", "a megállított mezők listája hiányzik"));
        if (!balls)
            return Refuse(QCoreApplication::translate("GameFile", "a golyói nem egy szövegben vannak"));
        if (!LaidBalls(packed, total, state))
            return false;

        if (next == "move")
            step.Kind = TStepKind::Move;
        else if (next == "newGame")
            step.Kind = TStepKind::NewGame;
        else if (next == "open")
            step.Kind = TStepKind::Open;
        else
            return Refuse(QCoreApplication::translate("GameFile", "a következő lépés fajtája nem \"move\", \"newGame\" vagy \"open\""));
        if (step.Kind == TStepKind::Move)
            step.From = TCountPosition::Of(state);
        else if (!from)
            return Refuse(QCoreApplication::translate("GameFile", "a lépés kiinduló állása hibás: hiányzik"));
        if (step.Kind == TStepKind::Open && !step.Opening)
            return Refuse(QCoreApplication::translate("GameFile", "a megnyitás beállításai hibásak: hiányoznak"));
        if (step.Kind != TStepKind::Open)
            step.Opening.reset();
        step.MovesKnown = moves;
        return true;
    }

    // A string of base64 without escapes is decoded where it lies; one with escapes (which
    // nothing writes, but JSON allows) once they are read.
    bool Balls(QByteArray& packed)
    {
        std::string_view raw;
        std::string escaped;
        if (!Scanner.RawString(raw)) {
            if (!Scanner.String(escaped))
                return Scanner.Skip(), Refuse(QCoreApplication::translate("GameFile", "a golyói nem egy szövegben vannak"));
            raw = escaped;
        }
        return DecodeBase64(raw, packed) || Refuse(QCoreApplication::translate("GameFile", "a golyóinak szövege nem base64"));
    }

    bool LaidBalls(const QByteArray& packed, int total, TBoardState& state)
    {
        if (packed.size() != static_cast<qsizetype>(total) * BallFileBytes)
            return Refuse(QCoreApplication::translate("GameFile", "a golyói nem annyian vannak, ahány a mezők golyószáma szerint jár"));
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
                if (!Ball(f, in[0], numbers[0], numbers[1], numbers[2], numbers[3], state.Balls))
                    return false;
            }
        }
        return true;
    }

    bool From(TCountPosition& from)
    {
        const QString faulty = QCoreApplication::translate("GameFile", "a lépés kiinduló állása hibás: %1");
        if (!Scanner.EnterObject())
            return Scanner.Skip(), Refuse(faulty.arg(QStringLiteral("nem objektum")));
        bool player = false, counts = false;
        int total = 0;
        std::string key;
        while (Scanner.Member(key)) {
            bool read = true;
            if (key == "playerToMove")
                read = PlayerToMove(Number(), from.PlayerToMove), player = true;
            else if (key == "counts")
                read = Counts(from.Counts, total), counts = true;
            else
                Scanner.Skip();
            if (!read) {
                Reason = faulty.arg(Reason);
                return false;
            }
        }
        if (!player || !counts)
            return Refuse(faulty.arg(QCoreApplication::translate("GameFile", "hiányos")));
        return Scanner.Fault.isEmpty();
    }

    // Each move [pit, player, computer]: a pit of the player's own row, and 1 when the computer
    // chose it, 0 when a human did.
    bool Moves(std::vector<TMove>& moves)
    {
        if (!Scanner.EnterArray())
            return Scanner.Skip(), Refuse(QCoreApplication::translate("GameFile", "a lépései nem listában vannak"));
        const QString notAMove = QCoreApplication::translate("GameFile", "egy lépése nem [gödör, játékos, gép] hármas");
        while (Scanner.Element()) {
            if (moves.size() == MaxStepMoves)
                return Refuse(QCoreApplication::translate("GameFile", "több mint %1 lépés van benne").arg(MaxStepMoves));
            if (!Scanner.EnterArray())
                return Refuse(notAMove);
            std::optional<double> numbers[3];
            int count = 0;
            while (Scanner.Element()) {
                if (count == 3)
                    return Refuse(notAMove);
                numbers[count++] = Number();
            }
            const std::optional<int> pit = Whole(numbers[0], 0, PitCount - 1);
            const std::optional<int> player = Whole(numbers[1], 0, PlayerCount - 1);
            const std::optional<int> computer = Whole(numbers[2], 0, 1);
            if (count != 3 || !pit || !player || !computer)
                return Refuse(notAMove);
            if (OwnerOf(*pit) != *player)
                return Refuse(QCoreApplication::translate("GameFile", "egy lépése nem a lépő játékos gödréből indul"));
            moves.push_back({*pit, *player, *computer == 1});
        }
        return Scanner.Fault.isEmpty();
    }

    bool Opened(TOpening& opening)
    {
        const QString faulty = QCoreApplication::translate("GameFile", "a megnyitás beállításai hibásak: %1");
        if (!Scanner.EnterObject())
            return Scanner.Skip(), Refuse(faulty.arg(QStringLiteral("nem objektum")));
        bool before = false, after = false;
        std::string key;
        while (Scanner.Member(key)) {
            bool read = true;
            if (key == "before")
                read = Settings(opening.Before), before = true;
            else if (key == "after")
                read = Settings(opening.After), after = true;
            else
                Scanner.Skip();
            if (!read) {
                Reason = faulty.arg(Reason);
                return false;
            }
        }
        if (!before || !after)
            return Refuse(faulty.arg(QCoreApplication::translate("GameFile", "hiányoznak")));
        return Scanner.Fault.isEmpty();
    }

    // ----- A position of version 1: each field's balls as lists of five numbers.

    bool FirstPosition(TBoardState& state)
    {
        Scanner.EnterObject();
        std::array<std::vector<TLaidBall>, FieldCount> fields;
        int pits = -1, stores = -1, total = 0;
        bool player = false, stopped = false;
        std::string key;
        while (Scanner.Member(key)) {
            bool read = true;
            if (key == "playerToMove")
                read = PlayerToMove(Number(), state.PlayerToMove), player = true;
            else if (key == "pits")
                read = FieldLists(0, PitCount, pits, total, fields);
            else if (key == "stores")
                read = FieldLists(PitCount, StoreCount, stores, total, fields);
            else if (key == "stopped")
                read = Stopped(state), stopped = true;
            else
                Scanner.Skip();
            if (!read || !Scanner.Fault.isEmpty())
                return false;
        }
        if (!Scanner.Fault.isEmpty())
            return false;
        if (!player)
            return PlayerToMove(std::nullopt, state.PlayerToMove);
        if (pits != PitCount || stores != StoreCount)
            return Refuse(QCoreApplication::translate("GameFile", "nem %1 tálka és %2 tár van benne").arg(PitCount).arg(StoreCount));
        if (!stopped)
            return Refuse(QCoreApplication::translate("GameFile", "a megállított mezők listája hiányzik"));
        state.Balls.reserve(total);
        for (int f = 0; f < FieldCount; ++f) {
            state.Counts[f] = static_cast<int>(fields[f].size());
            state.Balls.insert(state.Balls.end(), fields[f].begin(), fields[f].end());
        }
        return true;
    }

    // The lists of the fields first .. first + count - 1; how many lists there were.
    bool FieldLists(int first, int count, int& lists, int& total, std::array<std::vector<TLaidBall>, FieldCount>& fields)
    {
        const QString wrongCount = QCoreApplication::translate("GameFile", "nem %1 tálka és %2 tár van benne").arg(PitCount).arg(StoreCount);
        if (!Scanner.EnterArray())
            return Scanner.Skip(), Refuse(wrongCount);
        lists = 0;
        while (Scanner.Element()) {
            if (lists == count)
                return Refuse(wrongCount);
            const int field = first + lists++;
            if (!Scanner.EnterArray())
                return Refuse(QCoreApplication::translate("GameFile", "egy tálkája vagy tára nem a golyóinak listája"));
            while (Scanner.Element()) {
                if (++total > MaxGameBalls)
                    return Refuse(QCoreApplication::translate("GameFile", "több mint %1 golyó van benne").arg(MaxGameBalls));
                if (!FirstBall(field, fields[field]))
                    return false;
            }
        }
        return Scanner.Fault.isEmpty();
    }

    bool FirstBall(int field, std::vector<TLaidBall>& balls)
    {
        const QString notFive = QCoreApplication::translate("GameFile", "egy golyója nem öt számból álló lista");
        if (!Scanner.EnterArray())
            return Refuse(notFive);
        std::optional<double> numbers[BallNumbers];
        int count = 0;
        while (Scanner.Element()) {
            if (count == BallNumbers)
                return Refuse(notFive);
            numbers[count++] = Number();
        }
        if (count != BallNumbers)
            return Refuse(notFive);
        const std::optional<int> picture = Whole(numbers[0], 0, BallColourCount - 1);
        if (!picture)
            return Refuse(QCoreApplication::translate("GameFile", "egy golyójának színe nem 0 és %1 közötti egész szám").arg(BallColourCount - 1));
        const std::optional<float> x = Finite(numbers[1]);
        const std::optional<float> y = Finite(numbers[2]);
        if (!x || !y)
            return Refuse(QCoreApplication::translate("GameFile", "egy golyójának helye nem véges szám"));
        const std::optional<float> speed = Finite(numbers[3]);
        if (!speed)
            return Refuse(QCoreApplication::translate("GameFile", "egy golyójának sebessége nem véges, nem negatív szám"));
        const std::optional<float> direction = Finite(numbers[4]);
        if (!direction)
            return Refuse(QCoreApplication::translate("GameFile", "egy golyójának iránya nem véges szám"));
        return Ball(field, *picture, *x, *y, *speed, *direction, balls);
    }
};

} // namespace

std::optional<TSavedGame> ReadGameText(QByteArrayView text, const TFieldSizes& fields, QString& reason)
{
    TReader reader{TJsonScanner(text), fields, {}};
    TSavedGame game;
    if (reader.Game(game))
        return game;
    if (!reader.Scanner.Fault.isEmpty())
        reason = QCoreApplication::translate("GameFile", "Nem JSON-szöveg (%1, a(z) %2. bájtnál).").arg(reader.Scanner.Fault).arg(reader.Scanner.FaultAt + 1);
    else
        reason = reader.Reason;
    return std::nullopt;
}
