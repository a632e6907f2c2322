// The link's lines and messages: the reader's bound, the bound on messages a second, every
// message written and read back, each fault of a line named with its key, the lines the fuzz
// target is seeded with, and the proof and the hash against the values of docs/network.md.
#include "Address.h"
#include "CodeProof.h"
#include "LinkEnd.h"
#include "LineReader.h"
#include "Message.h"
#include "MessageRate.h"
#include "PlayedLine.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <string>
#include <vector>

namespace {

// Drains the reader: takes lines until Next says there is none. The beginning of an unfinished
// line stays in the reader for the next Feed, so the tests call this after each piece to see what
// that piece completed.
std::vector<std::string> Lines(TLineReader& reader)
{
    std::vector<std::string> lines;
    std::string line;
    while (reader.Next(line))
        lines.push_back(line);
    return lines;
}

// A digest with one value in every byte, so that nonces, macs and hashes are fixed from run to run
// and two of them can be told apart at sight.
TDigest Filled(std::uint8_t byte)
{
    TDigest digest;
    digest.fill(byte);
    return digest;
}

// Only the first WirePits counts are set; the counts after them, and ToMove, stay as TStart makes
// them.
TStart FourEach()
{
    TStart start;
    for (int pit = 0; pit < WirePits; ++pit)
        start.Counts[pit] = 4;
    return start;
}

// One message of each type and kind, as the game sends them.
std::vector<TMessage> Examples()
{
    // The name needs escaping (quotes, a backslash) and holds characters of two and four UTF-8
    // bytes, so a slip in either direction of the text handling changes the line.
    THello hello{ProtocolVersion, TRole::Guest, "Béla \"B\" \\ 😀", Filled(0x22)};
    TStart opened = FourEach();
    // Sets a count past the pits and the other player to move, which an even start would not
    // exercise.
    opened.Counts[12] = 7;
    opened.ToMove = 1;
    // The place in this list is part of the name of a seed file: the first is written-00, the last
    // written-11. A message put in the middle shifts all the seeds after it.
    return {hello,
            TProof{Filled(0xab)},
            TSync{3, FourEach(), 17, Filled(0x01)},
            TMoveMessage{1, 0},
            TMoveMessage{MaxMoveNumber, 11},
            TProposal{1, 12, TProposalKind::Undo, 10, {}},
            TProposal{2, 0, TProposalKind::NewGame, 0, FourEach()},
            TProposal{3, 5, TProposalKind::Open, 0, opened},
            TAnswer{2, true},
            TAnswer{3, false},
            TPing{},
            TBye{"quit"}};
}

} // namespace

TEST(LineReaderTest, CutsLinesWhereverThePiecesEnd)
{
    TLineReader reader;
    reader.Feed("{\"a\":1}\n{\"b\"");
    EXPECT_EQ(Lines(reader), std::vector<std::string>{"{\"a\":1}"});
    // Two line feeds in a row make an empty line, which is handed out like any other; refusing it
    // is left to Decoded, which calls it NotJson.
    reader.Feed(":2}\n\n");
    EXPECT_EQ(Lines(reader), (std::vector<std::string>{"{\"b\":2}", ""}));
    EXPECT_FALSE(reader.Overlong());
}

TEST(LineReaderTest, StopsAtALineBeyondTheBoundWithoutWaitingForItsEnd)
{
    // A line of the bound passes, with its end in the next piece; one byte more stops the
    // reader at once, and nothing after it comes out.
    TLineReader reader;
    // The bound counts the bytes before the line feed, not the feed itself, so a reader holding
    // exactly this many must still wait.
    reader.Feed(std::string(MaxLineBytes, 'x'));
    EXPECT_TRUE(Lines(reader).empty());
    reader.Feed("\n");
    ASSERT_EQ(Lines(reader).size(), 1u);
    reader.Feed(std::string(MaxLineBytes + 1, 'y'));
    EXPECT_TRUE(Lines(reader).empty());
    EXPECT_TRUE(reader.Overlong());
    // Being overlong is final: the reader does not look for the next line feed and begin again, or
    // the {} would come out here.
    reader.Feed("\n{}\n");
    EXPECT_TRUE(Lines(reader).empty());

    // So does one whose end came in the same piece.
    TLineReader whole;
    whole.Feed(std::string(MaxLineBytes + 1, 'z') + "\n{}\n");
    EXPECT_TRUE(Lines(whole).empty());
    EXPECT_TRUE(whole.Overlong());
}

