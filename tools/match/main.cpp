// mirvel-match: plays games between two players, each the computer at a degree, the computer
// at the master strength, or a random player, and prints the outcome.
//
//   mirvel-match [--games N] [--pieces N|N-M] [--limit N] [--seed N] [--master-time MS]
//                [--master-nodes N] [--table PATH|none] [--opening PLIES] PLAYER PLAYER
//   mirvel-match --soak SECONDS [--limit N] [--seed N]
//
// A PLAYER is a degree of the computer (0 .. 4 as the settings dialog offers them, up to the
// highest the search allows), "master", "master:MS" (the master with MS milliseconds a
// decision) or "random". The masters search with the endgame table the game keeps in the
// user's cache folder, built there first when it is not (EndgameFile.h), or with the one of
// --table, or with none. The soak (Soak.h) plays the computer against itself at every pair of
// strengths 0 .. 4 and 4 to 6 balls per pit, until the time is up.
#include "Match.h"
#include "Soak.h"

#include "EndgameFile.h"
#include "Master.h"
#include "Position.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Goes to standard error, so that standard output holds only results. The two numbers at the end
// fill the %d marks in order: the highest degree first, then the most balls per pit.
void Usage()
{
    std::fprintf(stderr,
                 "usage: mirvel-match [--games N] [--pieces N|N-M] [--limit N] [--seed N] [--master-time MS]\n"
                 "                    [--master-nodes N] [--table PATH|none] [--opening PLIES] PLAYER PLAYER\n"
                 "       mirvel-match --soak SECONDS [--limit N] [--seed N]\n"
                 "  PLAYER   a degree of the computer, 0 .. %d, \"master\", \"master:MS\" (its own time for a\n"
                 "           decision, 1 .. 60000 milliseconds, in place of --master-time) or \"random\"\n"
                 "  --games  games to play, the players changing sides after each (default 1000)\n"
                 "  --pieces balls per pit at the start, 1 .. %d (default 6), or N-M: the counts\n"
                 "           N to M in turn, a pair of games (one from each side) with each\n"
                 "  --limit  moves after which a game that is not over counts as unfinished (default 1000)\n"
                 "  --seed   seed of the first game; game g is seeded with it plus g (default 1)\n"
                 "  --master-time   the master's time for a decision in milliseconds, 0 for none\n"
                 "                  (default 50; none when only --master-nodes is given)\n"
                 "  --master-nodes  the most positions the master searches for a decision (default no limit)\n"
                 "  --table  the endgame table of the masters: a file, built there when it holds none, or\n"
                 "           \"none\" (default: the game's, in the cache folder, XDG_CACHE_HOME/Quildar/Mirvel)\n"
                 "  --opening  random moves that begin each pair of games, the same for both (default 0)\n"
                 "  --soak   self-play games for that many seconds, counting the balls after every move\n",
                 MaxComputerPlayerDegree, MaxPiecesPerPit);
}

// The whole text is a decimal number within low .. high.
template <typename T>
bool ParseNumber(const char* text, T low, T high, T& value)
{
    // from_chars works on a range and not up to a terminator, so it needs the end of the text.
    const char* end = text + std::strlen(text);
    const auto [stop, error] = std::from_chars(text, end, value);
    // The comparison of stop with end refuses trailing characters: "12x" stops at the x. A number
    // too large for T comes back as an error, while one merely outside low .. high has already
    // been written to value, so a caller must not use value after false.
    return error == std::errc() && stop == end && stop != text && value >= low && value <= high;
}

