/*
 * Translates between a line of the link and a typed message, both ways. On reading, the JSON
 * members are handed to a taker that marks each key as it is asked for; the message's type decides
 * which keys are asked for, and a key left unmarked at the end is a fault. All steps share one
 * fault record and stop at the first failure, which is why the record holds the first fault. On
 * writing, the same keys are put out in the order they are read, so a change to a message has to
 * be made on both sides.
 */
#include "Message.h"

#include <vector>

namespace {

// Joins the lambdas given to std::visit into one object whose call operators form a single
// overload set. An alternative of TMessage that no lambda takes then fails to compile.
template <typename... T>
struct TOverloaded : T... {
    using T::operator()...;
};
template <typename... T>
TOverloaded(T...) -> TOverloaded<T...>;

// These words are the ones Read compares "what" with; the two must agree.
const char* KindName(TProposalKind what)
{
    switch (what) {
    case TProposalKind::Undo: return "undo";
    case TProposalKind::NewGame: return "new";
    case TProposalKind::Open: return "open";
    }
    return "undo";
}

// A name has no control character: neither C0 (and DEL) nor C1 (U+0080 .. U+009F, C2 80 ..
// C2 9F in UTF-8). The text is well-formed UTF-8 already.
bool HasControlCharacter(std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Unsigned, because a plain char may be signed and every byte from 0x80 up would then be
        // below 0x20.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7f)
            return true;
        // In well-formed text the byte after C2 is 80 .. BF, so the upper bound is enough: C2 85
        // (U+0085) is refused, C2 A0 (the no-break space) passes.
        if (c == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0x9f)
            return true;
    }
    return false;
}

bool IsReasonWord(std::string_view reason)
{
    // The length is in bytes, which equals characters here since the loop lets only ASCII pass:
    // "not-your-pit" is a word, "Quit" and "wrong code" are not.
    if (reason.empty() || reason.size() > MaxReasonLength)
        return false;
    for (const char c : reason)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'))
            return false;
    return true;
}

// The members of one message's object, each taken once by the key the message has; the first
// fault is kept.
class TFields {
public:
    // Keeps references to the members and the fault, and hands out pointers into the members, so
    // both must outlive it and the members must not change meanwhile.
    TFields(const std::vector<TJsonMember>& members, TLineFault& fault) : Members(members), Fault(fault), Taken(members.size()) {}

