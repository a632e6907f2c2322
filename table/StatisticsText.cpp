/*
 * Writes the statistics as lines of text and parses such text back. Writer and reader share the
 * key tables, where a word's index is its enum value, and they must agree on the order of the
 * numbers in a line. Reading checks the size, then the version line, then each further line in
 * turn. The first fault ends it: what was gathered so far is dropped, and only the fault and its
 * line number are returned.
 */
#include "StatisticsText.h"

#include <array>
#include <cstdio>
#include <set>
#include <vector>

namespace {

// In the order of TOpponent, since the index is cast to the enum and back. A key too few would
// leave a null pointer at the end, which KeyIndex must not compare with.
const char* const OpponentKeys[OpponentCount] = {"human",   "degree0", "degree1", "degree2", "degree3",
                                                 "degree4", "degree5", "degree6", "master",  "network"};
// In the order of TOutcome, for the same casts.
const char* const OutcomeKeys[] = {"win", "draw", "loss"};
// The space at the end belongs to the prefix, so the version's digits follow it directly.
constexpr std::string_view VersionLinePrefix = "mirvel-statistics ";
// An identity is written as 16 hexadecimal digits.
constexpr std::size_t IdDigits = 16;

std::string VersionLine(int version)
{
    return std::string(VersionLinePrefix) + std::to_string(version);
}

// The line's words, split at single spaces; empty words where two spaces meet.
std::vector<std::string_view> Words(std::string_view line)
{
    // There is at least one word, even for an empty line, so the reader may look at words[0]
    // unchecked. A doubled space adds an empty word, which makes the word count wrong and the line
    // is refused. The words are views into the caller's text.
    std::vector<std::string_view> words;
    for (std::size_t at = 0;;) {
        const std::size_t space = line.find(' ', at);
        words.push_back(line.substr(at, space == std::string_view::npos ? std::string_view::npos : space - at));
        if (space == std::string_view::npos)
            return words;
        at = space + 1;
    }
}

// A number of decimal digits alone, up to the bound.
std::optional<long long> Number(std::string_view word, long long highest)
{
    if (word.empty() || word.size() > 19)
        return std::nullopt;
    long long value = 0;
    for (const char digit : word) {
        if (digit < '0' || digit > '9')
            return std::nullopt;
        value = value * 10 + (digit - '0');
        // Tested after each digit, so the value stops growing once it passes the bound: with a
        // bound of 300, "3015" ends at 301. Leading zeros are accepted.
        if (value > highest)
            return std::nullopt;
    }
    return value;
}

// Takes exactly the form the writer's %016llx gives, 16 lowercase digits with leading zeros, so an
// identity has a single spelling. Zero is refused; it is the Id of a TCountedGame that was given
// none.
std::optional<std::uint64_t> Identity(std::string_view word)
{
    if (word.size() != IdDigits)
        return std::nullopt;
    std::uint64_t id = 0;
    for (const char digit : word) {
        int value = 0;
        if (digit >= '0' && digit <= '9')
            value = digit - '0';
        else if (digit >= 'a' && digit <= 'f')
            value = digit - 'a' + 10;
        else
            return std::nullopt;
        // Each digit shifts the earlier ones up by four bits: "a3" at the end adds 10 * 16 + 3 =
        // 163.
        id = id << 4 | static_cast<std::uint64_t>(value);
    }
    if (id == 0)
        return std::nullopt;
    return id;
}

// The index of the word in the table, which the callers cast to the enum; -1 when it is not there.
// Case matters.
template <std::size_t N>
int KeyIndex(std::string_view word, const char* const (&keys)[N])
{
    for (std::size_t i = 0; i < N; ++i)
        if (word == keys[i])
            return static_cast<int>(i);
    return -1;
}

// Leaves Statistics empty, which is how a caller can tell a failed read.
TStatisticsRead Fault(TStatisticsFault fault, int line)
{
    TStatisticsRead read;
    read.Fault = fault;
    read.FaultLine = line;
    return read;
}

} // namespace

const char* OpponentKey(TOpponent opponent)
{
    return OpponentKeys[static_cast<int>(opponent)];
}

std::string StatisticsText(const TStatistics& statistics)
{
    std::string text = VersionLine(StatisticsVersion) + '\n';
    for (int opponent = 0; opponent < OpponentCount; ++opponent) {
        const TOpponentRecord& sum = statistics.Earlier[opponent];
        // An opponent without summed games gets no line; the reader leaves such a record at its
        // zeros.
        if (sum == TOpponentRecord{})
            continue;
        text += std::string("earlier ") + OpponentKeys[opponent];
        // ReadStatistics takes these seven numbers by position, so a change of order here must be
        // made there too. The casts give the list a single element type.
        for (const long long number : {static_cast<long long>(sum.Wins), static_cast<long long>(sum.Draws),
                                       static_cast<long long>(sum.Losses), static_cast<long long>(sum.BestStore), sum.StoreSum,
                                       static_cast<long long>(sum.LongestStreak), static_cast<long long>(sum.Streak)})
            text += ' ' + std::to_string(number);
        text += '\n';
    }
    for (const TCountedGame& game : statistics.Games) {
        // One byte more than the digits, for the terminating null.
        char id[IdDigits + 1];
        std::snprintf(id, sizeof id, "%016llx", static_cast<unsigned long long>(game.Id));
        text += std::string("game ") + id + ' ' + OpponentKeys[static_cast<int>(game.Opponent)] + ' ' +
                OutcomeKeys[static_cast<int>(game.Outcome)] + ' ' + std::to_string(game.Store) + '\n';
    }
    return text;
}

