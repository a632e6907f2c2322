/*
 * Turns the record of a link's end into what is done about it: whether the game may be resumed,
 * which word goes into our bye, and what the player reads. A bye from the other side takes the
 * opposite way, from its word to a record marked as said by it, which keeps a goodbye from being
 * answered with another. The wording picks the fields that belong to the kind, and bytes that came
 * over the link pass through one filter that shortens them and replaces unprintable characters
 * before they enter a sentence.
 */
#include "LinkEnd.h"

#include "Protocol.h"

#include <QCoreApplication>

namespace {

// The characters of what came that a message shows.
constexpr int ShownCharacters = 60;

// The pit as the player counts it on his row, 1 .. 6 in sowing order, as the keys play it.
QString PitWord(int pit)
{
    // Pits are numbered through both rows, so the remainder drops the row: with six pits a row,
    // pit 8 gives 8 % 6 + 1 = 3, the same word as pit 2.
    return QString::number(pit % WirePitsPerRow + 1);
}

// Words the fault as a fragment that LinkEndText puts in brackets. The key may be text the other
// side chose (an unknown key, or the type it named), so it is filtered like any other bytes that
// came.
QString FaultText(const TLineFault& fault)
{
    const QString key = ShownBytes(fault.Key);
    switch (fault.Kind) {
    case TLineFault::TKind::None:
    // At counts from 0 and the player reads from 1: a fault at the first byte is shown as byte 1.
    case TLineFault::TKind::NotJson: return QCoreApplication::translate("LinkEnd", "nem JSON (a hiba helye: %1. bájt)").arg(fault.At + 1);
    case TLineFault::TKind::NotObject: return QCoreApplication::translate("LinkEnd", "nem JSON-objektum");
    case TLineFault::TKind::WrongKind: return QCoreApplication::translate("LinkEnd", "rossz fajtájú érték: „%1”").arg(key);
    case TLineFault::TKind::OutOfRange: return QCoreApplication::translate("LinkEnd", "nem megengedett érték: „%1”").arg(key);
    case TLineFault::TKind::BadText: return QCoreApplication::translate("LinkEnd", "érvénytelen UTF-8 szöveg: „%1”").arg(key);
    case TLineFault::TKind::DuplicateKey: return QCoreApplication::translate("LinkEnd", "kétszer szereplő kulcs: „%1”").arg(key);
    case TLineFault::TKind::UnknownKey: return QCoreApplication::translate("LinkEnd", "ismeretlen kulcs: „%1”").arg(key);
    case TLineFault::TKind::MissingKey: return QCoreApplication::translate("LinkEnd", "hiányzó kulcs: „%1”").arg(key);
    case TLineFault::TKind::UnknownType: return QCoreApplication::translate("LinkEnd", "ismeretlen üzenetfajta: „%1”").arg(key);
    }
    return {};
}

} // namespace

bool TLinkEnd::Resumable() const
{
    // A kind not listed here ends the game for good, so a new kind is final until it is added.
    return Kind == TKind::Silent || Kind == TKind::Dropped || Kind == TKind::NotReading;
}

const char* TLinkEnd::ByeReason() const
{
    // WrongCode, OtherVersion, DifferentGames and GameInProgress can be our own finding or the
    // other side's word, and the kind alone does not tell which. Without this test a bye of
    // "wrong-code" would be answered with "wrong-code".
    if (Said)
        return nullptr;
    switch (Kind) {
    case TKind::Closed: return "quit";
    case TKind::Malformed: return "malformed";
    case TKind::Oversized: return "oversized";
    case TKind::Flood: return "flood";
    case TKind::Unexpected: return "unexpected";
    case TKind::OutOfTurn: return "out-of-turn";
    case TKind::NotItsPit: return "not-your-pit";
    case TKind::WrongNumber: return "wrong-number";
    case TKind::IllegalMove: return "illegal-move";
    // Shares its word with WrongCode: the other side reads either one through LinkEndOfBye as
    // WrongCode. Each word here must also pass IsReasonWord in Message.cpp, or the other side
    // would take the bye itself for a malformed message.
    case TKind::HostWithoutCode: return "wrong-code";
    case TKind::DifferentGames: return "different-games";
    case TKind::GameInProgress: return "game-in-progress";
    case TKind::WrongCode: return "wrong-code";
    case TKind::OtherVersion: return "other-version";
    // The dropped links, the failed handshakes and the kinds that stand for the other side's
    // goodbye have no word.
    default: return nullptr;
    }
}