TEST(MessageRateTest, TakesTheBoundInAnySecondAndNoMore)
{
    TMessageRate rate;
    // Arrivals come 10 ms apart from 1000, so with a bound of up to 100 the whole burst lies
    // before 1999: the hundredth would come at 1990.
    for (int i = 0; i < MaxMessagesPerSecond; ++i)
        ASSERT_TRUE(rate.Arrived(1000 + i * 10));
    // The arrival at 1000 is 999 ms old and still counts, so the second is full.
    EXPECT_FALSE(rate.Arrived(1999));
    // A second after the first of them, one more may come, and again a second after the next.
    TMessageRate later;
    for (int i = 0; i < MaxMessagesPerSecond; ++i)
        later.Arrived(1000 + i * 10);
    // The arrival at 1000 is now exactly 1000 ms old and no longer counts, which leaves room for
    // one.
    EXPECT_TRUE(later.Arrived(2000));
    // The next oldest came at 1010 and is 999 ms old, and the one at 2000 has taken the free
    // place.
    EXPECT_FALSE(later.Arrived(2009));
    // The arrival at 1010 has gone too. This also shows that the refused one at 2009 took no
    // place: had it counted, the second would be full again.
    EXPECT_TRUE(later.Arrived(2010));
}

TEST(MessageTest, EveryMessageReadsBackAsItWasWritten)
{
    for (const TMessage& message : Examples()) {
        // The message is written, read and written again, and the two lines are compared, so any
        // field lost or changed in reading shows as a different line.
        const std::string line = Encoded(message);
        ASSERT_EQ(line.back(), '\n');
        ASSERT_LE(line.size() - 1, MaxLineBytes);
        TLineFault fault;
        // Decoded takes a line without its line feed, as the reader cuts it.
        const std::optional<TMessage> read = Decoded(std::string_view(line).substr(0, line.size() - 1), fault);
        // An ASSERT, because the lines below look into the optional.
        ASSERT_TRUE(read) << line << " fault " << static_cast<int>(fault.Kind) << " " << fault.Key;
        EXPECT_EQ(Encoded(*read), line);
        EXPECT_EQ(read->index(), message.index());
    }
    // The keys in any order, with white space, a carriage return before the line feed.
    TLineFault fault;
    // The carriage return is left on the line on purpose: a peer that ends its lines with both
    // characters must be understood, and to JSON it is white space.
    const std::optional<TMessage> move = Decoded(" { \"pit\" : 3 ,\"number\":2, \"type\":\"move\"}\r", fault);
    ASSERT_TRUE(move);
    EXPECT_EQ(std::get<TMoveMessage>(*move).Pit, 3);
    EXPECT_EQ(std::get<TMoveMessage>(*move).Number, 2);
}

TEST(MessageTest, TheLongestHelloFitsALine)
{
    // A name of the most UTF-16 code units, each of the longest UTF-8 per unit (three bytes).
    std::string name;
    for (int i = 0; i < MaxWireNameLength; ++i)
        name += "€";
    THello hello{ProtocolVersion, TRole::Host, name, Filled(0xff)};
    const std::string line = Encoded(hello);
    // Ties two constants together: if the longest name grows, or the hello gets another key, this
    // fails before a peer's reader would stop at a proper hello as overlong.
    EXPECT_LE(line.size() - 1, MaxLineBytes);
    TLineFault fault;
    EXPECT_TRUE(Decoded(std::string_view(line).substr(0, line.size() - 1), fault));
    // One unit more is refused.
    hello.Name += "a";
    // Encoded writes the name whatever its length; it is the reading side that refuses it.
    const std::string longer = Encoded(hello);
    EXPECT_FALSE(Decoded(std::string_view(longer).substr(0, longer.size() - 1), fault));
    EXPECT_EQ(fault.Kind, TLineFault::TKind::OutOfRange);
    EXPECT_EQ(fault.Key, "name");
}

