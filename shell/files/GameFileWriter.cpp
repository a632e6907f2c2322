// The text of a game file, written in one pass straight into its bytes: no JSON document is
// built, and nothing is measured or written twice. Compact JSON, as GameFile.h shows it.
#include "GameFile.h"

#include <QString>

#include <charconv>
#include <cstdint>
#include <cstring>

namespace {

// Appends the pieces of the file's text.
struct TTextWriter {
    QByteArray& Text;

    void Raw(const char* text) { Text.append(text); }
    void Raw(char c) { Text.append(c); }
    void Number(long long number)
    {
        char digits[24];
        const char* end = std::to_chars(digits, digits + sizeof digits, number).ptr;
        Text.append(digits, end - digits);
    }
    void Boolean(bool value) { Raw(value ? "true" : "false"); }
    // A key and its colon, the comma before it when it is not the object's first.
    void Key(const char* key, bool first = false)
    {
        if (!first)
            Raw(',');
        Raw('"');
        Raw(key);
        Raw("\":");
    }

    // A name in quotes: its first MaxNameLength characters (every way a name comes in keeps it
    // within them; should one be longer all the same, the file stays within what its reader
    // takes), in UTF-8, with quotes, backslashes and control characters escaped as JSON wants
    // them. Bytes that are not UTF-8 come out as U+FFFD, so that the text is always JSON.
    void Name(const std::string& name)
    {
        static const char hex[] = "0123456789abcdef";
        const QByteArray utf8 = QString::fromStdString(name).left(MaxNameLength).toUtf8();
        Raw('"');
        for (const char c : utf8) {
            const auto byte = static_cast<unsigned char>(c);
            if (c == '"' || c == '\\') {
                Raw('\\');
                Raw(c);
            } else if (byte < 0x20) {
                Raw("\\u00");
                Raw(hex[byte >> 4]);
                Raw(hex[byte & 0xf]);
            } else {
                Raw(c);
            }
        }
        Raw('"');
    }

    template <typename Numbers>
    void List(const Numbers& numbers)
    {
        Raw('[');
        bool first = true;
        for (const auto number : numbers) {
            if (!first)
                Raw(',');
            first = false;
            Number(static_cast<long long>(number));
        }
        Raw(']');
    }

    // An opening's settings: an object of the keys the game has.
    void Settings(const TGameSettings& settings)
    {
        Raw('{');
        GameSettings(settings, true);
        Raw('}');
    }

    void Counts(const TCountPosition& counts)
    {
        Raw('{');
        Key("playerToMove", true);
        Number(counts.PlayerToMove);
        Key("counts");
        List(counts.Counts);
        Raw('}');
    }

    // The balls as the file keeps them: BallFileBytes each, then in base64.
    void Balls(const std::vector<TLaidBall>& balls, QByteArray& packed)
    {
        packed.resize(static_cast<qsizetype>(balls.size()) * BallFileBytes);
        char* out = packed.data();
        for (const TLaidBall& ball : balls) {
            *out++ = static_cast<char>(ball.ImageIndex);
            for (const float number : {ball.X, ball.Y, ball.Speed, ball.Direction}) {
                std::uint32_t bits;
                std::memcpy(&bits, &number, sizeof bits);
                for (int shift = 0; shift < 32; shift += 8)
                    *out++ = static_cast<char>((bits >> shift) & 0xff);
            }
        }
        Raw('"');
        Text.append(packed.toBase64());
        Raw('"');
    }