    // Both bounds are allowed values. The narrowing to int comes after the check, so it loses
    // nothing, and value keeps what it had when the check fails.
    bool Integer(const char* key, std::int64_t low, std::int64_t high, int& value)
    {
        const TJsonValue* found = Find(key, TJsonValue::TKind::Integer);
        if (!found)
            return false;
        if (found->Integer < low || found->Integer > high)
            return Failed(TLineFault::TKind::OutOfRange, key);
        value = static_cast<int>(found->Integer);
        return true;
    }
    bool Boolean(const char* key, bool& value)
    {
        const TJsonValue* found = Find(key, TJsonValue::TKind::Boolean);
        if (found)
            value = found->Integer != 0;
        return found != nullptr;
    }
    // Gives the whole value, not just its text, because the name's check needs the UTF-16 length
    // too. What the text may say is checked by the caller.
    const TJsonValue* String(const char* key) { return Find(key, TJsonValue::TKind::String); }
    bool Digest(const char* key, TDigest& digest)
    {
        const TJsonValue* found = String(key);
        // Failed returns false, so a text that is no digest is recorded and refused in one
        // expression. When the key is absent or no string, Find has already recorded that.
        return found && (DigestOf(found->Text, digest) || Failed(TLineFault::TKind::OutOfRange, key));
    }
    // "counts" and "toMove": 14 counts of 0 .. MaxWireBalls, no more than MaxWireBalls in all.
    bool Start(TStart& start)
    {
        const TJsonValue* counts = Find("counts", TJsonValue::TKind::Integers);
        if (!counts)
            return false;
        // Exactly one count for each field: this also keeps the index below within both arrays.
        if (counts->Integers.size() != start.Counts.size())
            return Failed(TLineFault::TKind::OutOfRange, "counts");
        std::int64_t balls = 0;
        for (std::size_t field = 0; field < start.Counts.size(); ++field) {
            const std::int64_t count = counts->Integers[field];
            if (count < 0 || count > MaxWireBalls)
                return Failed(TLineFault::TKind::OutOfRange, "counts");
            balls += count;
            start.Counts[field] = static_cast<int>(count);
        }
        // Each count may be within the bound and the sum still beyond it, as with two fields of
        // MaxWireBalls each. The sum cannot overflow, since every count was bounded before it was
        // added.
        if (balls > MaxWireBalls)
            return Failed(TLineFault::TKind::OutOfRange, "counts");
        return Integer("toMove", 0, WirePlayers - 1, start.ToMove);
    }
    // Every member has been taken: the message has no other key.
    bool Done()
    {
        // Makes sense only after Read has taken its keys. The first key left over, in the line's
        // order, is the one named.
        for (std::size_t i = 0; i < Members.size(); ++i)
            if (!Taken[i])
                return Failed(TLineFault::TKind::UnknownKey, Members[i].Key);
        return true;
    }
    // Returns false so that a caller can record and refuse in one statement. It overwrites what
    // the record held, so callers must stop at the first failure.
    bool Failed(TLineFault::TKind kind, std::string_view key)
    {
        Fault.Kind = kind;
        Fault.Key = std::string(key);
        return false;
    }

private:
    const TJsonValue* Find(const char* key, TJsonValue::TKind kind)
    {
        for (std::size_t i = 0; i < Members.size(); ++i) {
            if (Members[i].Key == key) {
                // Marked by position, so that Done can tell the keys asked for from the rest. One
                // match is enough, since ReadJsonLine has refused a key given twice.
                Taken[i] = true;
                if (Members[i].Value.Kind != kind) {
                    Failed(TLineFault::TKind::WrongKind, key);
                    return nullptr;
                }
                return &Members[i].Value;
            }
        }
        Failed(TLineFault::TKind::MissingKey, key);
        return nullptr;
    }

    const std::vector<TJsonMember>& Members;
    TLineFault& Fault;
    std::vector<bool> Taken;
};