TEST(MessageTest, EachFaultOfALineIsNamedWithItsKey)
{
    const std::string nonce(64, 'a');
    // Every key of a hello but the name, without the braces, so that each case can add a name of
    // its own.
    const std::string hello = "\"type\":\"hello\",\"protocol\":\"mirvel\",\"version\":1,\"role\":\"host\",\"nonce\":\"" + nonce + "\"";
    // One entry fewer than the fourteen that the two lists below have.
    const std::string counts13 = "[1,1,1,1,1,1,1,1,1,1,1,1,1]";
    const std::string counts1201 = "[1201,0,0,0,0,0,0,0,0,0,0,0,0,0]";
    // No entry is above 100, yet the sum is 12 × 100 + 1 = 1201, the same as in the list above:
    // the bound is on the whole board, not on one pit.
    const std::string countsOver = "[100,100,100,100,100,100,100,100,100,100,100,100,1,0]";
    using K = TLineFault::TKind;
    // Near neighbours differ in kind: 01 is no JSON at all, 3.0 and 3e0 are JSON but no whole
    // number, and a number of twenty digits is whole but out of range. For an undo, moves is how
    // many are to remain, so it must be below at: 3 of 3 would take nothing back.
    const struct {
        std::string Line;
        // In a name, control characters are OutOfRange, whether escaped or as raw UTF-8 (c2 85),
        // while text that is no proper Unicode is BadText: a lone or reversed surrogate, an
        // overlong form (c0 af), a surrogate put in UTF-8 (ed a0 80).
        K Kind;
        // Empty when the line is no JSON or no object. For an unknown type it holds the type's
        // value, "jump", not the key. The ping with seventeen keys names p, the seventeenth, and
        // not a, the first that a ping does not have.
        std::string Key;
    } cases[] = {
        {"", K::NotJson, ""},
        {"\x01\xff garbage {{{", K::NotJson, ""},
        {"[1,2]", K::NotObject, ""},
        {"\"move\"", K::NotObject, ""},
        {"{\"type\":\"move\",\"number\":1,\"pit\":3} x", K::NotJson, ""},
        {"{\"type\":\"move\",\"number\":1,\"pit\":3", K::NotJson, ""},
        {"{\"type\":\"move\",\"number\":01,\"pit\":3}", K::NotJson, ""},
        {"{\"number\":1,\"pit\":3}", K::MissingKey, "type"},
        {"{\"type\":\"jump\"}", K::UnknownType, "jump"},
        {"{\"type\":7}", K::WrongKind, "type"},
        {"{\"type\":\"move\",\"number\":1}", K::MissingKey, "pit"},
        {"{\"type\":\"move\",\"number\":1,\"pit\":3,\"pit2\":3}", K::UnknownKey, "pit2"},
        {"{\"type\":\"move\",\"number\":1,\"pit\":3,\"pit\":4}", K::DuplicateKey, "pit"},
        {"{\"type\":\"move\",\"number\":1,\"pit\":\"3\"}", K::WrongKind, "pit"},
        {"{\"type\":\"move\",\"number\":1,\"pit\":3.0}", K::WrongKind, "pit"},
        {"{\"type\":\"move\",\"number\":1,\"pit\":3e0}", K::WrongKind, "pit"},
        {"{\"type\":\"move\",\"number\":1,\"pit\":null}", K::WrongKind, "pit"},
        {"{\"type\":\"move\",\"number\":1,\"pit\":{\"a\":1}}", K::WrongKind, "pit"},
        {"{\"type\":\"move\",\"number\":1,\"pit\":true}", K::WrongKind, "pit"},
        {"{\"type\":\"move\",\"number\":1,\"pit\":12}", K::OutOfRange, "pit"},
        {"{\"type\":\"move\",\"number\":1,\"pit\":-1}", K::OutOfRange, "pit"},
        {"{\"type\":\"move\",\"number\":0,\"pit\":1}", K::OutOfRange, "number"},
        {"{\"type\":\"move\",\"number\":99999999999999999999,\"pit\":1}", K::OutOfRange, "number"},
        {"{\"type\":\"propose\",\"id\":1,\"at\":3,\"what\":\"undo\",\"moves\":3}", K::OutOfRange, "moves"},
        {"{\"type\":\"propose\",\"id\":1,\"at\":0,\"what\":\"undo\",\"moves\":0}", K::OutOfRange, "moves"},
        {"{\"type\":\"propose\",\"id\":1,\"at\":3,\"what\":\"redo\"}", K::OutOfRange, "what"},
        {"{\"type\":\"propose\",\"id\":1,\"at\":3,\"what\":\"undo\",\"moves\":1,\"toMove\":0}", K::UnknownKey, "toMove"},
        {"{\"type\":\"propose\",\"id\":1,\"at\":0,\"what\":\"new\",\"counts\":" + counts13 + ",\"toMove\":0}", K::OutOfRange, "counts"},
        {"{\"type\":\"propose\",\"id\":1,\"at\":0,\"what\":\"new\",\"counts\":" + counts1201 + ",\"toMove\":0}", K::OutOfRange, "counts"},
        {"{\"type\":\"propose\",\"id\":1,\"at\":0,\"what\":\"new\",\"counts\":" + countsOver + ",\"toMove\":0}", K::OutOfRange, "counts"},
        {"{\"type\":\"propose\",\"id\":1,\"at\":0,\"what\":\"new\",\"counts\":[1,\"a\"],\"toMove\":0}", K::WrongKind, "counts"},
        {"{\"type\":\"propose\",\"id\":1,\"at\":0,\"what\":\"new\",\"counts\":[1,[2]],\"toMove\":0}", K::WrongKind, "counts"},
        {"{\"type\":\"answer\",\"id\":1,\"accept\":1}", K::WrongKind, "accept"},
        {"{" + hello + ",\"name\":\"A\\u0007\"}", K::OutOfRange, "name"},
        {"{" + hello + ",\"name\":\"A\xc2\x85\"}", K::OutOfRange, "name"},
        {"{" + hello + ",\"name\":\"A\\ud800\"}", K::BadText, "name"},
        {"{" + hello + ",\"name\":\"A\\udc00\\ud800\"}", K::BadText, "name"},
        {"{" + hello + ",\"name\":\"A\xc0\xaf\"}", K::BadText, "name"},
        {"{" + hello + ",\"name\":\"A\xed\xa0\x80\"}", K::BadText, "name"},
        {"{" + hello + ",\"name\":\"A\xff\"}", K::BadText, "name"},
        {"{\"type\":\"hello\",\"protocol\":\"other\",\"version\":1,\"role\":\"host\",\"name\":\"\",\"nonce\":\"" + nonce + "\"}",
         K::OutOfRange, "protocol"},
        {"{\"type\":\"hello\",\"protocol\":\"mirvel\",\"version\":0,\"role\":\"host\",\"name\":\"\",\"nonce\":\"" + nonce + "\"}",
         K::OutOfRange, "version"},
        {"{\"type\":\"hello\",\"protocol\":\"mirvel\",\"version\":1,\"role\":\"judge\",\"name\":\"\",\"nonce\":\"" + nonce + "\"}",
         K::OutOfRange, "role"},
        {"{\"type\":\"proof\",\"mac\":\"" + std::string(63, 'a') + "\"}", K::OutOfRange, "mac"},
        {"{\"type\":\"proof\",\"mac\":\"" + std::string(64, 'A') + "\"}", K::OutOfRange, "mac"},
        {"{\"type\":\"bye\",\"reason\":\"\"}", K::OutOfRange, "reason"},
        {"{\"type\":\"bye\",\"reason\":\"Quit\"}", K::OutOfRange, "reason"},
        {"{\"type\":\"bye\",\"reason\":\"" + std::string(33, 'q') + "\"}", K::OutOfRange, "reason"},
        {"{\"type\":\"ping\",\"a\":1,\"b\":2,\"c\":3,\"d\":4,\"e\":5,\"f\":6,\"g\":7,\"h\":8,\"i\":9,\"j\":10,\"k\":11,\"l\":12,\"m\":13,"
         "\"n\":14,\"o\":15,\"p\":16}",
         K::UnknownKey, "p"},
    };
    for (const auto& c : cases) {
        // A new fault for each case, so that nothing of the last one can pass for this one's.
        TLineFault fault;
        EXPECT_FALSE(Decoded(c.Line, fault)) << c.Line;
        EXPECT_EQ(fault.Kind, c.Kind) << c.Line;
        EXPECT_EQ(fault.Key, c.Key) << c.Line;
    }
}

