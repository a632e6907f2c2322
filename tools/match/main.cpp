// mirvel-match: plays games between two players, each the computer at a degree, the computer
// at the master strength, or a random player, and prints the outcome.
//
//   mirvel-match [--games N] [--pieces N|N-M] [--limit N] [--seed N] [--master-time MS]
//                [--master-nodes N] PLAYER PLAYER
//   mirvel-match --soak SECONDS [--limit N] [--seed N]
//
// A PLAYER is a degree of the computer (0 .. 4 as the settings dialog offers them, up to the
// highest the search allows), "master" or "random". The soak (Soak.h) plays the computer
// against itself at every pair of strengths 0 .. 4 and 4 to 6 balls per pit, until the time is
// up.
#include "Match.h"
#include "Soak.h"

#include "Master.h"
#include "Position.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Goes to standard error, as each caller then gives up with exit status 2. The highest degree and
// ball count are filled in from the constants that the parsers check against, so the text follows
// them when they change.
void Usage()
{
    std::fprintf(stderr,
                 "usage: mirvel-match [--games N] [--pieces N|N-M] [--limit N] [--seed N] [--master-time MS]\n"
                 "                    [--master-nodes N] PLAYER PLAYER\n"
                 "       mirvel-match --soak SECONDS [--limit N] [--seed N]\n"
                 "  PLAYER   a degree of the computer, 0 .. %d, \"master\" or \"random\"\n"
                 "  --games  games to play, the players changing sides after each (default 1000)\n"
                 "  --pieces balls per pit at the start, 1 .. %d (default 6), or N-M: the counts\n"
                 "           N to M in turn, a pair of games (one from each side) with each\n"
                 "  --limit  moves after which a game that is not over counts as unfinished (default 1000)\n"
                 "  --seed   seed of the first game; game g is seeded with it plus g (default 1)\n"
                 "  --master-time   the master's time for a decision in milliseconds, 0 for none\n"
                 "                  (default 50; none when only --master-nodes is given)\n"
                 "  --master-nodes  the most positions the master searches for a decision (default no limit)\n"
                 "  --soak   self-play games for that many seconds, counting the balls after every move\n",
                 MaxComputerPlayerDegree, MaxPiecesPerPit);
}

// The whole text is a decimal number within low .. high.
template <typename T>
bool ParseNumber(const char* text, T low, T high, T& value)
{
    // from_chars takes no leading space or plus sign and reports overflow as an error. Comparing
    // stop with end refuses trailing text, so "12x" fails although 12 was read. The value may
    // already have been overwritten when the range check fails, so callers must not use it after
    // false. The bounds and the value must have the same type T, hence the typed bounds for the
    // 64-bit options.
    const char* end = text + std::strlen(text);
    const auto [stop, error] = std::from_chars(text, end, value);
    return error == std::errc() && stop == end && stop != text && value >= low && value <= high;
}

// N, or N-M with N <= M, each within 1 .. MaxPiecesPerPit.
bool ParsePieces(const char* text, TMatchOptions& options)
{
    const std::string whole = text;
    const std::size_t dash = whole.find('-');
    if (dash == std::string::npos) {
        if (!ParseNumber(text, 1, MaxPiecesPerPit, options.Pieces))
            return false;
        // Both ends must be set: with MostPieces left at its default of 6, a plain "3" would run
        // through 3 to 6 balls.
        options.MostPieces = options.Pieces;
        return true;
    }
    const std::string low = whole.substr(0, dash);
    const std::string high = whole.substr(dash + 1);
    // The order matters: the second call takes the low count just parsed as its lower bound, so
    // "4-6" passes and "6-4" fails. A leading dash leaves the low part without digits and fails as
    // well.
    return ParseNumber(low.c_str(), 1, MaxPiecesPerPit, options.Pieces) &&
           ParseNumber(high.c_str(), options.Pieces, MaxPiecesPerPit, options.MostPieces);
}

bool ParsePlayer(const char* text, TPlayer& player)
{
    // Starts from the defaults, so that at most one of the two flags is set and the degree stays 0
    // unless a number is given.
    player = TPlayer{};
    if (std::strcmp(text, "random") == 0) {
        player.Random = true;
        return true;
    }
    if (std::strcmp(text, "master") == 0) {
        player.Master = true;
        return true;
    }
    return ParseNumber(text, 0, MaxComputerPlayerDegree, player.Degree);
}

std::string Name(const TPlayer& player)
{
    return player.Random ? "random" : player.Master ? "master" : "degree " + std::to_string(player.Degree);
}