    void Position(const TKeptPosition& kept, QByteArray& packed)
    {
        const TBoardState& board = *kept.Board;
        const TStep& step = kept.Step;
        Raw('{');
        bool first = true;
        if (kept.Parent != NoPosition) {
            Key("parent", true);
            Number(static_cast<long long>(kept.Parent));
            first = false;
        }
        if (kept.Redo != NoPosition) {
            Key("redo", first);
            Number(static_cast<long long>(kept.Redo));
            first = false;
        }
        Key("playerToMove", first);
        Number(board.PlayerToMove);
        Key("counts");
        List(board.Counts);
        Key("stopped");
        Raw('[');
        first = true;
        for (int f = 0; f < FieldCount; ++f) {
            if (!board.Stopped[f])
                continue;
            if (!first)
                Raw(',');
            first = false;
            Number(f);
        }
        Raw(']');
        Key("balls");
        Balls(board.Balls, packed);

        Key("step");
        Raw(step.Kind == TStepKind::Move ? "\"move\"" : step.Kind == TStepKind::NewGame ? "\"newGame\"" : "\"open\"");
        // A move's counts are its parent's.
        if (step.Kind != TStepKind::Move || kept.Parent == NoPosition) {
            Key("from");
            Counts(step.From);
        }
        if (step.MovesKnown) {
            Key("moves");
            Raw('[');
            for (std::size_t m = 0; m < step.Moves.size(); ++m) {
                const TMove& move = step.Moves[m];
                if (m > 0)
                    Raw(',');
                Raw('[');
                Number(move.Pit);
                Raw(',');
                Number(move.Player);
                Raw(',');
                Number(move.Computer ? 1 : 0);
                Raw(']');
            }
            Raw(']');
        }
        if (step.OwnStep) {
            Key("ownStep");
            Boolean(true);
        }
        if (step.Kind == TStepKind::Open && step.Opening) {
            Key("opened");
            Raw('{');
            Key("before", true);
            Settings(step.Opening->Before);
            Key("after");
            Settings(step.Opening->After);
            Raw('}');
        }
        Raw('}');
    }

    // The game's settings as keys of the object they stand in, the first of it or not.
    void GameSettings(const TGameSettings& settings, bool first = false)
    {
        Key("names", first);
        Raw('[');
        Name(settings.Names[0]);
        Raw(',');
        Name(settings.Names[1]);
        Raw(']');
        Key("computerPlayer");
        Number(settings.ComputerPlayer);
        Key("computerStrength");
        Number(settings.ComputerStrength);
        Key("computerMaster");
        Boolean(settings.ComputerMaster);
    }

    void Positions(const std::vector<TKeptPosition>& positions, std::size_t from)
    {
        Raw('[');
        QByteArray packed;  // one position's balls, the room kept from one to the next
        for (std::size_t i = from; i < positions.size(); ++i) {
            if (i > from)
                Raw(',');
            Position(positions[i], packed);
        }
        Raw(']');
    }
};

// About what the text will take: the bytes are reserved once.
qsizetype ExpectedBytes(const std::vector<TKeptPosition>& positions, std::size_t from)
{
    qsizetype bytes = 1000;
    for (std::size_t i = from; i < positions.size(); ++i)
        bytes += 400 + static_cast<qsizetype>(positions[i].Board->Balls.size()) * BallFileBytes * 4 / 3 +
                 static_cast<qsizetype>(positions[i].Step.Moves.size()) * 9;
    return bytes;
}

} // namespace

QByteArray GameFileText(const TSavedGame& game)
{
    QByteArray text;
    text.reserve(ExpectedBytes(game.Positions, 0));
    TTextWriter out{text};
    out.Raw('{');
    out.Key("format", true);
    out.Raw("\"mirvel\"");
    out.Key("version");
    out.Number(GameFileVersion);
    out.GameSettings(game.Settings);
    out.Key("current");
    out.Number(static_cast<long long>(game.Current));
    out.Key("positions");
    out.Positions(game.Positions, 0);
    out.Raw("}\n");
    return text;
}

QByteArray JournalRecordText(const TSavedGame& now, const TJournalStep& step)
{
    QByteArray text;
    text.reserve(ExpectedBytes(now.Positions, step.FirstAdded));
    TTextWriter out{text};
    out.Raw('{');
    out.Key("drop", true);
    out.List(step.Dropped);
    out.Key("positions");
    out.Positions(now.Positions, step.FirstAdded);
    out.Key("redo");
    out.Raw('[');
    for (std::size_t i = 0; i < step.Redo.size(); ++i) {
        if (i > 0)
            out.Raw(',');
        out.Raw('[');
        out.Number(static_cast<long long>(step.Redo[i].first));
        out.Raw(',');
        out.Number(step.Redo[i].second == NoPosition ? -1 : static_cast<long long>(step.Redo[i].second));
        out.Raw(']');
    }
    out.Raw(']');
    out.Key("current");
    out.Number(static_cast<long long>(now.Current));
    out.GameSettings(now.Settings);
    out.Raw("}\n");
    return text;
}