TEST(MessageTest, TheFuzzTargetsSeedsAreLinesTheProgramWrites)
{
    // Each seed written-N is the line of the Nth example, so that the seeds follow the messages.
    const std::vector<TMessage> examples = Examples();
    for (std::size_t i = 0; i < examples.size(); ++i) {
        // The number is padded to two digits, counted from 0. The folder is a string literal given
        // by the build and joined to the name at compile time.
        QFile seed(QStringLiteral(MIRVEL_NET_CORPUS "/written-%1").arg(i, 2, 10, QChar(u'0')));
        ASSERT_TRUE(seed.open(QIODevice::ReadOnly)) << seed.fileName().toStdString();
        // Byte for byte, line feed included: a change in how messages are written needs the seed
        // files written anew.
        EXPECT_EQ(seed.readAll().toStdString(), Encoded(examples[i])) << seed.fileName().toStdString();
    }
}

TEST(CodeProofTest, ProofsAndHashesAreThoseOfTheProtocol)
{
    // The values of docs/network.md, computed there by another HMAC and SHA-256.
    EXPECT_EQ(HexOf(ProofOf("123456", TRole::Guest, Filled(0x11), Filled(0x22))),
              "d720d52c1543c1eec0fbcd7195736c44b72a83e833ec96a67cc6d74d1699f0a5");
    // The same code and nonces as above with the other role must give another mac, so a side
    // cannot answer with the very proof it was sent.
    EXPECT_EQ(HexOf(ProofOf("123456", TRole::Host, Filled(0x11), Filled(0x22))),
              "f72555a251b472b31f366e4fd7ae9309937a8d055e788920f0daed5f1303eee2");
    EXPECT_EQ(HexOf(LineHash(FourEach(), {}, 0)), "095bb54cf211c80a36e31cd977545eee295dfcfc436bcde5590249516948132d");
    // The number of moves is given apart from the pits, so a side can hash just the beginning of
    // its line and compare it with a peer that has fewer moves.
    EXPECT_EQ(HexOf(LineHash(FourEach(), {3, 9, 1}, 2)), "2fa5c278cfe58f01092cbcd42b43952aac24be8a05531be639c9328be5673162");

    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(IsInvitationCode(NewInvitationCode()));
    // The full-width digits are digits to Unicode, so a check by QChar::isDigit would let them
    // pass; a code is six ASCII digits.
    for (const QString code : {"12345", "1234567", "12345a", "１２３４５６", ""})
        EXPECT_FALSE(IsInvitationCode(code)) << code.toStdString();
    EXPECT_NE(NewNonce(), NewNonce());
}