// The value below which the given share of the sorted values lies (the nearest rank).
template <typename T>
T Percentile(const std::vector<T>& sorted, double share)
{
    // Adding just under 1 before the fraction is cut off rounds up, while a product a hair above a
    // whole number through floating-point error stays at that number. For 250 values and a share
    // of 0.99, 247.5 becomes rank 248, which is index 247.
    const std::size_t rank = static_cast<std::size_t>(share * static_cast<double>(sorted.size()) + 0.999999);
    // The values must be sorted in rising order and must not be empty, since there would be no
    // rank to clamp to; callers check this first.
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

// The mean, median, 1st percentile and largest of the values.
void PrintSpread(const char* what, std::vector<int> values)
{
    // Takes its own copy of the values, since the percentiles need them sorted. The caller makes
    // sure there is at least one, for the mean divides by their number.
    double sum = 0;
    for (const int v : values)
        sum += v;
    std::sort(values.begin(), values.end());
    std::printf("  %-10s %s: mean %.1f, median %d, 1st percentile %d, deepest %d\n", "", what,
                sum / static_cast<double>(values.size()), Percentile(values, 0.5), Percentile(values, 0.01),
                values.back());
}

// The two lists of times are copies, sorted here for the percentiles. Each decision adds one entry
// to both, so the check for empty seconds covers the processor times too.
void PrintDecisions(const TPlayer& player, std::vector<double> seconds, std::vector<double> processorSeconds,
                    const std::vector<int>& depths, const std::vector<int>& plies)
{
    if (player.Random) {
        std::printf("  %-10s chooses at random\n", Name(player).c_str());
        return;
    }
    if (seconds.empty())
        return;
    double total = 0;
    for (const double s : seconds)
        total += s;
    std::sort(seconds.begin(), seconds.end());
    std::printf("  %-10s %.1f us per decision (%zu decisions): median %.3f ms, 99th percentile %.3f ms, "
                "longest %.3f ms\n",
                Name(player).c_str(), 1e6 * total / static_cast<double>(seconds.size()), seconds.size(),
                1e3 * Percentile(seconds, 0.5), 1e3 * Percentile(seconds, 0.99), 1e3 * seconds.back());
    // Sorted apart from the elapsed times, so the medians on the two lines may belong to different
    // decisions.
    std::sort(processorSeconds.begin(), processorSeconds.end());
    std::printf("  %-10s processor time: median %.3f ms, 99th percentile %.3f ms, longest %.3f ms\n", "",
                1e3 * Percentile(processorSeconds, 0.5), 1e3 * Percentile(processorSeconds, 0.99),
                1e3 * processorSeconds.back());
    // Only a master records depths, and it records its plies along with them, so a player at a
    // degree ends here.
    if (depths.empty())
        return;
    PrintSpread("depth reached in changes of turn", depths);
    PrintSpread("plies reached (its principal line)", plies);
}

} // namespace