// Keys may stand in any order in the line, but are asked for in the order below, which decides the
// fault reported when several are wrong. The "type" key has been taken by Decoded already.
std::optional<TMessage> Read(const std::string& type, TFields& fields, TLineFault& fault)
{
    if (type == "hello") {
        THello hello;
        const TJsonValue* protocol = fields.String("protocol");
        if (!protocol)
            return std::nullopt;
        // The comma operator records the fault, drops the false and returns the empty optional.
        if (protocol->Text != "mirvel")
            return fields.Failed(TLineFault::TKind::OutOfRange, "protocol"), std::nullopt;
        // Takes a version other than ProtocolVersion too: whether it can be spoken is not decided
        // here.
        if (!fields.Integer("version", 1, MaxMoveNumber, hello.Version))
            return std::nullopt;
        const TJsonValue* role = fields.String("role");
        if (!role)
            return std::nullopt;
        if (role->Text == "host")
            hello.Role = TRole::Host;
        else if (role->Text == "guest")
            hello.Role = TRole::Guest;
        else
            return fields.Failed(TLineFault::TKind::OutOfRange, "role"), std::nullopt;
        const TJsonValue* name = fields.String("name");
        if (!name)
            return std::nullopt;
        // The length is in UTF-16 units, not bytes: a character outside the basic plane has 4
        // bytes in UTF-8 and counts as 2.
        if (name->Utf16Length > MaxWireNameLength || HasControlCharacter(name->Text))
            return fields.Failed(TLineFault::TKind::OutOfRange, "name"), std::nullopt;
        hello.Name = name->Text;
        if (!fields.Digest("nonce", hello.Nonce))
            return std::nullopt;
        return hello;
    }
    if (type == "proof") {
        TProof proof;
        if (!fields.Digest("mac", proof.Mac))
            return std::nullopt;
        return proof;
    }
    if (type == "sync") {
        TSync sync;
        if (!fields.Integer("line", 0, MaxMoveNumber, sync.Line) || !fields.Start(sync.Start)
            || !fields.Integer("moves", 0, MaxMoveNumber, sync.Moves) || !fields.Digest("hash", sync.Hash))
            return std::nullopt;
        return sync;
    }
    if (type == "move") {
        TMoveMessage move;
        // Checks the form of the move alone; whose turn it is and whose pit this is need the
        // board.
        if (!fields.Integer("number", 1, MaxMoveNumber, move.Number) || !fields.Integer("pit", 0, WirePits - 1, move.Pit))
            return std::nullopt;
        return move;
    }
    if (type == "propose") {
        TProposal proposal;
        if (!fields.Integer("id", 1, MaxMoveNumber, proposal.Id) || !fields.Integer("at", 0, MaxMoveNumber, proposal.At))
            return std::nullopt;
        const TJsonValue* what = fields.String("what");
        if (!what)
            return std::nullopt;
        if (what->Text == "undo") {
            proposal.What = TProposalKind::Undo;
            // The upper bound rests on At, which must be read before it: with At 5 the moves that
            // stay are 0 .. 4, and with At 0 the range is empty, so an undo of nothing is refused.
            // An undo that also carries "counts" fails in Done, because that key is not asked for
            // here.
            if (!fields.Integer("moves", 0, proposal.At - 1, proposal.Moves))
                return std::nullopt;
        } else if (what->Text == "new" || what->Text == "open") {
            proposal.What = what->Text == "new" ? TProposalKind::NewGame : TProposalKind::Open;
            if (!fields.Start(proposal.Start))
                return std::nullopt;
        } else {
            return fields.Failed(TLineFault::TKind::OutOfRange, "what"), std::nullopt;
        }
        return proposal;
    }
    if (type == "answer") {
        TAnswer answer;
        if (!fields.Integer("id", 1, MaxMoveNumber, answer.Id) || !fields.Boolean("accept", answer.Accept))
            return std::nullopt;
        return answer;
    }
    if (type == "ping")
        return TPing{};
    if (type == "bye") {
        const TJsonValue* reason = fields.String("reason");
        if (!reason)
            return std::nullopt;
        if (!IsReasonWord(reason->Text))
            return fields.Failed(TLineFault::TKind::OutOfRange, "reason"), std::nullopt;
        return TBye{reason->Text};
    }
    // Key holds the type's name here, not a key of the object.
    fault.Kind = TLineFault::TKind::UnknownType;
    fault.Key = type;
    return std::nullopt;
}

// Starts with a comma because Encoded has written "type" before it. The key goes out unescaped, so
// it must be a plain literal; AppendText escapes its value but not its key.
void AppendInteger(std::string& out, const char* key, long long value)
{
    out += ",\"";
    out += key;
    out += "\":";
    out += std::to_string(value);
}

void AppendText(std::string& out, const char* key, std::string_view text)
{
    out += ",\"";
    out += key;
    out += "\":";
    AppendJsonString(out, text);
}

void AppendStart(std::string& out, const TStart& start)
{
    out += ",\"counts\":[";
    for (std::size_t field = 0; field < start.Counts.size(); ++field) {
        if (field > 0)
            out += ',';
        out += std::to_string(start.Counts[field]);
    }
    out += ']';
    AppendInteger(out, "toMove", start.ToMove);
}

} // namespace

const char* TypeName(const TMessage& message)
{
    static const char* const names[] = {"hello", "proof", "sync", "move", "propose", "answer", "ping", "bye"};
    // Catches a missing name, not a wrong order: the names must stand in the order of TMessage's
    // alternatives, as index() picks among them (a TMoveMessage has index 3, "move").
    static_assert(std::size(names) == std::variant_size_v<TMessage>);
    return names[message.index()];
}