TEST(PlayedLineTest, LinesCompareAsTheResumptionNeeds)
{
    // The host (player 0) holds the line 1, 7, 2, 3: the last two its own after an extra turn.
    TPlayedLine host{2, FourEach(), {1, 7, 2, 3}};
    // The message of a peer that holds only the first moves of the line: the hash covers just
    // those.
    const auto sync = [](const TPlayedLine& line, std::size_t moves) {
        return TSync{line.Number, line.Start, static_cast<int>(moves), LineHash(line.Start, line.Pits, moves)};
    };
    EXPECT_EQ(CompareLines(host, sync(host, 4), 0), TLineMatch::Same);
    // The peer has 1 and 7 and lacks 2 and 3, both player 0's own moves, so they can be sent
    // again. The last argument is the player who compares.
    EXPECT_EQ(CompareLines(host, sync(host, 2), 0), TLineMatch::TheyLack);
    // The guest's move 7 cannot be what the guest lacks.
    EXPECT_EQ(CompareLines(host, sync(host, 1), 0), TLineMatch::Different);
    TPlayedLine shorter = host;
    shorter.Pits.resize(2);
    // Seen from the guest, player 1, with 1 and 7 only: the two moves beyond are the host's. The
    // guest cannot work out the hash of four moves from its two, so the greater count has to be
    // enough here.
    EXPECT_EQ(CompareLines(shorter, sync(host, 4), 1), TLineMatch::WeLack);
    TSync otherHash = sync(host, 4);
    otherHash.Hash[0] ^= 1;
    EXPECT_EQ(CompareLines(host, otherHash, 0), TLineMatch::Different);
    TSync otherLine = sync(host, 4);
    // LineHash is not given the line's number, so this difference shows only if the numbers
    // themselves are compared.
    otherLine.Line = 3;
    EXPECT_EQ(CompareLines(host, otherLine, 0), TLineMatch::Different);
    TSync otherStart = sync(host, 4);
    // The hash in the message is still that of the host's own start, so it alone would not give
    // the difference away.
    otherStart.Start.ToMove = 1;
    EXPECT_EQ(CompareLines(host, otherStart, 0), TLineMatch::Different);
}

