// The statistics as their file holds them: a small text of lines, versioned, which a player
// can read, and which is read back strictly, every value within its bounds.
//
//     mirvel-statistics 1
//     earlier degree2 3 1 2 40 230 2 1      the games summed, by opponent: wins, draws, losses,
//                                           the best store, the stores' sum, the longest run
//                                           of wins, the run up to the last of them
//     game 9f3a0c1e5b7d2a44 degree2 win 40  a game kept one by one: its identity, the
//                                           opponent, how it ended, the counted player's store
//
// The opponents are written human, degree0 .. degree6, master and network; the outcomes win,
// draw and loss. Each line ends with a line feed. An opponent has at most one "earlier" line,
// a game's identity is on one line only, and there are at most MaxCountedGames games, in the
// order they were counted. Anything else makes the file damaged, at the first line that is
// not so; a file of another version is not read at all.
#pragma once

#include "Statistics.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The version this program writes and reads.
constexpr int StatisticsVersion = 1;
// A file holds MaxCountedGames lines of some 40 bytes and a line for each opponent; one
// beyond this is damaged, and is not read further.
constexpr std::size_t MaxStatisticsBytes = 256 * 1024;

std::string StatisticsText(const TStatistics& statistics);

// What can be wrong with a text; the window words it.
enum class TStatisticsFault {
    None,
    TooLong,       // beyond MaxStatisticsBytes
    NotStatistics, // its first line is not a version line
    OtherVersion,  // of a version this program does not know: not read, and not written over
    BadLine,       // a line that is neither an opponent's sum nor a game, or is not whole
    Impossible,    // numbers beyond their bounds, or that cannot belong together
    Twice,         // a second line for an opponent's sum or a game's identity
    TooManyGames,  // beyond MaxCountedGames
};

// What a text holds: the statistics, or what is wrong with it and at which line (from 1).
struct TStatisticsRead {
    std::optional<TStatistics> Statistics;
    TStatisticsFault Fault = TStatisticsFault::None;
    int FaultLine = 0;
};
TStatisticsRead ReadStatistics(std::string_view text);

// The opponent's name in the file.
const char* OpponentKey(TOpponent opponent);