// N, or N-M with N <= M, each within 1 .. MaxPiecesPerPit.
bool ParsePieces(const char* text, TMatchOptions& options)
{
    const std::string whole = text;
    const std::size_t dash = whole.find('-');
    // A single count makes both ends equal, so each pair of games starts with the same number of
    // balls.
    if (dash == std::string::npos) {
        if (!ParseNumber(text, 1, MaxPiecesPerPit, options.Pieces))
            return false;
        options.MostPieces = options.Pieces;
        return true;
    }
    const std::string low = whole.substr(0, dash);
    const std::string high = whole.substr(dash + 1);
    // The first call must come first, because its result is the lower bound of the second: "4-6"
    // gives 4 and 6, while "6-4" fails as 4 is below 6. A text that begins with a dash fails on
    // its missing low end.
    return ParseNumber(low.c_str(), 1, MaxPiecesPerPit, options.Pieces) &&
           ParseNumber(high.c_str(), options.Pieces, MaxPiecesPerPit, options.MostPieces);
}

// The most milliseconds a master:MS may have for a decision.
constexpr int MostMasterMilliseconds = 60000;

// Tries the words first and takes anything else for a degree. On false the player may be half
// filled in, and main ends the program.
bool ParsePlayer(const char* text, TPlayer& player)
{
    // The defaults matter: a degree is recognised later by Random and Master both being false, and
    // a MasterTime of zero means the match's own time.
    player = TPlayer{};
    if (std::strcmp(text, "random") == 0) {
        player.Random = true;
        return true;
    }
    if (std::strcmp(text, "master") == 0) {
        player.Master = true;
        return true;
    }
    // The 7 is the length of "master:", so text + 7 is the number alone. "master:250" becomes 250
    // milliseconds, held as 250000 microseconds. Zero is refused, since it would mean the match's
    // time.
    if (std::strncmp(text, "master:", 7) == 0) {
        int milliseconds = 0;
        player.Master = ParseNumber(text + 7, 1, MostMasterMilliseconds, milliseconds);
        player.MasterTime = std::chrono::milliseconds(milliseconds);
        // Master holds whether the number was usable, so it serves as the answer too.
        return player.Master;
    }
    return ParseNumber(text, 0, MaxComputerPlayerDegree, player.Degree);
}

// The player's name in the output: the degree's, or as it was given.
std::string Name(const TPlayer& player, const char* given)
{
    // The given text is kept for a master so that "master:250" shows its time in the output.
    return player.Random || player.Master ? given : "degree " + std::to_string(player.Degree);
}

// The game's endgame table: XDG_CACHE_HOME/Quildar/Mirvel/endgame.table, or under ~/.cache
// when that is not set (as an absolute path), where the game keeps it.
std::string GameEndgameFile()
{
    // Either variable may be unset, which getenv tells by a null pointer. A relative
    // XDG_CACHE_HOME is passed over for HOME, and with neither the result is an empty name, which
    // main takes as no table.
    const char* cache = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    std::string folder;
    if (cache && cache[0] == '/')
        folder = cache;
    else if (home && home[0] != '\0')
        folder = std::string(home) + "/.cache";
    else
        return {};
    return folder + "/Quildar/Mirvel/endgame.table";
}