TStatisticsRead ReadStatistics(std::string_view text)
{
    if (text.size() > MaxStatisticsBytes)
        return Fault(TStatisticsFault::TooLong, 0);
    const std::size_t firstEnd = text.find('\n');
    // Without a line feed this is the whole text. That is reported only after the version check,
    // so a text of another version is still named as such.
    const std::string_view first = text.substr(0, firstEnd);
    if (first.substr(0, VersionLinePrefix.size()) != VersionLinePrefix)
        return Fault(TStatisticsFault::NotStatistics, 1);
    const std::optional<long long> version = Number(first.substr(VersionLinePrefix.size()), MaxTally);
    if (!version)
        return Fault(TStatisticsFault::NotStatistics, 1);
    if (*version != StatisticsVersion)
        return Fault(TStatisticsFault::OtherVersion, 1);
    if (firstEnd == std::string_view::npos)
        return Fault(TStatisticsFault::BadLine, 1);

    TStatistics statistics;
    // Kept apart from the sums, because a line of zeros leaves a record that looks as if no line
    // had been read.
    std::array<bool, OpponentCount> summed{};
    std::set<std::uint64_t> ids;
    int number = 1;
    // A line feed at the very end finishes the loop; an empty line before it is a BadLine.
    for (std::size_t at = firstEnd + 1; at < text.size();) {
        ++number;
        const std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos)
            return Fault(TStatisticsFault::BadLine, number);
        const std::vector<std::string_view> words = Words(text.substr(at, end - at));
        at = end + 1;
        if (words[0] == "earlier" && words.size() == 9 && KeyIndex(words[1], OpponentKeys) >= 0) {
            const int opponent = KeyIndex(words[1], OpponentKeys);
            std::array<long long, 7> values{};
            for (std::size_t i = 0; i < values.size(); ++i) {
                // Only the fifth number, the sum of the stores, may exceed MaxTally. The others
                // stay within it and so fit the int fields they are cast to below.
                const long long highest = i == 4 ? static_cast<long long>(MaxTally) * MaxStore : MaxTally;
                const std::optional<long long> value = Number(words[2 + i], highest);
                if (!value)
                    return Fault(TStatisticsFault::Impossible, number);
                values[i] = *value;
            }
            TOpponentRecord sum;
            sum.Wins = static_cast<int>(values[0]);
            sum.Draws = static_cast<int>(values[1]);
            sum.Losses = static_cast<int>(values[2]);
            sum.BestStore = static_cast<int>(values[3]);
            sum.StoreSum = values[4];
            sum.LongestStreak = static_cast<int>(values[5]);
            sum.Streak = static_cast<int>(values[6]);
            if (!sum.Possible())
                return Fault(TStatisticsFault::Impossible, number);
            if (summed[opponent])
                return Fault(TStatisticsFault::Twice, number);
            summed[opponent] = true;
            statistics.Earlier[opponent] = sum;
        } else if (words[0] == "game" && words.size() == 5 && KeyIndex(words[2], OpponentKeys) >= 0 &&
                   KeyIndex(words[3], OutcomeKeys) >= 0) {
            const std::optional<std::uint64_t> id = Identity(words[1]);
            const std::optional<long long> store = Number(words[4], MaxStore);
            if (!id || !store)
                return Fault(TStatisticsFault::Impossible, number);
            // The insertion fails when an earlier line had the same identity.
            if (!ids.insert(*id).second)
                return Fault(TStatisticsFault::Twice, number);
            // Checked before adding, so the list may reach MaxCountedGames, and the next game line
            // is the fault.
            if (statistics.Games.size() == MaxCountedGames)
                return Fault(TStatisticsFault::TooManyGames, number);
            statistics.Games.push_back({*id, static_cast<TOpponent>(KeyIndex(words[2], OpponentKeys)),
                                        static_cast<TOutcome>(KeyIndex(words[3], OutcomeKeys)), static_cast<int>(*store)});
        } else {
            // An unknown opponent or outcome word, or a wrong number of words, ends here, while a
            // bad number in a line of the right shape is Impossible.
            return Fault(TStatisticsFault::BadLine, number);
        }
    }
    TStatisticsRead read;
    read.Statistics = std::move(statistics);
    return read;
}