TEST(LinkEndTest, WhatCameIsShownAsPlainTextOfAFewDozenCharacters)
{
    // Control and format characters (an escape sequence, a right-to-left override), bytes that
    // are no UTF-8 and a character beyond the basic plane: what can be shown is, the rest as
    // U+FFFD, and no more than the first 60 characters.
    TLinkEnd end(TLinkEnd::TKind::Malformed);
    end.Fault.Kind = TLineFault::TKind::NotJson;
    end.Excerpt = "\x1b[31m\xe2\x80\xae\xff😀 " + std::string(100, 'x');
    const QString text = LinkEndText(end);
    // Nine characters come before the x's: U+FFFD for the escape, the four of [31m, U+FFFD for the
    // override and for the stray byte, the emoji and the space; 9 + 51 = 60. The emoji counts as
    // one, though it is two units in a QString.
    const QString shown = QString::fromUtf8("\xef\xbf\xbd[31m\xef\xbf\xbd\xef\xbf\xbd😀 ") + QString(51, u'x');
    EXPECT_TRUE(text.endsWith(QString::fromUtf8("„") + shown + QString::fromUtf8("”"))) << text.toStdString();
    EXPECT_TRUE(text.contains("1. bájt")) << text.toStdString();

    // A key of the other side's, and a reason of its bye, are shown the same way.
    TLinkEnd unknown(TLinkEnd::TKind::Malformed);
    // The byte 7f is a control character (delete), so it is replaced between the k and the y.
    unknown.Fault = {TLineFault::TKind::UnknownKey, "k\x7fy", 0};
    EXPECT_TRUE(LinkEndText(unknown).contains(QString::fromUtf8("ismeretlen kulcs: „k\xef\xbf\xbdy”"))) << LinkEndText(unknown).toStdString();
    EXPECT_TRUE(LinkEndText(LinkEndOfBye("tired")).contains(QString::fromUtf8("„tired”")));
    // A known reason becomes a kind of its own instead of being quoted, and ByeReason is then
    // null, which its callers must expect.
    EXPECT_EQ(LinkEndOfBye("quit").Kind, TLinkEnd::TKind::PeerLeft);
    EXPECT_EQ(LinkEndOfBye("quit").ByeReason(), nullptr);
}

TEST(AddressTest, HostsAndPortsAreReadAsAPlayerWritesThem)
{
    const struct {
        const char* Text;
        const char* Host;  // nullptr: not an address
        quint16 Port;
    } cases[] = {
        {"localhost:24680", "localhost", 24680},
        {"192.168.1.5:1", "192.168.1.5", 1},
        {"[::1]:24680", "::1", 24680},
        {"[fe80::1%eth0]:80", "fe80::1%eth0", 80},
        {"game-host.example.org:65535", "game-host.example.org", 65535},
        {"::1:24680", nullptr, 0},
        {"[::1]", nullptr, 0},
        {"[127.0.0.1]:80", nullptr, 0},
        {"host:0", nullptr, 0},
        {"host:65536", nullptr, 0},
        {"host:+80", nullptr, 0},
        {"host:", nullptr, 0},
        {":80", nullptr, 0},
        {"256.1.1.1:80", nullptr, 0},
        {"bad host:80", nullptr, 0},
        {"-host:80", nullptr, 0},
        {"host..x:80", nullptr, 0},
    };
    for (const auto& c : cases) {
        const std::optional<THostPort> read = ReadHostPort(QString::fromUtf8(c.Text));
        // Ends the test at the first wrong row; for the refused rows nothing more is looked at, so
        // their port 0 is only a filler.
        ASSERT_EQ(read.has_value(), c.Host != nullptr) << c.Text;
        if (read) {
            // The host comes back without its brackets but with the zone after the percent sign.
            EXPECT_EQ(read->Host, QString(c.Host)) << c.Text;
            EXPECT_EQ(read->Port, c.Port) << c.Text;
        }
    }
    EXPECT_EQ(ReadPort("24680"), std::optional<quint16>(24680));
    // The same number in Arabic-Indic digits is refused: only ASCII digits make a port.
    EXPECT_EQ(ReadPort("٢٤٦٨٠"), std::nullopt);

    // Loopback is among this machine's addresses, last, each with the port.
    const QStringList local = LocalAddresses(24680);
    // Must stop the test here, as back() may not be called on an empty list.
    ASSERT_FALSE(local.isEmpty());
    EXPECT_TRUE(local.back() == "127.0.0.1:24680" || local.back() == "[::1]:24680") << local.join(' ').toStdString();
    // What one player is shown, the other types in, so each address must be readable by
    // ReadHostPort, IPv6 ones with their brackets.
    for (const QString& address : local)
        EXPECT_TRUE(ReadHostPort(address)) << address.toStdString();
}