int main(int argc, char** argv)
{
    TMatchOptions options;
    int soakSeconds = 0;
    // Tells a time that was asked for from the default, which the value alone cannot: someone may
    // give 50 themselves.
    bool masterTimeGiven = false;
    TPlayer players[2];
    int playerCount = 0;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (arg[0] != '-') {
            // The count is tested first, so a third player is refused before the array is indexed
            // past its end.
            if (playerCount == 2 || !ParsePlayer(arg, players[playerCount++])) {
                std::fprintf(stderr, "mirvel-match: \"%s\" is not a player\n", arg);
                Usage();
                return 2;
            }
            continue;
        }
        // An option has to be in this list and in the chain below. The chain's last branch takes
        // whatever is left as --seed, so a name added only here would silently set the seed.
        const bool known = std::strcmp(arg, "--games") == 0 || std::strcmp(arg, "--pieces") == 0 ||
                           std::strcmp(arg, "--limit") == 0 || std::strcmp(arg, "--seed") == 0 ||
                           std::strcmp(arg, "--soak") == 0 || std::strcmp(arg, "--master-time") == 0 ||
                           std::strcmp(arg, "--master-nodes") == 0;
        if (!known) {
            std::fprintf(stderr, "mirvel-match: unknown option %s\n", arg);
            Usage();
            return 2;
        }
        // The value is taken whatever it looks like, and the loop steps over it. So "--seed -5" is
        // refused as a bad value, not read as an unknown option "-5".
        const char* value = i + 1 < argc ? argv[++i] : "";
        bool ok = false;
        if (std::strcmp(arg, "--games") == 0)
            ok = ParseNumber(value, 1, 100000000, options.Games);
        else if (std::strcmp(arg, "--pieces") == 0)
            ok = ParsePieces(value, options);
        else if (std::strcmp(arg, "--limit") == 0)
            ok = ParseNumber(value, 1, 100000000, options.MoveLimit);
        else if (std::strcmp(arg, "--soak") == 0)
            ok = ParseNumber(value, 1, 1000000, soakSeconds);
        else if (std::strcmp(arg, "--master-time") == 0) {
            int milliseconds = 0;
            ok = ParseNumber(value, 0, 3600000, milliseconds);
            options.MasterTime = std::chrono::milliseconds(milliseconds);
            masterTimeGiven = true;
        } else if (std::strcmp(arg, "--master-nodes") == 0)
            ok = ParseNumber(value, std::int64_t{1}, INT64_MAX, options.MasterNodes);
        else
            ok = ParseNumber(value, std::uint64_t{0}, UINT64_MAX, options.Seed);
        if (!ok) {
            std::fprintf(stderr, "mirvel-match: cannot use %s \"%s\"\n", arg, value);
            Usage();
            return 2;
        }
    }
    // The parser accepts no soak below 1 second, so 0 means that none was asked for. The soak sets
    // its own strengths and balls per pit, which is why players beside it are an error.
    if (soakSeconds > 0) {
        if (playerCount != 0) {
            Usage();
            return 2;
        }
        const TSoakResult soak = Soak(soakSeconds, options.Seed, options.MoveLimit);
        std::printf("soak: %d games in %d s, %lld moves, %d unfinished after %d moves, seed %llu\n", soak.Games,
                    soakSeconds, static_cast<long long>(soak.Moves), soak.Unfinished, options.MoveLimit,
                    static_cast<unsigned long long>(options.Seed));
        // The totals are printed before the failure, so they show how far the soak came. Status 1
        // marks a failed count or a stuck game, and 2 stays for a wrong command line.
        if (!soak.Failure.empty()) {
            std::fprintf(stderr, "mirvel-match: %s\n", soak.Failure.c_str());
            return 1;
        }
        return 0;
    }
    if (playerCount != 2) {
        Usage();
        return 2;
    }
    // A budget of positions alone makes every game the same in every run.
    if (options.MasterNodes > 0 && !masterTimeGiven)
        options.MasterTime = {};
    const bool master = players[0].Master || players[1].Master;
    // Reached by "--master-time 0" without a node limit, which would leave the search with nothing
    // to stop it. Without a master the budget does not matter.
    if (master && options.MasterNodes == 0 && options.MasterTime.count() == 0) {
        std::fprintf(stderr, "mirvel-match: the master needs a time or a number of positions\n");
        return 2;
    }

    const TMatchResult r = PlayMatch(players[0], players[1], options);

    // Unfinished games are left out of the score and of the mean length. With 6 wins, 2 draws and
    // 2 losses the score is 100 * (6 + 1) / 10 = 70 %. When no game finished, both are left out to
    // avoid dividing by 0.
    const int finished = r.Wins + r.Draws + r.Losses;
    const std::string pieces = options.MostPieces > options.Pieces
                                   ? std::to_string(options.Pieces) + " to " + std::to_string(options.MostPieces)
                                   : std::to_string(options.Pieces);
    std::printf("%s against %s: %d games, %s balls per pit, sides alternating\n", Name(players[0]).c_str(),
                Name(players[1]).c_str(), options.Games, pieces.c_str());
    std::printf("  %d wins, %d draws, %d losses", r.Wins, r.Draws, r.Losses);
    if (finished > 0)
        std::printf(": score %.1f%%", 100.0 * (r.Wins + 0.5 * r.Draws) / finished);
    std::printf("; %d unfinished after %d moves\n", r.Unfinished, options.MoveLimit);
    if (finished > 0)
        std::printf("  %.1f moves per finished game\n", static_cast<double>(r.FinishedMoves) / finished);
    // Shows the budget after the defaults were settled above, with a limit of 0 left out. The time
    // is kept in microseconds, so 50000 prints as 50.0 ms.
    if (master) {
        std::printf("  the master's budget:");
        if (options.MasterNodes > 0)
            std::printf(" %lld positions", static_cast<long long>(options.MasterNodes));
        if (options.MasterTime.count() > 0)
            std::printf("%s %.1f ms", options.MasterNodes > 0 ? " and" : "", options.MasterTime.count() / 1000.0);
        std::printf(" a decision\n");
    }
    PrintDecisions(players[0], r.DecisionSeconds[0], r.DecisionProcessorSeconds[0], r.Depths[0], r.Plies[0]);
    PrintDecisions(players[1], r.DecisionSeconds[1], r.DecisionProcessorSeconds[1], r.Depths[1], r.Plies[1]);
}
