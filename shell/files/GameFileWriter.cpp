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
            Number(number);
        }
        Raw(']');
    }

    void Settings(const TGameSettings& settings)
    {
        Raw('{');
        Key("names", true);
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
        const TStep& step = kept.Next;
        Raw('{');
        Key("playerToMove", true);
        Number(board.PlayerToMove);
        Key("counts");
        List(board.Counts);
        Key("stopped");
        Raw('[');
        bool first = true;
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

        Key("next");
        Raw(step.Kind == TStepKind::Move ? "\"move\"" : step.Kind == TStepKind::NewGame ? "\"newGame\"" : "\"open\"");
        if (step.Kind != TStepKind::Move) {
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
};

// About what the text will take: the bytes are reserved once.
qsizetype ExpectedBytes(const TSavedGame& game)
{
    qsizetype bytes = 1000;
    for (const TKeptPosition& kept : game.Positions)
        bytes += 400 + static_cast<qsizetype>(kept.Board->Balls.size()) * BallFileBytes * 4 / 3 +
                 static_cast<qsizetype>(kept.Next.Moves.size()) * 9;
    return bytes;
}

} // namespace

QByteArray GameFileText(const TSavedGame& game)
{
    QByteArray text;
    text.reserve(ExpectedBytes(game));
    TTextWriter out{text};
    out.Raw('{');
    out.Key("format", true);
    out.Raw("\"mirvel\"");
    out.Key("version");
    out.Number(GameFileVersion);
    out.Key("names");
    out.Raw('[');
    out.Name(game.Settings.Names[0]);
    out.Raw(',');
    out.Name(game.Settings.Names[1]);
    out.Raw(']');
    out.Key("computerPlayer");
    out.Number(game.Settings.ComputerPlayer);
    out.Key("computerStrength");
    out.Number(game.Settings.ComputerStrength);
    out.Key("computerMaster");
    out.Boolean(game.Settings.ComputerMaster);
    out.Key("current");
    out.Number(static_cast<long long>(game.Current));
    out.Key("positions");
    out.Raw('[');
    QByteArray packed;  // one position's balls, the room kept from one to the next
    for (std::size_t i = 0; i < game.Positions.size(); ++i) {
        if (i > 0)
            out.Raw(',');
        out.Position(game.Positions[i], packed);
    }
    out.Raw("]}");
    return text;
}
