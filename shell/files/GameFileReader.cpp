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
// The lower end of the versions that Version lets through; GameFileVersion is the upper end. As no
// accepted version is 0, Game can use 0 for "no version read yet".
constexpr int OldestGameFileVersion = 1;
constexpr int BallNumbers = 5;  // version 1: [picture, x, y, speed, direction]

// The base64 text (RFC 4648) decoded; false when it is not such a text. Qt's decoder takes the
// text where it lies and stops at the first character that is not of base64.
bool DecodeBase64(std::string_view text, QByteArray& bytes)
{
    // fromRawData wraps the text without copying it, so the characters must stay in place until
    // the decoder has returned. When the decoding fails, bytes keeps what it held before, and
    // Balls refuses the position.
    QByteArray::FromBase64Result decoded = QByteArray::fromBase64Encoding(
        QByteArray::fromRawData(text.data(), static_cast<qsizetype>(text.size())), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return false;
    bytes = std::move(decoded.decoded);
    return true;
}

// A whole number from min to max.
std::optional<int> Whole(std::optional<double> number, int min, int max)
{
    // Written as "not within" so that NaN, for which both comparisons are false, is refused too.
    // The range is settled before the cast, which would be undefined for a double beyond int. From
    // 1 to 3, the number 3.0 gives 3, while 2.5 is within the range but its floor is 2, so it
    // gives nothing. An empty optional gives nothing as well, which lets callers pass the result
    // of Number() straight in.
    if (!number || !(*number >= min && *number <= max) || *number != std::floor(*number))
        return std::nullopt;
    return static_cast<int>(*number);
}

// A number that a float holds, not infinite (a double beyond the floats has no float to round
// to).
std::optional<float> Finite(std::optional<double> number)
{
    // The negated comparison catches NaN as well as numbers too large: 1e39 lies beyond the
    // largest float (about 3.4e38), and casting it would be undefined. Only the balls of version
    // 1, written as decimal numbers, come this way.
    if (!number || !(std::fabs(*number) <= std::numeric_limits<float>::max()))
        return std::nullopt;
    return static_cast<float>(*number);
}

// Reads one JSON text from where its scanner stands; the methods call one another downward, from
// the game or a record to positions, balls, moves and settings. There are two ways to fail:
// Scanner.Fault, when the text is not JSON, and Reason, when it is JSON but not a game that can be
// taken. A broken text often leaves a Reason too, since values then seem to be missing, so whoever
// reports an error must look at Fault first.
struct TReader {
    TJsonScanner Scanner;
    // A reference: the sizes given by the caller must outlive the reader. The second reader made
    // in Game shares them.
    const TFieldSizes& Fields;
    QString Reason;

    // Returns false so that a check can end with "return Refuse(...)" or "value || Refuse(...)".
    // The first reason stays, so a general complaint made later does not hide the exact one. Code
    // that wants to put a reason into a larger sentence, such as Positions or From, therefore
    // assigns Reason directly.
    bool Refuse(const QString& reason)
    {
        if (Reason.isEmpty())
            Reason = reason;
        return false;
    }

    // The next value when it is a number; otherwise it is passed over, and nothing.
    std::optional<double> Number()
    {
        // A value of the wrong kind is passed over, so that the scanner stands behind it and the
        // loop over members or elements can go on. To the caller it looks like a missing one:
        // "computerPlayer": "1" gives nothing here, and Computer refuses it later with the same
        // words as when the key is absent.
        double number = 0;
        if (Scanner.Number(number))
            return number;
        Scanner.Skip();
        return std::nullopt;
    }

    std::optional<std::string> String()
    {
        // As Number does for numbers. Comparing the empty result with a text gives "not equal", so
        // callers need no separate test for a value that is not a string.
        std::string text;
        if (Scanner.String(text))
            return text;
        Scanner.Skip();
        return std::nullopt;
    }

    // ----- The file.

    // The game's object: its settings, the board's position and the positions. What comes
    // after it is the caller's (a journal, in a file of version 3).
    bool Game(TSavedGame& game, int& version)
    {
        if (!Scanner.EnterObject()) {
            // ReadGameText looks at Scanner.Fault before Reason, so a fault noted by this Skip is
            // what the player is told about an empty text, not the refusal below.
            if (Scanner.Peek() == TJsonScanner::TKind::End)
                Scanner.Skip();  // an empty text: no JSON at all
            return Refuse(QCoreApplication::translate("GameFile", "Nem Mirvel-játszma."));
        }
        version = 0;
        bool format = false, names = false, master = false;
        // Held until the object's end, because the keys may come in any order and a missing number
        // must be refused like a wrong one. Current can be judged only when the number of
        // positions is known.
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
                // How a position is read depends on the version, so the list is read on the spot
                // only when "format" and "version" came before it, as the program writes them. In
                // a text such as {"positions": [...], "version": 3, "format": "mirvel"} its place
                // is noted and it is passed over, to be read after the loop. So the list is gone
                // through at most twice.
                if (format && version != 0) {
                    if (!Positions(version, game))
                        return false;
                    positionsRead = true;
                } else {
                    // Taken before the Skip: it must be the offset where the list begins, since
                    // the second reader starts there.
                    positionsAt = Scanner.Offset();
                    Scanner.Skip();
                }
            } else {
                Scanner.Skip();
            }
            // Number, String and Skip do not stop the loop by themselves when the JSON is broken.
            // Without this test a broken value would pass for a missing one.
            if (!Scanner.Fault.isEmpty())
                return false;
        }
        if (!Scanner.Fault.isEmpty())
            return false;

        if (!format)
            return Refuse(QCoreApplication::translate("GameFile", "Nem Mirvel-játszma."));
        if (version == 0)
            return Refuse(QCoreApplication::translate("GameFile", "Nincs benne változatszám."));
        if (!names)
            return Refuse(QCoreApplication::translate("GameFile", "A játékosok neve nem két szöveg."));
        if (!Computer(computer, strength, game.Settings))
            return false;
        // Settled after the loop, because "computerMaster" may stand before "version" in the
        // object. Its value must still have been true or false.
        if (version == 1 && master)
            game.Settings.ComputerMaster = false;  // version 1 had no master switch
        if (!positionsRead) {
            if (positionsAt) {
                // A reader of its own over the same text. This reader's scanner must stay where it
                // is, behind the game's object, because ReadGameText takes its offset as the place
                // where the journal begins. The other reader's failure is handed over as a Reason,
                // its fault included, since the fault lies in a scanner that the caller does not
                // see.
                TReader again{TJsonScanner(Scanner.Source(), *positionsAt), Fields, {}};
                if (!again.Positions(version, game))
                    return Refuse(again.Reason.isEmpty() ? again.Scanner.Fault : again.Reason);
            } else {
                return Refuse(QCoreApplication::translate("GameFile", "Nincs benne állás."));
            }
        }
        // Comes last because it needs the number of positions. Positions has refused an empty list
        // by now, so there is at least position 0 for "current" to name.
        return Current(current, game.Positions.size(), game.Current);
    }

    // The version as the file has it: 1.0000000001 is not 1, and says so.
    bool Version(std::optional<double> number, int& version)
    {
        if (!number)
            return Refuse(QCoreApplication::translate("GameFile", "Nincs benne változatszám."));
        const std::optional<int> known = Whole(number, OldestGameFileVersion, GameFileVersion);
        // The message shows the number in the shortest form that reads back as the same double,
        // not rounded to a whole one: a file of version 4 is told as 4, one of 2.5 as 2.5.
        if (!known)
            return Refuse(QCoreApplication::translate("GameFile", "Ismeretlen változat: %1; a program által ismert változatok: %2–%3.")
                              .arg(QString::number(*number, 'g', QLocale::FloatingPointShortest))
                              .arg(OldestGameFileVersion)
                              .arg(GameFileVersion));
        version = *known;
        return true;
    }

    bool Current(std::optional<double> number, std::size_t positions, std::size_t& current)
    {
        // Needs at least one position, as positions - 1 is the upper end: with 5 positions, 0 to 4
        // are taken and 5 is refused.
        const std::optional<int> at = Whole(number, 0, static_cast<int>(positions) - 1);
        if (!at)
            return Refuse(QCoreApplication::translate("GameFile", "A jelenlegi állás sorszáma nem 0 és %1 közötti egész szám.").arg(positions - 1));
        current = static_cast<std::size_t>(*at);
        return true;
    }

    bool Names(TGameSettings& settings)
    {
        const QString notTwo = QCoreApplication::translate("GameFile", "A játékosok neve nem két szöveg.");
        if (!Scanner.EnterArray())
            return Refuse(notTwo);
        int count = 0;
        while (Scanner.Element()) {
            // The count is tested before the name is stored, so a third name is refused and not
            // written behind the second.
            const std::optional<std::string> name = String();
            if (!name || count == 2)
                return Refuse(notTwo);
            // The length is that of the QString, in UTF-16 units, not the bytes of the file:
            // "Játékos" counts 7, though it takes 9 bytes in UTF-8. MaxGameTextBytes is reckoned
            // with the same limit.
            if (QString::fromStdString(*name).size() > MaxNameLength)
                return Refuse(QCoreApplication::translate("GameFile", "A(z) %1. játékos neve hosszabb %2 karakternél.").arg(count + 1).arg(MaxNameLength));
            settings.Names[count++] = *name;
        }
        return count == 2 || Refuse(notTwo);
    }

    bool Computer(std::optional<double> computer, std::optional<double> strength, TGameSettings& settings)
    {
        // Shared by the game, the settings of an opening and the journal's records, so the three
        // keep to the same ranges. A number that was missing or of another kind comes in empty and
        // gets the refusal of one out of range. The player may already be stored when the strength
        // is refused; the callers then give up the whole object.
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
        // The names, the computer's side and its strength must be there. "computerMaster" may be
        // missing, and then the value that settings came with stays.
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

    // The positions of the file: a tree in version 3, a line before, read into a tree of one
    // line.
    bool Positions(int version, TSavedGame& game)
    {
        if (!Scanner.EnterArray())
            return Refuse(QCoreApplication::translate("GameFile", "Nincs benne állás."));
        QByteArray packed;  // the balls of a position, the room kept from one to the next
        while (Scanner.Element()) {
            // Tested before the next position is read, so a list too long is refused without its
            // balls being decoded: exactly MaxKeptPositions are taken, and the one after them ends
            // the reading.
            if (game.Positions.size() == MaxKeptPositions)
                return Refuse(QCoreApplication::translate("GameFile", "Több mint %1 állás van benne.").arg(MaxKeptPositions));
            TKeptPosition kept;
            // The position's index is the number already read, and 0 is the root. A fault in the
            // JSON goes up as it is, while a refusal gets the position's number, counted from 1
            // for the reader: the one at index 2 is reported as the 3rd.
            if (!OnePosition(version, game.Positions.size(), 0, kept, packed)) {
                if (!Scanner.Fault.isEmpty())
                    return false;
                Reason = QCoreApplication::translate("GameFile", "Hibás a(z) %1. állás: %2.").arg(game.Positions.size() + 1).arg(Reason);
                return false;
            }
            game.Positions.push_back(std::move(kept));
        }
        if (!Scanner.Fault.isEmpty())
            return false;
        if (game.Positions.empty())
            return Refuse(QCoreApplication::translate("GameFile", "Nincs benne állás."));
        if (version < 3) {
            LineToTree(game.Positions);
            return true;
        }
        // Left until the whole list is read, because "redo" points forward: position 0 may name
        // position 1, which does not exist yet while 0 is being read. The versions before 3 do not
        // need it, since LineToTree sets the parents and redos itself.
        for (std::size_t i = 0; i < game.Positions.size(); ++i)
            if (!Tied(game.Positions, i)) {
                Reason = QCoreApplication::translate("GameFile", "Hibás a(z) %1. állás: %2.").arg(i + 1).arg(Reason);
                return false;
            }
        return true;
    }

    // One position of the list: of version 1, 2 or 3. The number of its parent, when it has one,
    // must lie below index; only the position numbered root may have none. Its redo is checked
    // once every position is read (Tied).
    bool OnePosition(int version, std::size_t index, std::size_t root, TKeptPosition& kept, QByteArray& packed)
    {
        // Settles that an object stands here, which is why Position and FirstPosition enter it
        // without looking at the result.
        if (Scanner.Peek() != TJsonScanner::TKind::Object)
            return Refuse(QCoreApplication::translate("GameFile", "nem JSON-objektum"));
        TBoardState state;
        if (version == 1) {
            if (!FirstPosition(state))
                return false;
            // In version 1, as in 2, the step is the one that leads on from this position, so it
            // begins at these counts; LineToTree then hands it to the next position. The moves
            // were not written down, and the step says so.
            kept.Step.From = TCountPosition::Of(state);
            kept.Step.MovesKnown = false;
        } else if (!Position(version, index, root, state, kept, packed)) {
            return false;
        }
        // The board is moved in once it is complete. From here on it is const and shared, so later
        // code may keep the pointer but not alter the board through it.
        kept.Board = std::make_shared<const TBoardState>(std::move(state));
        return true;
    }

    // A position of the tree with its parent: a move's counts are its parent's, and its redo is
    // one of its children.
    bool Tied(std::vector<TKeptPosition>& positions, std::size_t i)
    {
        TKeptPosition& kept = positions[i];
        // The file need not repeat a move's starting counts, since they are the parent's; a "from"
        // given beside such a move is overwritten. The parent's number can be used as an index
        // without a further test because Position has refused one that is not below the position's
        // own.
        if (kept.Step.Kind == TStepKind::Move && kept.Parent != NoPosition)
            kept.Step.From = TCountPosition::Of(*positions[kept.Parent].Board);
        // The bound is tested before the index is used. It is not enough that the position exists:
        // if position 1 has "redo": 2, position 2 must have "parent": 1, or redo would jump to
        // another branch of the tree.
        if (kept.Redo != NoPosition && (kept.Redo >= positions.size() || positions[kept.Redo].Parent != i))
            return Refuse(QCoreApplication::translate("GameFile", "a folytatása nem egy belőle elért állás"));
        return true;
    }

    // The steps of version 2 lead from each position to the next: each becomes the step of the
    // position it leads to, and the line the line played. The last position's leads nowhere.
    static void LineToTree(std::vector<TKeptPosition>& positions)
    {
        // Goes from the end to the front, because each step is taken from the position before:
        // forwards, a position's own step would be overwritten before it was handed on. With 3
        // positions, i is 2 and then 1: position 2 gets the step of 1, then 1 gets that of 0. With
        // a single position the loop does nothing. The list must not be empty, which Positions has
        // made sure of.
        for (std::size_t i = positions.size(); i-- > 1;) {
            TStep& step = positions[i].Step;
            step = std::move(positions[i - 1].Step);
            // Every step of the line was one undo: one that the computer began (the demo's)
            // too.
            step.OwnStep = step.Kind == TStepKind::Move && step.MovesKnown && !step.Moves.empty() && step.Moves.front().Computer;
            // Parent and redo are set as a pair for each link, so the whole line becomes the line
            // played and the positions behind "current" can still be reached by redo.
            positions[i].Parent = i - 1;
            positions[i - 1].Redo = i;
        }
        // The first step was moved away to position 1, or, with a single position, leads nowhere.
        // It is made anew as a root's step: a new game that begins at the position's own counts.
        TStep& first = positions.front().Step;
        first = {};
        first.Kind = TStepKind::NewGame;
        first.From = TCountPosition::Of(*positions.front().Board);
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
        // The count of fields is tested before storing, so a list too long writes nothing behind
        // the array, and one too short is refused after the loop. Each number is bounded before it
        // is added, and then the sum is bounded too. LaidBalls relies on total being exactly the
        // sum of the counts.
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
            // The list is a set of flags: its order does not matter, a field named twice is the
            // same as once, and an empty list stops none. The key itself must be there, though.
            state.Stopped[*field] = true;
        }
        return true;
    }

    // The walls hold a centre BallRadius inside its field (TBall::Advance), and a ball is
    // never placed beyond them.
    bool Ball(int field, int picture, float x, float y, float speed, float direction, std::vector<TLaidBall>& balls)
    {
        // The one gate for a ball, of whichever version. The tests for finite numbers matter most
        // for versions 2 and 3, whose bytes can hold the bits of NaN or infinity. They must come
        // before the comparisons, because NaN is not greater than the limit and would slip
        // through.
        if (picture < 0 || picture >= BallColourCount)
            return Refuse(QCoreApplication::translate("GameFile", "egy golyójának színe nem 0 és %1 közötti egész szám").arg(BallColourCount - 1));
        if (!std::isfinite(x) || !std::isfinite(y))
            return Refuse(QCoreApplication::translate("GameFile", "egy golyójának helye nem véges szám"));
        // Whole-number halves, with the radius taken off: a field 101 wide lets a centre go 50 -
        // BallRadius to either side. A centre exactly on the limit is taken. If the field were
        // narrower than a ball, the limit would be negative and no ball would fit.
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

    // ----- A position of version 2 or 3. Its values may come in any order: the balls are
    // checked against the counts once both are read. Version 2 names the step that leads from
    // the position ("next"), version 3 the one that led to it ("step"), with the position's
    // parent and its redo.

    bool Position(int version, std::size_t index, std::size_t root, TBoardState& state, TKeptPosition& kept, QByteArray& packed)
    {
        TStep& step = kept.Step;
        Scanner.EnterObject();
        bool player = false, counts = false, stopped = false, balls = false, moves = false, from = false;
        std::optional<std::string> kind;
        // The key that belongs to the other version counts as unknown and is passed over: "step"
        // in a file of version 2, "next" in one of version 3.
        const char* const kindKey = version == 2 ? "next" : "step";
        int total = 0;
        std::string key;
        while (Scanner.Member(key)) {
            bool read = true;
            if (key == "playerToMove") {
                // The comma sets the flag whether or not the value was good. That does no harm, as
                // a bad value ends the position below the chain; the flags are there to tell,
                // after the loop, which keys did not come at all.
                read = PlayerToMove(Number(), state.PlayerToMove), player = true;
            } else if (key == "counts") {
                read = Counts(state.Counts, total), counts = true;
            } else if (key == "stopped") {
                read = Stopped(state), stopped = true;
            } else if (key == "balls") {
                read = Balls(packed), balls = true;
            } else if (key == kindKey) {
                kind = String();
            } else if (key == "from") {
                read = From(step.From), from = true;
            } else if (key == "moves") {
                read = Moves(step.Moves), moves = true;
            } else if (key == "opened") {
                // Read wherever it stands, since the kind of the step may come later in the
                // object. Below, once the kind is known, it is dropped from a step that is not an
                // opening, and missed from one that is.
                TOpening opening;
                read = Opened(opening);
                step.Opening = std::make_shared<const TOpening>(std::move(opening));
            } else if (version == 3 && key == "parent") {
                // Here the number is held only against MaxKeptPositions; whether it names an
                // earlier position is settled after the loop, together with the rule for the root.
                read = PositionNumber(Number(), kept.Parent) ||
                       Refuse(QCoreApplication::translate("GameFile", "a szülőállása nem egy előtte álló állás"));
            } else if (version == 3 && key == "ownStep") {
                read = Scanner.Boolean(step.OwnStep) ||
                       Refuse(QCoreApplication::translate("GameFile", "a saját lépés jelzője nem igaz vagy hamis"));
            } else if (version == 3 && key == "redo") {
                read = PositionNumber(Number(), kept.Redo) ||
                       Refuse(QCoreApplication::translate("GameFile", "a folytatása nem egy belőle elért állás"));
            } else {
                Scanner.Skip();
            }
            if (!read || !Scanner.Fault.isEmpty())
                return false;
        }
        if (!Scanner.Fault.isEmpty())
            return false;
        if (version == 3) {
            // A parent below the position's own number means that no chain of parents can run in a
            // circle and that the parent has been read already. For a journal's position
            // OnePosition is called with other bounds (see Added), so that a parent is required
            // but not yet compared with the game.
            if (index == root && kept.Parent != NoPosition)
                return Refuse(QCoreApplication::translate("GameFile", "az első állásnak nem lehet szülőállása"));
            if (index != root && kept.Parent == NoPosition)
                return Refuse(QCoreApplication::translate("GameFile", "nincs szülőállása"));
            if (kept.Parent != NoPosition && kept.Parent >= index)
                return Refuse(QCoreApplication::translate("GameFile", "a szülőállása nem egy előtte álló állás"));
        }
        // Called with nothing to get the same refusal as for a wrong number, so the sentence
        // stands in one place.
        if (!player)
            return PlayerToMove(std::nullopt, state.PlayerToMove);
        if (!counts)
            return Refuse(QCoreApplication::translate("GameFile", "a mezők golyószáma nem %1 szám listája").arg(FieldCount));
        if (!stopped)
            return Refuse(QCoreApplication::translate("GameFile", "a megállított mezők listája hiányzik"));
        if (!balls)
            return Refuse(QCoreApplication::translate("GameFile", "a golyói nem egy szövegben vannak"));
        // Possible only now: the length of the ball text is judged by the sum of the counts, and
        // the two keys may come in either order.
        if (!LaidBalls(packed, total, state))
            return false;

        // A key that is missing, or whose value is no string, leaves kind empty, which equals none
        // of the three names and so ends in a refusal.
        if (kind == "move")
            step.Kind = TStepKind::Move;
        else if (kind == "newGame")
            step.Kind = TStepKind::NewGame;
        else if (kind == "open")
            step.Kind = TStepKind::Open;
        else if (version == 2)
            return Refuse(QCoreApplication::translate("GameFile", "a következő lépés fajtája nem \"move\", \"newGame\" vagy \"open\""));
        else
            return Refuse(QCoreApplication::translate("GameFile", "a lépés fajtája nem \"move\", \"newGame\" vagy \"open\""));
        // Version 2's move begins at the position itself; version 3's at its parent, which the
        // tree gives (Tied), or, at the root, where it says.
        const bool fromNeeded = step.Kind != TStepKind::Move || (version == 3 && kept.Parent == NoPosition);
        if (step.Kind == TStepKind::Move && version == 2)
            step.From = TCountPosition::Of(state);
        else if (fromNeeded && !from)
            return Refuse(QCoreApplication::translate("GameFile", "a lépés kiinduló állása hibás: hiányzik"));
        if (step.Kind == TStepKind::Open && !step.Opening)
            return Refuse(QCoreApplication::translate("GameFile", "a megnyitás beállításai hibásak: hiányoznak"));
        if (step.Kind != TStepKind::Open)
            step.Opening.reset();
        // An empty list and a missing one differ: "moves": [] says that no move was played in the
        // step, while without the key the moves are not known.
        step.MovesKnown = moves;
        return true;
    }

    // The number of a position: a whole number below the bound.
    bool PositionNumber(std::optional<double> number, std::size_t& position)
    {
        // Gives no reason of its own, as the callers each have their own sentence. On failure
        // position is left as it was. The bound is the most a game can hold, not what this game
        // holds, so the number must be compared with the real size before it serves as an index.
        const std::optional<int> read = Whole(number, 0, static_cast<int>(MaxKeptPositions) - 1);
        if (!read)
            return false;
        position = static_cast<std::size_t>(*read);
        return true;
    }

    // A string of base64 without escapes is decoded where it lies; one with escapes (which
    // nothing writes, but JSON allows) once they are read.
    bool Balls(QByteArray& packed)
    {
        // raw points either into the file's text or into escaped, which is why escaped is declared
        // out here: it must live until the decoding is done.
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
        // The length must match exactly: 48 balls need 48 * 17 = 816 bytes. As the counts add up
        // to total, the loops below then read just these bytes and none beyond. With no balls an
        // empty text is right.
        if (packed.size() != static_cast<qsizetype>(total) * BallFileBytes)
            return Refuse(QCoreApplication::translate("GameFile", "a golyói nem annyian vannak, ahány a mezők golyószáma szerint jár"));
        state.Balls.reserve(total);
        const auto* in = reinterpret_cast<const unsigned char*>(packed.constData());
        for (int f = 0; f < FieldCount; ++f) {
            for (int i = 0; i < state.Counts[f]; ++i, in += BallFileBytes) {
                float numbers[4];
                for (int n = 0; n < 4; ++n) {
                    // The four numbers of a ball begin at its bytes 1, 5, 9 and 13, behind the
                    // picture. They are put together by shifts, so the result does not depend on
                    // the machine's own byte order: 00 00 80 3F gives 0x3F800000, which is 1.0.
                    // Each byte is widened to 32 unsigned bits first, because shifting a plain int
                    // by 24 could run into its sign. The copy by memcpy avoids reading a float
                    // from an address that is not aligned for one.
                    const unsigned char* bytes = in + 1 + 4 * n;
                    const std::uint32_t bits = std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 |
                                               std::uint32_t(bytes[2]) << 16 | std::uint32_t(bytes[3]) << 24;
                    std::memcpy(&numbers[n], &bits, sizeof bits);
                }
                // The balls go into one flat list, field after field, with nothing between them:
                // the counts alone tell where a field's balls end. So their order must be kept.
                if (!Ball(f, in[0], numbers[0], numbers[1], numbers[2], numbers[3], state.Balls))
                    return false;
            }
        }
        return true;
    }

    bool From(TCountPosition& from)
    {
        // The sentence around whatever goes wrong inside. It is put on by assigning Reason, since
        // Refuse would keep the inner reason bare. Both keys are required. The total that Counts
        // gives is not needed here, but its limit on the balls holds for these counts as well.
        const QString faulty = QCoreApplication::translate("GameFile", "a lépés kiinduló állása hibás: %1");
        if (!Scanner.EnterObject())
            return Scanner.Skip(), Refuse(faulty.arg(QCoreApplication::translate("GameFile", "nem objektum")));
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
            // Made afresh for each move, so a short list cannot take over numbers from the move
            // before. A fourth number is refused before it would be stored behind the array.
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
            // The pit and the player are each in range by now, but must also agree: in [8, 1, 1]
            // pit 8 has to be in the row of player 1, and the last 1 says that the computer chose
            // it.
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
            return Scanner.Skip(), Refuse(faulty.arg(QCoreApplication::translate("GameFile", "nem objektum")));
        // An opening needs both settings, those before it and those after. Each goes through
        // Settings, so the ranges are the same as for the game's own.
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

    // ----- A record of a kept game's journal, read as it stands, to be checked against the
    // game and then applied (TJournal).

    struct TRecord {
        // Numbers of positions in the game as it stood before this record, strictly rising.
        std::vector<std::size_t> Drop;
        std::vector<TKeptPosition> Positions;  // their parents' and redo's numbers as the record gives them
        // Numbers in the game as it is after the drop and the additions, so a pair may also name a
        // position this record adds. The second is NoPosition where the file has -1.
        std::vector<std::pair<std::size_t, std::size_t>> Redo;
        std::size_t Current = 0;
        TGameSettings Settings;
    };

    // The record's values, each checked in itself; against the game once all are read.
    bool Record(TRecord& record)
    {
        if (!Scanner.EnterObject())
            return Refuse(QCoreApplication::translate("GameFile", "nem JSON-objektum"));
        // The names, the computer's side and strength and "current" must be in every record, since
        // the record's settings and position replace the former ones as a whole. "drop",
        // "positions" and "redo" may be missing, which is the same as an empty list.
        bool names = false, current = false;
        std::optional<double> computer, strength, at;
        QByteArray packed;
        std::string key;
        while (Scanner.Member(key)) {
            bool read = true;
            if (key == "drop") {
                read = Dropped(record.Drop);
            } else if (key == "positions") {
                read = Added(record.Positions, packed);
            } else if (key == "redo") {
                read = RedoPairs(record.Redo);
            } else if (key == "current") {
                at = Number(), current = true;
            } else if (key == "names") {
                read = Names(record.Settings), names = true;
            } else if (key == "computerPlayer") {
                computer = Number();
            } else if (key == "computerStrength") {
                strength = Number();
            } else if (key == "computerMaster") {
                read = Scanner.Boolean(record.Settings.ComputerMaster) ||
                       Refuse(QCoreApplication::translate("GameFile", "A mesterfok kapcsolója nem igaz vagy hamis."));
            } else {
                Scanner.Skip();
            }
            if (!read || !Scanner.Fault.isEmpty())
                return false;
        }
        // Nothing may follow the object on its line. Without this, two records run together on one
        // line would count as the first alone.
        if (!Scanner.Finished())
            return false;
        if (!names)
            return Refuse(QCoreApplication::translate("GameFile", "A játékosok neve nem két szöveg."));
        if (!Computer(computer, strength, record.Settings))
            return false;
        // A first, loose bound, as the record does not know the game's size; TJournal::Apply
        // compares the number with it.
        if (!current || !PositionNumber(at, record.Current))
            return Refuse(QCoreApplication::translate("GameFile", "A jelenlegi állás sorszáma nem 0 és %1 közötti egész szám.").arg(MaxKeptPositions - 1));
        return true;
    }

    bool Dropped(std::vector<std::size_t>& drop)
    {
        const QString notRising = QCoreApplication::translate("GameFile", "az elhagyott állások nem növekvő sorszámok listája");
        if (!Scanner.EnterArray())
            return Scanner.Skip(), Refuse(notRising);
        while (Scanner.Element()) {
            std::size_t position = 0;
            // Strictly rising, so [4, 5] is taken, while [5, 4] and [4, 4] are not. That no number
            // comes twice is what lets Apply reckon how many positions remain by subtracting the
            // length of this list.
            if (!PositionNumber(Number(), position) || (!drop.empty() && position <= drop.back()))
                return Refuse(notRising);
            drop.push_back(position);
        }
        return Scanner.Fault.isEmpty();
    }

    // The positions added, every one with a parent: their numbers are checked once the drop
    // is known (TJournal::Check).
    bool Added(std::vector<TKeptPosition>& positions, QByteArray& packed)
    {
        if (!Scanner.EnterArray())
            return Scanner.Skip(), Refuse(QCoreApplication::translate("GameFile", "Nincs benne állás."));
        while (Scanner.Element()) {
            if (positions.size() == MaxKeptPositions)
                return Refuse(QCoreApplication::translate("GameFile", "Több mint %1 állás van benne.").arg(MaxKeptPositions));
            TKeptPosition kept;
            // The index is given as MaxKeptPositions and the root as NoPosition: no position here
            // counts as the root, so a parent is demanded of each, and every number that
            // PositionNumber takes lies below the index. The real comparison is left to Apply.
            if (!OnePosition(3, MaxKeptPositions, NoPosition, kept, packed)) {
                if (Scanner.Fault.isEmpty())
                    Reason = QCoreApplication::translate("GameFile", "a(z) %1. új állása hibás: %2").arg(positions.size() + 1).arg(Reason);
                return false;
            }
            positions.push_back(std::move(kept));
        }
        return Scanner.Fault.isEmpty();
    }

    // Each [position, its redo or -1].
    bool RedoPairs(std::vector<std::pair<std::size_t, std::size_t>>& pairs)
    {
        const QString notPairs = QCoreApplication::translate("GameFile", "a folytatások nem [állás, folytatás] párok");
        if (!Scanner.EnterArray())
            return Scanner.Skip(), Refuse(notPairs);
        while (Scanner.Element()) {
            if (!Scanner.EnterArray())
                return Refuse(notPairs);
            std::optional<double> numbers[2];
            int count = 0;
            while (Scanner.Element()) {
                if (count == 2)
                    return Refuse(notPairs);
                numbers[count++] = Number();
            }
            std::size_t position = 0, redo = NoPosition;
            // -1 leaves redo at NoPosition, so [7, -1] takes the redo of position 7 away. A second
            // value that is not a number differs from -1 too, and is then refused by
            // PositionNumber.
            if (count != 2 || !PositionNumber(numbers[0], position) || (numbers[1] != -1.0 && !PositionNumber(numbers[1], redo)))
                return Refuse(notPairs);
            pairs.push_back({position, redo});
        }
        return Scanner.Fault.isEmpty();
    }

    // ----- A position of version 1: each field's balls as lists of five numbers.

    bool FirstPosition(TBoardState& state)
    {
        Scanner.EnterObject();
        // Gathered by field first, because "stores" may come before "pits", while the board wants
        // the balls as one list in the order of the fields.
        std::array<std::vector<TLaidBall>, FieldCount> fields;
        // -1 stands for a list that has not come; the test after the loop refuses it together with
        // a wrong number of lists. total runs on through both calls of FieldLists, so the limit
        // holds for the position, not for the pits and the stores apart.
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
            // Version 1 wrote no counts: they are the lengths of the lists, so they agree with the
            // balls by themselves.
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
            // The stores are numbered on after the pits: for them first is PitCount, so the second
            // store's list belongs to field 13. The test above keeps the number within the fields
            // this call is for.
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
        // The numbers are checked while they are still doubles, as the cast to float must not be
        // given one too large. Whether the place lies in the field, and that the speed is not
        // negative, is left to Ball.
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

// A kept game's journal applied to its game, record by record. The positions are kept where
// they are first read (Stored), each with the numbers of its parent and redo there, so that a
// record's drop moves no position: the game's positions now are a list of those numbers
// (Live). The game is made of them once the last record is read.
struct TJournal {
    // Grows but does not shrink while records are applied, so an index into it names the same
    // position throughout. Take 8 positions and a record that drops [0, 1] and adds two: Live
    // becomes 2 to 9, stored 0 and 1 stay with Alive at 0, and the game's position 0 is now stored
    // 2.
    std::vector<TKeptPosition> Stored;
    std::vector<std::size_t> Live;
    std::vector<char> Alive;  // of each stored position
    std::size_t Current = 0;
    TGameSettings Settings;

    // Members are set up in the order they are declared, so Stored already holds the positions
    // when Alive takes its size. Until a record says otherwise, the game's numbers and the stored
    // ones are the same, so the parents and redos need no change.
    explicit TJournal(TSavedGame&& game)
        : Stored(std::move(game.Positions)), Alive(Stored.size(), 1), Current(game.Current), Settings(game.Settings)
    {
        Live.resize(Stored.size());
        for (std::size_t i = 0; i < Live.size(); ++i)
            Live[i] = i;
    }

    // Stored numbers of the positions as the record numbers them: those left after its drop,
    // then those it adds.
    struct TNumbers {
        const TJournal& Journal;
        const std::vector<std::size_t>& Left;
        std::size_t Size() const { return Left.size() + Added; }
        std::size_t Added = 0;
        std::size_t Stored(std::size_t position) const
        {
            // Holds while Apply moves the additions over, because left and Stored then grow
            // together. With 8 stored and 6 left, position 7 is 8 + (7 - 6) = 9; after one
            // addition it is 9 + (7 - 7) = 9; after the second it is found in Left, as 9 again.
            // Size(), however, is right only before the first addition has moved.
            return position < Left.size() ? Left[position] : Journal.Stored.size() + (position - Left.size());
        }
    };

    // Checks the record against the game, and applies it when it holds; the reason otherwise,
    // with the game as it was.
    bool Apply(TReader::TRecord& record, QString& reason)
    {
        // What is left after the drop: every position but the first still has its parent.
        std::vector<char> dropped(Stored.size(), 0);
        // The record's numbers go through Live to the stored ones. The marks are made in a vector
        // of Apply's own, as the record may still be refused and Alive must then be unchanged.
        for (const std::size_t position : record.Drop) {
            if (position >= Live.size())
                return Fail(reason, QCoreApplication::translate("GameFile", "az elhagyott állások nem növekvő sorszámok listája"));
            dropped[Live[position]] = 1;
        }
        std::vector<std::size_t> left;
        // Cannot fall below zero: the dropped numbers are distinct, and the loop above has found
        // each of them below Live.size().
        left.reserve(Live.size() - record.Drop.size() + record.Positions.size());
        for (const std::size_t stored : Live)
            if (!dropped[stored])
                left.push_back(stored);
        // Also asks Alive, since a parent may have gone with an earlier record. The loop begins at
        // 1 because the first position left may lose its parent and become the root. If 1 is the
        // child of 0, and 2 and 3 are children of 1, dropping [0] makes 1 the root; dropping [1]
        // leaves 2 without a parent behind 0, and is refused.
        const auto kept = [&](std::size_t stored) { return stored != NoPosition && Alive[stored] && !dropped[stored]; };
        for (std::size_t i = 1; i < left.size(); ++i)
            if (!kept(Stored[left[i]].Parent))
                return Fail(reason, QCoreApplication::translate("GameFile", "egy állás szülőállása elmarad, de nem ez az első"));

        TNumbers numbers{*this, left, record.Positions.size()};
        if (numbers.Size() == 0)
            return Fail(reason, QCoreApplication::translate("GameFile", "Nincs benne állás."));
        if (numbers.Size() > MaxKeptPositions)
            return Fail(reason, QCoreApplication::translate("GameFile", "Több mint %1 állás van benne.").arg(MaxKeptPositions));
        // The positions added: each a child of one before it. Parents and redo in stored numbers.
        const auto parentOf = [&](std::size_t stored) {
            // The additions are not in Stored yet, so their parents are looked up in the record,
            // under the stored numbers they are going to get.
            return stored < Stored.size() ? Stored[stored].Parent : record.Positions[stored - Stored.size()].Parent;
        };
        // This loop must finish before the redos are checked: isChild compares stored numbers, and
        // an addition's redo may name a later addition, whose parent has to be converted by then.
        // The conversion changes the record, not the game, so a refusal further down still leaves
        // the game as it was.
        for (std::size_t k = 0; k < record.Positions.size(); ++k) {
            TKeptPosition& added = record.Positions[k];
            const std::size_t own = left.size() + k;
            if (added.Parent >= own)
                return Fail(reason, QCoreApplication::translate("GameFile", "a(z) %1. új állása hibás: %2")
                                        .arg(k + 1)
                                        .arg(QCoreApplication::translate("GameFile", "a szülőállása nem egy előtte álló állás")));
            added.Parent = numbers.Stored(added.Parent);
        }
        const auto isChild = [&](std::size_t redo, std::size_t stored) {
            return redo == NoPosition || (redo < numbers.Size() && parentOf(numbers.Stored(redo)) == stored);
        };
        for (std::size_t k = 0; k < record.Positions.size(); ++k) {
            TKeptPosition& added = record.Positions[k];
            // Stored.size() + k is the number the addition will have once it is moved over, and
            // the one its children's parents have been converted to.
            if (!isChild(added.Redo, Stored.size() + k))
                return Fail(reason, QCoreApplication::translate("GameFile", "a(z) %1. új állása hibás: %2")
                                        .arg(k + 1)
                                        .arg(QCoreApplication::translate("GameFile", "a folytatása nem egy belőle elért állás")));
        }
        for (const auto& [position, redo] : record.Redo)
            if (position >= numbers.Size() || !isChild(redo, numbers.Stored(position)))
                return Fail(reason, QCoreApplication::translate("GameFile", "a folytatások nem [állás, folytatás] párok"));
        if (record.Current >= numbers.Size())
            return Fail(reason, QCoreApplication::translate("GameFile", "A jelenlegi állás sorszáma nem 0 és %1 közötti egész szám.").arg(numbers.Size() - 1));

        // It holds: applied.
        for (const std::size_t position : record.Drop)
            Alive[Live[position]] = 0;
        for (std::size_t k = 0; k < record.Positions.size(); ++k) {
            TKeptPosition& added = record.Positions[k];
            // Until here the addition's redo was in the record's numbering, unlike its parent,
            // which was converted during the checks.
            if (added.Redo != NoPosition)
                added.Redo = numbers.Stored(added.Redo);
            // Does for an addition what Tied does for the game's own positions. The parent is in
            // Stored already, as it is either one that was left or an earlier addition.
            if (added.Step.Kind == TStepKind::Move)
                added.Step.From = TCountPosition::Of(*Stored[added.Parent].Board);
            // Before the push into Stored, while its size is still the number this position is
            // about to get.
            left.push_back(Stored.size());
            Stored.push_back(std::move(added));
            Alive.push_back(1);
        }
        // After the additions, which a pair may name on either side; a pair for an added position
        // overrides the redo it came with.
        for (const auto& [position, redo] : record.Redo)
            Stored[numbers.Stored(position)].Redo = redo == NoPosition ? NoPosition : numbers.Stored(redo);
        // Must come after the last use of numbers, which looks into left by reference.
        Live = std::move(left);
        Current = record.Current;
        Settings = record.Settings;
        return true;
    }

    static bool Fail(QString& reason, const QString& why)
    {
        reason = why;
        return false;
    }

    // The game the records have made: the positions left, numbered in their order.
    TSavedGame Game()
    {
        // From stored number to the number in the finished game: with Live 2 to 9, stored 5
        // becomes 3. Those not in Live keep NoPosition. The positions are moved out below, so this
        // can be called once, at the end.
        std::vector<std::size_t> number(Stored.size(), NoPosition);
        for (std::size_t i = 0; i < Live.size(); ++i)
            number[Live[i]] = i;
        // Here links to dropped positions disappear: the new root loses its parent, and a position
        // whose redo was dropped has none, though no record had to say so.
        const auto numbered = [&](std::size_t stored) { return stored == NoPosition || !Alive[stored] ? NoPosition : number[stored]; };
        TSavedGame game;
        game.Positions.reserve(Live.size());
        for (const std::size_t stored : Live) {
            TKeptPosition& kept = Stored[stored];
            kept.Parent = numbered(kept.Parent);
            kept.Redo = numbered(kept.Redo);
            game.Positions.push_back(std::move(kept));
        }
        game.Current = Current;
        game.Settings = Settings;
        return game;
    }
};

bool IsBlank(QByteArrayView text)
{
    // An empty text counts as blank. ReadJournal uses this both to pass over blank lines and to
    // find out whether a faulty record was the last.
    for (const char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            return false;
    return true;
}

// The records after the game's line, each a line of its own. One without its newline was torn
// as it was written: it is left out, and so is a last one that does not read.
bool ReadJournal(QByteArrayView text, qsizetype at, const TFieldSizes& fields, TSavedGame& game, QString& reason)
{
    // at is where the game's object ended. Blanks may follow on its line. If the text ends there,
    // there is no journal and the game stays as read; otherwise a newline must come before the
    // first record.
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\r'))
        ++at;
    if (at == text.size())
        return true;
    if (text[at] != '\n') {
        reason = QCoreApplication::translate("GameFile", "Nem JSON-szöveg (%1, a(z) %2. bájtnál).")
                     .arg(QCoreApplication::translate("JsonScanner", "a szöveg vége után még áll valami"))
                     .arg(at + 1);
        return false;
    }
    ++at;
    // The positions are moved out, so game is not usable until it is made again at the end. When
    // this function returns false, the caller must drop it, as ReadGameText does.
    TJournal journal(std::move(game));
    int records = 0;
    while (at < text.size()) {
        const qsizetype end = text.indexOf('\n', at);
        if (end < 0)
            break;  // torn
        const QByteArrayView line = text.sliced(at, end - at);
        const qsizetype lineAt = at;
        // Moved on before the record is read, so that both "continue" and the test for a last
        // record find at behind this line.
        at = end + 1;
        if (IsBlank(line))
            continue;
        ++records;
        TReader reader{TJsonScanner(line), fields, {}};
        TReader::TRecord record;
        QString why;
        if (!reader.Record(record)) {
            // A fault is counted within the line, so the line's start is added to tell the place
            // in the file, from 1: a fault at 12 in a line that starts at 500 is byte 513. The
            // fault goes before Reason, as in ReadGameText.
            why = !reader.Scanner.Fault.isEmpty()
                      ? QCoreApplication::translate("GameFile", "nem JSON-szöveg (%1, a(z) %2. bájtnál)").arg(reader.Scanner.Fault).arg(lineAt + reader.Scanner.FaultAt + 1)
                      : reader.Reason;
        } else if (journal.Apply(record, why)) {
            continue;
        }
        // Leaving the loop here is right only because a record that fails changes nothing in the
        // journal: the game is then that of the records before it. If anything but blanks follows,
        // the record was not the last and the file is refused.
        if (IsBlank(text.sliced(at)))
            break;  // the last record, torn
        reason = QCoreApplication::translate("GameFile", "A napló %1. bejegyzése hibás: %2.").arg(records).arg(why);
        return false;
    }
    game = journal.Game();
    return true;
}

} // namespace

std::optional<TSavedGame> ReadGameText(QByteArrayView text, const TFieldSizes& fields, QString& reason)
{
    TReader reader{TJsonScanner(text), fields, {}};
    TSavedGame game;
    int version = 0;
    if (reader.Game(game, version)) {
        // Before version 3 there is no journal, so nothing may follow the object. In version 3 the
        // rest of the text belongs to ReadJournal, which starts at the scanner's offset.
        if (version < 3 && reader.Scanner.Finished())
            return game;
        if (version == 3 && ReadJournal(text, reader.Scanner.Offset(), fields, game, reason))
            return game;
        // ReadJournal has put its reason in place already; going on would overwrite it with the
        // reader's, which is empty here.
        if (version == 3)
            return std::nullopt;
    }
    if (!reader.Scanner.Fault.isEmpty())
        reason = QCoreApplication::translate("GameFile", "Nem JSON-szöveg (%1, a(z) %2. bájtnál).").arg(reader.Scanner.Fault).arg(reader.Scanner.FaultAt + 1);
    else
        reason = reader.Reason;
    return std::nullopt;
}