// A bye for "quit" comes out as {"type":"bye","reason":"quit"} and a line feed. No range is
// checked, so the message must already keep the bounds Read applies, or the other side refuses the
// line.
std::string Encoded(const TMessage& message)
{
    std::string out = "{\"type\":\"";
    out += TypeName(message);
    out += '"';
    std::visit(TOverloaded{
                   [&](const THello& hello) {
                       AppendText(out, "protocol", "mirvel");
                       AppendInteger(out, "version", hello.Version);
                       AppendText(out, "role", hello.Role == TRole::Host ? "host" : "guest");
                       AppendText(out, "name", hello.Name);
                       AppendText(out, "nonce", HexOf(hello.Nonce));
                   },
                   [&](const TProof& proof) { AppendText(out, "mac", HexOf(proof.Mac)); },
                   [&](const TSync& sync) {
                       AppendInteger(out, "line", sync.Line);
                       AppendStart(out, sync.Start);
                       AppendInteger(out, "moves", sync.Moves);
                       AppendText(out, "hash", HexOf(sync.Hash));
                   },
                   [&](const TMoveMessage& move) {
                       AppendInteger(out, "number", move.Number);
                       AppendInteger(out, "pit", move.Pit);
                   },
                   [&](const TProposal& proposal) {
                       AppendInteger(out, "id", proposal.Id);
                       AppendInteger(out, "at", proposal.At);
                       AppendText(out, "what", KindName(proposal.What));
                       // The choice Read makes on "what": writing both would give the other side
                       // an unknown key.
                       if (proposal.What == TProposalKind::Undo)
                           AppendInteger(out, "moves", proposal.Moves);
                       else
                           AppendStart(out, proposal.Start);
                   },
                   [&](const TAnswer& answer) {
                       AppendInteger(out, "id", answer.Id);
                       out += answer.Accept ? ",\"accept\":true" : ",\"accept\":false";
                   },
                   [&](const TPing&) {},
                   [&](const TBye& bye) { AppendText(out, "reason", bye.Reason); },
               },
               message);
    // The one line feed of the line, since those inside strings are escaped; TLineReader cuts
    // there.
    out += "}\n";
    return out;
}

std::optional<TMessage> Decoded(std::string_view line, TLineFault& fault)
{
    std::vector<TJsonMember> members;
    if (!ReadJsonLine(line, members, fault))
        return std::nullopt;
    TFields fields(members, fault);
    // Taken through fields, so that Done does not find "type" left over as an unknown key.
    const TJsonValue* type = fields.String("type");
    if (!type)
        return std::nullopt;
    std::optional<TMessage> message = Read(type->Text, fields, fault);
    // Done runs only on a message that was read: after a failure it would put an unknown key in
    // place of the first fault.
    if (!message || !fields.Done())
        return std::nullopt;
    return message;
}

std::string HexOf(const TDigest& digest)
{
    static const char hex[] = "0123456789abcdef";
    std::string text;
    text.reserve(digest.size() * 2);
    for (const std::uint8_t byte : digest) {
        // The high half goes first: 0xa7 becomes "a7".
        text += hex[byte >> 4];
        text += hex[byte & 15];
    }
    return text;
}

bool DigestOf(std::string_view hex, TDigest& digest)
{
    // Checked first, so that the two indices into hex stay within it.
    if (hex.size() != digest.size() * 2)
        return false;
    // Uppercase digits give -1 like any other character, so each digest has a single spelling.
    const auto value = [](char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1; };
    for (std::size_t i = 0; i < digest.size(); ++i) {
        const int high = value(hex[2 * i]), low = value(hex[2 * i + 1]);
        if (high < 0 || low < 0)
            return false;
        // "a7" gives 10 << 4 | 7 = 167. Bytes are stored as they are read, so a bad digit further
        // on leaves the digest partly overwritten; use it only when the result is true.
        digest[i] = static_cast<std::uint8_t>(high << 4 | low);
    }
    return true;
}
