// The messages of the link (docs/network.md), one a line: what each holds, read from a line
// with every key checked (its kind, its range, none unknown, none missing, none twice), and
// written as our program writes them. Plain C++, so that a fuzz target reads lines as the link
// does.
#pragma once

#include "JsonLine.h"
#include "Protocol.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

enum class TRole { Host, Guest };
// The player a role plays: the host player 0, the guest player 1.
constexpr int PlayerOf(TRole role) { return role == TRole::Host ? 0 : 1; }

// 32 bytes: a nonce, a proof, a hash; written as 64 lowercase hexadecimal digits.
using TDigest = std::array<std::uint8_t, 32>;

// Where a line starts: the ball counts of the fields (the pits 0 .. 11, then the stores of
// player 0 and 1) and the player to move.
struct TStart {
    std::array<int, WireFields> Counts{};
    int ToMove = 0;
    bool operator==(const TStart&) const = default;
};

struct THello {
    int Version = ProtocolVersion;
    TRole Role = TRole::Host;
    std::string Name;  // UTF-8, at most MaxWireNameLength UTF-16 code units, no control character
    TDigest Nonce{};
};

struct TProof {
    TDigest Mac{};
};

// A side's line played: which line of the link it is, its start, its moves and their hash.
struct TSync {
    int Line = 0;
    TStart Start;
    int Moves = 0;
    TDigest Hash{};
};

struct TMoveMessage {
    int Number = 1;
    int Pit = 0;
};

enum class TProposalKind { Undo, NewGame, Open };

struct TProposal {
    int Id = 1;
    // The moves of the line as the proposer saw it.
    int At = 0;
    TProposalKind What = TProposalKind::Undo;
    // Undo: the moves that stay, fewer than At. New game and open: the start of the new line.
    int Moves = 0;
    TStart Start;
};

struct TAnswer {
    int Id = 1;
    bool Accept = false;
};

struct TPing {};

struct TBye {
    std::string Reason;  // a word of letters, digits and hyphens, at most MaxReasonLength long
};

using TMessage = std::variant<THello, TProof, TSync, TMoveMessage, TProposal, TAnswer, TPing, TBye>;

// The message's "type".
const char* TypeName(const TMessage& message);

// The line our program writes for the message, with its line feed.
std::string Encoded(const TMessage& message);

// The message of the line (without its line feed); nothing, with the first fault, when the
// line holds none.
std::optional<TMessage> Decoded(std::string_view line, TLineFault& fault);

// The digest as 64 lowercase hexadecimal digits, and back; false when the text is not such.
std::string HexOf(const TDigest& digest);
bool DigestOf(std::string_view hex, TDigest& digest);
