// The network game's protocol in numbers (docs/network.md describes it whole): its version, the
// bounds on what the other side may send, its times, and how it numbers the pits. Plain C++, so
// that the reading of messages builds and is fuzzed without Qt.
#pragma once

#include <cstddef>

// The version this program speaks, the highest and the lowest: both sides speak the lower of
// their highest.
constexpr int ProtocolVersion = 1;
constexpr int LowestProtocolVersion = 1;

// A line holds at most this many bytes before its line feed: the longest message our program
// writes is a hello with a name of 1000 UTF-16 code units, at most 3000 bytes of UTF-8 and some
// 200 of keys and nonce.
constexpr std::size_t MaxLineBytes = 8192;
// At most this many messages arrive in any second: a game sends a few a minute, and a ping
// every few seconds.
constexpr int MaxMessagesPerSecond = 50;
// A player's name, in UTF-16 code units: the game's own bound (the options dialog, the settings,
// a saved game).
constexpr int MaxWireNameLength = 1000;
// A bye's reason: a word of letters, digits and hyphens.
constexpr std::size_t MaxReasonLength = 32;
// A move's number within its line.
constexpr int MaxMoveNumber = 1000 * 1000;

// The board as the protocol numbers it, as the game does: pits 0 .. 11, the host's (player 0)
// 0 .. 5 and the guest's (player 1) 6 .. 11, each row in sowing order; then the stores of
// player 0 and player 1.
constexpr int WirePlayers = 2;
constexpr int WirePitsPerRow = 6;
constexpr int WirePits = WirePlayers * WirePitsPerRow;
constexpr int WireFields = WirePits + WirePlayers;
constexpr int WireOwnerOf(int pit) { return pit / WirePitsPerRow; }
// A start holds at most the balls of twelve pits of the most a pit starts with (100).
constexpr int MaxWireBalls = WirePits * 100;

// The times, in milliseconds: a side that has sent nothing for a while sends a ping; a link
// silent for longer is dropped; a connection has so long to come through its handshake.
constexpr int PingMilliseconds = 5000;
constexpr int SilenceMilliseconds = 15000;
constexpr int HandshakeMilliseconds = 10000;
// After this many wrong codes in a row the host closes its port for a minute.
constexpr int WrongCodesBeforeLock = 3;
constexpr int LockMilliseconds = 60000;
// Connections in their handshake at the host at one time; any beyond are closed at once.
constexpr int MaxHandshakes = 4;
// Messages held until the game says whose turn it is; more is a flood.
constexpr int MaxHeldMessages = 64;
// Bytes sent and not yet taken by the other side; beyond, it is dropped.
constexpr long long MaxUnsentBytes = 64 * 1024;
// The port a host offers unless another is chosen.
constexpr int DefaultPort = 24680;