// Five words have a kind of their own; "quit" becomes PeerLeft, not Closed, since it was the other
// side that closed. Any other word, such as "flood" or one this program does not know, becomes
// PeerEnded, and LinkEndText then quotes the word from Reason.
TLinkEnd LinkEndOfBye(const std::string& reason)
{
    TLinkEnd end;
    end.Reason = reason;
    end.Said = true;
    end.Kind = reason == "quit"               ? TLinkEnd::TKind::PeerLeft
               : reason == "wrong-code"       ? TLinkEnd::TKind::WrongCode
               : reason == "other-version"    ? TLinkEnd::TKind::OtherVersion
               : reason == "different-games"  ? TLinkEnd::TKind::DifferentGames
               : reason == "game-in-progress" ? TLinkEnd::TKind::GameInProgress
                                              : TLinkEnd::TKind::PeerEnded;
    return end;
}

QString LinkEndText(const TLinkEnd& end)
{
    const QString excerpt = ShownBytes(end.Excerpt);
    switch (end.Kind) {
    case TLinkEnd::TKind::Closed: return QCoreApplication::translate("LinkEnd", "A hálózati játék véget ért.");
    case TLinkEnd::TKind::Malformed:
        // Both texts go into one arg call, which fills the two places in a single pass. With
        // chained calls a "%2" inside the key that came would be taken for a place to fill.
        return QCoreApplication::translate("LinkEnd", "A másik fél hibás üzenetet küldött (%1): „%2”").arg(FaultText(end.Fault), excerpt);
    case TLinkEnd::TKind::Oversized:
        // The number is made a string first because the arg that takes several values at once
        // takes strings; an integer followed by another argument would select the overload with a
        // field width.
        return QCoreApplication::translate("LinkEnd", "A másik fél túl hosszú sort küldött (legfeljebb %1 bájt lehet): „%2…”").arg(QString::number(MaxLineBytes), excerpt);
    case TLinkEnd::TKind::Flood:
        return QCoreApplication::translate("LinkEnd", "A másik fél túl sok üzenetet küldött (másodpercenként legfeljebb %1 jöhet).").arg(MaxMessagesPerSecond);
    case TLinkEnd::TKind::Unexpected: return QCoreApplication::translate("LinkEnd", "A másik fél olyan üzenetet küldött, amely most nem jöhetett: „%1”").arg(excerpt);
    case TLinkEnd::TKind::OutOfTurn:
        return QCoreApplication::translate("LinkEnd", "A másik fél akkor lépett, amikor nem ő következett (%1. lépés, %2. gödör).").arg(QString::number(end.Number), PitWord(end.Pit));
    case TLinkEnd::TKind::NotItsPit:
        return QCoreApplication::translate("LinkEnd", "A másik fél a mi gödrünkből lépett volna (%1. lépés, %2. gödör).").arg(QString::number(end.Number), PitWord(end.Pit));
    case TLinkEnd::TKind::WrongNumber:
        return QCoreApplication::translate("LinkEnd", "A másik fél lépésének sorszáma hibás (jött: %1., várt: %2.).")
            .arg(QString::number(end.Number), QString::number(end.Expected));
    case TLinkEnd::TKind::IllegalMove:
        return QCoreApplication::translate("LinkEnd", "A másik fél szabálytalanul lépett (%1. lépés, %2. gödör).").arg(QString::number(end.Number), PitWord(end.Pit));
    case TLinkEnd::TKind::HostWithoutCode:
        return QCoreApplication::translate("LinkEnd", "A gazda nem igazolta a meghívókódot: talán nem a jó címre csatlakoztál.");
    case TLinkEnd::TKind::DifferentGames: return QCoreApplication::translate("LinkEnd", "A két fél nem ugyanazt a játszmát tartja: a játék nem folytatható.");
    case TLinkEnd::TKind::GameInProgress:
        return QCoreApplication::translate("LinkEnd", "A gazda egy megszakadt játszmát folytatna a korábbi vendégével: új vendég nem csatlakozhat.");
    case TLinkEnd::TKind::PeerLeft: return QCoreApplication::translate("LinkEnd", "A másik fél kilépett a játékból.");
    case TLinkEnd::TKind::WrongCode: return QCoreApplication::translate("LinkEnd", "A meghívókód nem jó.");
    case TLinkEnd::TKind::OtherVersion:
        return QCoreApplication::translate("LinkEnd", "A másik fél programja a hálózati játék olyan változatát beszéli, amelyet ez a program nem ismer.");
    case TLinkEnd::TKind::PeerEnded:
        return QCoreApplication::translate("LinkEnd", "A másik fél bontotta a kapcsolatot („%1”).").arg(ShownBytes(end.Reason));
    case TLinkEnd::TKind::Silent:
        // Whole seconds: the division drops a remainder, so 2500 milliseconds would read as 2.
        return QCoreApplication::translate("LinkEnd", "A másik fél %1 másodperce nem jelentkezik: a kapcsolat megszakadt.").arg(SilenceMilliseconds / 1000);
    case TLinkEnd::TKind::Dropped:
        return end.Detail.isEmpty() ? QCoreApplication::translate("LinkEnd", "Megszakadt a kapcsolat a másik féllel.")
                                    : QCoreApplication::translate("LinkEnd", "Megszakadt a kapcsolat a másik féllel: %1").arg(end.Detail);
    case TLinkEnd::TKind::NotReading: return QCoreApplication::translate("LinkEnd", "A másik fél nem fogadja, amit küldünk: a kapcsolat megszakadt.");
    case TLinkEnd::TKind::HandshakeTimeout:
        return QCoreApplication::translate("LinkEnd", "A másik fél %1 másodperc alatt nem mutatkozott be.").arg(HandshakeMilliseconds / 1000);
    case TLinkEnd::TKind::ConnectFailed: return QCoreApplication::translate("LinkEnd", "Nem sikerült kapcsolódni a gazdához: %1").arg(end.Detail);
    case TLinkEnd::TKind::ListenFailed: return QCoreApplication::translate("LinkEnd", "Nem lehet vendéget várni: %1").arg(end.Detail);
    }
    return {};
}

