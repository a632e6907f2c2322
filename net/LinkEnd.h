// Why a link ends, or is dropped: what came (a message at fault, the other side's goodbye),
// what did not (silence), or what the system said; worded for the player in the interface's
// language, each naming what came. A link that is dropped may be resumed; one that ends may not.
#pragma once

#include "JsonLine.h"

#include <QString>

#include <string>

struct TLinkEnd {
    enum class TKind {
        Closed,            // we closed it
        // What came, at fault: the link ends and we say why in a bye.
        Malformed,         // a line that is no message (Fault, Excerpt)
        Oversized,         // a line beyond MaxLineBytes (Excerpt)
        Flood,             // more than MaxMessagesPerSecond, or too many held
        Unexpected,        // a message that has no place here (Excerpt)
        OutOfTurn,         // a move when the other side was not to move (Number, Pit)
        NotItsPit,         // a move on a pit of ours (Number, Pit)
        WrongNumber,       // a move numbered other than the next (Number, Expected)
        IllegalMove,       // a move our board does not allow (Number, Pit)
        HostWithoutCode,   // the host did not prove the code
        DifferentGames,    // the lines compared disagree
        GameInProgress,    // the host waits for its own guest to come back
        // The other side's goodbye.
        PeerLeft,          // its player closed the game
        WrongCode,         // the host found our code wrong
        OtherVersion,      // no version is spoken by both
        PeerEnded,         // for another reason (Reason), or one unknown
        // Nothing more comes: the link is dropped, and may be resumed.
        Silent,            // nothing for SilenceMilliseconds
        Dropped,           // the connection went (Detail: the system's words)
        NotReading,        // the other side takes nothing of what we send
        // The handshake did not come through.
        HandshakeTimeout,  // not within HandshakeMilliseconds
        ConnectFailed,     // the host cannot be reached (Detail)
        ListenFailed,      // the port cannot be listened on (Detail)
    };
    TLinkEnd() = default;
    TLinkEnd(TKind kind) : Kind(kind) {}

    TKind Kind = TKind::Closed;
    TLineFault Fault;
    // The first bytes of what came, as they came.
    std::string Excerpt;
    int Number = 0;
    int Pit = 0;
    int Expected = 0;
    QString Detail;
    std::string Reason;
    // The other side said it, in its bye: nothing is said back.
    bool Said = false;

    // The game may go on after it: the guest may come back.
    bool Resumable() const;
    // The word we say in our bye; none when we say none (the link is dropped, or it was the
    // other side that said goodbye).
    const char* ByeReason() const;
};

// Why the other side said goodbye, from its bye's reason.
TLinkEnd LinkEndOfBye(const std::string& reason);
// What the player is told, in the interface's language: plain text, to be shown as such.
QString LinkEndText(const TLinkEnd& end);
// Bytes that came, as plain text for the player: at most a few dozen characters, whatever is
// not well-formed UTF-8 or cannot be shown (a control or format character) as U+FFFD.
QString ShownBytes(const std::string& bytes);