// The endgame table of the file, built and written there first when it holds none; says on
// standard error what it did.
std::optional<TEndgameTable> LoadEndgameTable(const std::string& file)
{
    using TStatus = TEndgameFileRead::TStatus;
    // This first read finds out whether a build is coming, so that the message and its reason
    // appear before the long wait and not after it.
    const TEndgameFileRead read = ReadEndgameFile(file, KeptEndgameBalls);
    if (read.Status == TStatus::Read)
        return std::move(read.Table);
    // The statuses without a text of their own fall through to the system's message for the error
    // number.
    const char* why = read.Status == TStatus::Missing ? "there is none"
                      : read.Status == TStatus::Damaged ? "it is damaged"
                      : read.Status == TStatus::OtherVersion ? "it is of another version"
                                                             : std::strerror(read.Error);
    std::fprintf(stderr, "mirvel-match: building the endgame table of up to %d balls into %s (%s)\n",
                 KeptEndgameBalls, file.c_str(), why);
    const auto start = std::chrono::steady_clock::now();
    const TEndgameLoad load = ReadOrBuildEndgameFile(file, {KeptEndgameBalls, 2, nullptr});
    std::fprintf(stderr, "mirvel-match: built in %.1f s\n",
                 std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    // A failed write is only reported: the table is still returned, and the match is played with
    // it.
    if (load.WriteFailure)
        std::fprintf(stderr, "mirvel-match: the endgame table is not kept: %s: %s\n", load.WriteFailure->File.c_str(),
                     std::strerror(load.WriteFailure->Error));
    return load.Table;
}

// The value below which the given share of the sorted values lies (the nearest rank).
template <typename T>
T Percentile(const std::vector<T>& sorted, double share)
{
    // Adding just under one and cutting off the fraction rounds up to a rank counted from 1. For 5
    // values and a share of 0.5, 2.5 becomes 3.499999 and so rank 3, the middle one.
    const std::size_t rank = static_cast<std::size_t>(share * static_cast<double>(sorted.size()) + 0.999999);
    // The clamp keeps the rank within the values and the - 1 turns it into an index. The values
    // must be sorted and there must be at least one, which the callers check before they print.
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

// The mean, median, 1st percentile and largest of the values.
void PrintSpread(const char* what, std::vector<int> values)
{
    // A double keeps the mean's fraction and cannot overflow as an int sum could.
    double sum = 0;
    for (const int v : values)
        sum += v;
    // The vector was passed by value, so sorting it leaves the match's result as it was. The
    // percentiles and back() both depend on this order.
    std::sort(values.begin(), values.end());
    std::printf("  %-10s %s: mean %.1f, median %d, 1st percentile %d, deepest %d\n", "", what,
                sum / static_cast<double>(values.size()), Percentile(values, 0.5), Percentile(values, 0.01),
                values.back());
}

// Prints the figures of one player; who is the index of his entries in the arrays of the result
// and must match the player passed. The lines go from what each computer player has to what only a
// master has.
void PrintDecisions(const TPlayer& player, const char* given, const TMatchResult& r, int who)
{
    const std::string name = Name(player, given);
    if (player.Random) {
        std::printf("  %-10s chooses at random\n", name.c_str());
        return;
    }
    // Copies, because they are sorted below and the result is const.
    std::vector<double> seconds = r.DecisionSeconds[who];
    std::vector<double> processorSeconds = r.DecisionProcessorSeconds[who];
    const std::vector<int>& depths = r.Depths[who];
    const std::vector<int>& plies = r.Plies[who];
    // Without a decision there is no mean to divide and no percentile to pick.
    if (seconds.empty())
        return;
    double total = 0;
    for (const double s : seconds)
        total += s;
    std::sort(seconds.begin(), seconds.end());
    // The times are in seconds: 1e6 turns them into microseconds and 1e3 into milliseconds. Ten
    // decisions that took 0.5 seconds together show as 50000.0 us per decision.
    std::printf("  %-10s %.1f us per decision (%zu decisions): median %.3f ms, 99th percentile %.3f ms, "
                "longest %.3f ms\n",
                name.c_str(), 1e6 * total / static_cast<double>(seconds.size()), seconds.size(),
                1e3 * Percentile(seconds, 0.5), 1e3 * Percentile(seconds, 0.99), 1e3 * seconds.back());
    std::sort(processorSeconds.begin(), processorSeconds.end());
    std::printf("  %-10s processor time: median %.3f ms, 99th percentile %.3f ms, longest %.3f ms\n", "",
                1e3 * Percentile(processorSeconds, 0.5), 1e3 * Percentile(processorSeconds, 0.99),
                1e3 * processorSeconds.back());
    if (!player.Master)
        return;
    std::vector<double> searched = r.SearchedSeconds[who];
    std::sort(searched.begin(), searched.end());
    // This can be empty although decisions were made, when the endgame table made all of them; the
    // depths below are checked for the same reason.
    if (!searched.empty())
        std::printf("  %-10s searched (%zu decisions, %d more from the endgame table): median %.3f ms, "
                    "99th percentile %.3f ms\n",
                    "", searched.size(), r.EndgameDecisions[who], 1e3 * Percentile(searched, 0.5),
                    1e3 * Percentile(searched, 0.99));
    if (depths.empty())
        return;
    PrintSpread("depth reached in changes of turn", depths);
    PrintSpread("plies reached (its principal line)", plies);
}

} // namespace

// Reads the options and players, then runs either the soak or one match. The exit status is 2 for
// a command line it cannot use, 1 for a soak that failed and 0 otherwise.
int main(int argc, char** argv)
{
    TMatchOptions options;
    int soakSeconds = 0;
    bool masterTimeGiven = false;
    TPlayer players[2];
    const char* given[2] = {"", ""};
    int playerCount = 0;
    // The default must be set before the options are read, so that --table can replace it.
    std::string tableFile = GameEndgameFile();
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        // The first character alone decides, so options and players may be mixed in any order, and
        // "-1" is reported as an unknown option and not as a bad degree.
        if (arg[0] != '-') {
            if (playerCount < 2)
                given[playerCount] = arg;
            // A third player is refused before ParsePlayer runs, which keeps the index within the
            // two entries. The count goes up in the same step that fills the entry.
            if (playerCount == 2 || !ParsePlayer(arg, players[playerCount++])) {
                std::fprintf(stderr, "mirvel-match: \"%s\" is not a player\n", arg);
                Usage();
                return 2;
            }
            continue;
        }
        const bool known = std::strcmp(arg, "--games") == 0 || std::strcmp(arg, "--pieces") == 0 ||
                           std::strcmp(arg, "--limit") == 0 || std::strcmp(arg, "--seed") == 0 ||
                           std::strcmp(arg, "--soak") == 0 || std::strcmp(arg, "--master-time") == 0 ||
                           std::strcmp(arg, "--master-nodes") == 0 || std::strcmp(arg, "--table") == 0 ||
                           std::strcmp(arg, "--opening") == 0;
        // Checked before a value is taken, and needed by the chain below, whose last branch treats
        // whatever is left as --seed.
        if (!known) {
            std::fprintf(stderr, "mirvel-match: unknown option %s\n", arg);
            Usage();
            return 2;
        }
        // Moving i on here keeps the value from being read as a player or an option in the next
        // round. The bound is tested first, since the last option on the line may have nothing
        // after it.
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
            // Zero is allowed here, unlike for master:MS, and means no limit of time; whether that
            // leaves a master without a budget is checked once all options are known.
            ok = ParseNumber(value, 0, 3600000, milliseconds);
            options.MasterTime = std::chrono::milliseconds(milliseconds);
            masterTimeGiven = true;
        } else if (std::strcmp(arg, "--master-nodes") == 0)
            ok = ParseNumber(value, std::int64_t{1}, INT64_MAX, options.MasterNodes);
        else if (std::strcmp(arg, "--table") == 0) {
            // An empty name stands for no table from here on, so an empty path is refused instead
            // of quietly meaning the same. A file really called none can be given as ./none.
            tableFile = std::strcmp(value, "none") == 0 ? std::string() : std::string(value);
            ok = value[0] != '\0';
        } else if (std::strcmp(arg, "--opening") == 0)
            ok = ParseNumber(value, 0, 1000, options.Opening);
        else
            ok = ParseNumber(value, std::uint64_t{0}, UINT64_MAX, options.Seed);
        if (!ok) {
            std::fprintf(stderr, "mirvel-match: cannot use %s \"%s\"\n", arg, value);
            Usage();
            return 2;
        }
    }
    // Zero means that no soak was asked for, which is why --soak accepts only 1 or more. Of the
    // other options the soak uses just the seed and the move limit.
    if (soakSeconds > 0) {
        if (playerCount != 0) {
            Usage();
            return 2;
        }
        const TSoakResult soak = Soak(soakSeconds, options.Seed, options.MoveLimit);
        std::printf("soak: %d games in %d s, %lld moves, %d unfinished after %d moves, seed %llu\n", soak.Games,
                    soakSeconds, static_cast<long long>(soak.Moves), soak.Unfinished, options.MoveLimit,
                    static_cast<unsigned long long>(options.Seed));
        // The summary above is printed in either case, and its game count leaves out the game that
        // failed.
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
    for (const TPlayer& player : players) {
        // The check is made for each player: with --master-time 0 and no --master-nodes,
        // "master:100" can still play but plain "master" cannot.
        if (player.Master && options.MasterNodes == 0 && options.MasterTime.count() == 0 &&
            player.MasterTime.count() == 0) {
            std::fprintf(stderr, "mirvel-match: the master needs a time or a number of positions\n");
            return 2;
        }
    }
    // The options hold only a pointer to this table, so it must live until the match has been
    // played and its size printed below.
    std::optional<TEndgameTable> table;
    // Without a master nothing would use the table, so a match of degrees or random players never
    // waits for it to be built.
    if (master && !tableFile.empty()) {
        table = LoadEndgameTable(tableFile);
        options.Endgame = table ? &*table : nullptr;
    }

    const TMatchResult r = PlayMatch(players[0], players[1], options);

    // Unfinished games stay out of the score and of the moves per game. When every game hit the
    // limit this is zero, hence the checks before both divisions.
    const int finished = r.Wins + r.Draws + r.Losses;
    const std::string pieces = options.MostPieces > options.Pieces
                                   ? std::to_string(options.Pieces) + " to " + std::to_string(options.MostPieces)
                                   : std::to_string(options.Pieces);
    std::printf("%s against %s: %d games, %s balls per pit, sides alternating", Name(players[0], given[0]).c_str(),
                Name(players[1], given[1]).c_str(), options.Games, pieces.c_str());
    if (options.Opening > 0)
        std::printf(", %d random moves first", options.Opening);
    std::printf("\n");
    std::printf("  %d wins, %d draws, %d losses", r.Wins, r.Draws, r.Losses);
    // A draw counts half a win: 6 wins, 2 draws and 2 losses give 7 points of 10, a score of
    // 70.0%.
    if (finished > 0)
        std::printf(": score %.1f%%", 100.0 * (r.Wins + 0.5 * r.Draws) / finished);
    std::printf("; %d unfinished after %d moves\n", r.Unfinished, options.MoveLimit);
    if (finished > 0)
        std::printf("  %.1f moves per finished game\n", static_cast<double>(r.FinishedMoves) / finished);
    if (master) {
        // Shows the budget the match really used, after a default time has been dropped for
        // --master-nodes alone. Times are held in microseconds, so 50000 prints as 50.0 ms.
        std::printf("  the master's budget:");
        if (options.MasterNodes > 0)
            std::printf(" %lld positions", static_cast<long long>(options.MasterNodes));
        if (options.MasterTime.count() > 0)
            std::printf("%s %.1f ms", options.MasterNodes > 0 ? " and" : "", options.MasterTime.count() / 1000.0);
        std::printf(" a decision");
        // A player with a time of his own is listed after the common budget, since that time
        // replaces the common one for him.
        for (int who = 0; who < 2; ++who)
            if (players[who].MasterTime.count() > 0)
                std::printf(", %s %.1f ms", given[who], players[who].MasterTime.count() / 1000.0);
        if (options.Endgame)
            std::printf("; the endgame table of up to %d balls from %s", options.Endgame->Balls(), tableFile.c_str());
        else
            std::printf("; no endgame table");
        std::printf("\n");
    }
    for (int who = 0; who < 2; ++who)
        PrintDecisions(players[who], given[who], r, who);
}