QString ShownBytes(const std::string& bytes)
{
    // A UTF-8 character has at most 4 bytes, so 60 characters need no more than 240, and a long
    // line is not converted whole. A cut inside a character does not show: at least 237 bytes
    // stand before it, which already make 60 characters.
    QString text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(std::min<std::size_t>(bytes.size(), ShownCharacters * 4)));
    QString shown;
    int characters = 0;
    // Counts characters, not UTF-16 units: a surrogate pair moves i by two, once in the body and
    // once here, but characters by one.
    for (qsizetype i = 0; i < text.size() && characters < ShownCharacters; ++i, ++characters) {
        const QChar c = text[i];
        // A pair is judged by its joined code point, since either half alone has the surrogate
        // category and would be hidden. Both halves are then kept or replaced together, so the
        // limit cannot cut a pair in two.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            const char32_t code = QChar::surrogateToUcs4(c, text[i + 1]);
            const QChar::Category category = QChar::category(code);
            if (category == QChar::Other_Format || category == QChar::Other_NotAssigned || category == QChar::Other_PrivateUse)
                shown += QChar(QChar::ReplacementCharacter);
            else
                shown += text.mid(i, 2);
            ++i;
            continue;
        }
        const QChar::Category category = c.category();
        // Line breaks and tabs are control characters, and the marks that turn the direction of
        // text are format characters: left in, they could rearrange the sentence around the
        // excerpt. Each one becomes a visible U+FFFD, so the count of characters stays true.
        const bool hidden = category == QChar::Other_Control || category == QChar::Other_Format || category == QChar::Other_Surrogate
                            || category == QChar::Other_NotAssigned || category == QChar::Other_PrivateUse;
        shown += hidden ? QChar(QChar::ReplacementCharacter) : c;
    }
    return shown;
}
