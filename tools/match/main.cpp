// mirvel-match: plays games between two computer strengths, or a strength and a random
// player, and prints the outcome.
//
//   mirvel-match [--games N] [--pieces N] [--limit N] [--seed N] PLAYER PLAYER
//   mirvel-match --soak SECONDS [--limit N] [--seed N]
//
// A PLAYER is a degree of the computer (0 .. 4 as the settings dialog offers them, up to the
// highest the search allows) or "random". The soak (Soak.h) plays the computer against itself
// at every pair of strengths 0 .. 4 and 4 to 6 balls per pit, until the time is up.
#include "Match.h"
#include "Soak.h"

#include "Position.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

void Usage()
{
    std::fprintf(stderr,
                 "usage: mirvel-match [--games N] [--pieces N] [--limit N] [--seed N] PLAYER PLAYER\n"
                 "       mirvel-match --soak SECONDS [--limit N] [--seed N]\n"
                 "  PLAYER   a degree of the computer, 0 .. %d, or \"random\"\n"
                 "  --games  games to play, the players changing sides after each (default 1000)\n"
                 "  --pieces balls per pit at the start, 1 .. %d (default 6)\n"
                 "  --limit  moves after which a game that is not over counts as unfinished (default 1000)\n"
                 "  --seed   seed of the first game; game g is seeded with it plus g (default 1)\n"
                 "  --soak   self-play games for that many seconds, counting the balls after every move\n",
                 MaxComputerPlayerDegree, MaxPiecesPerPit);
}

// The whole text is a decimal number within low .. high.
template <typename T>
bool ParseNumber(const char* text, T low, T high, T& value)
{
    const char* end = text + std::strlen(text);
    const auto [stop, error] = std::from_chars(text, end, value);
    return error == std::errc() && stop == end && stop != text && value >= low && value <= high;
}

bool ParsePlayer(const char* text, TPlayer& player)
{
    if (std::strcmp(text, "random") == 0) {
        player.Random = true;
        return true;
    }
    player.Random = false;
    return ParseNumber(text, 0, MaxComputerPlayerDegree, player.Degree);
}

std::string Name(const TPlayer& player)
{
    return player.Random ? "random" : "degree " + std::to_string(player.Degree);
}

void PrintDecisions(const TPlayer& player, std::int64_t decisions, double seconds)
{
    if (player.Random)
        std::printf("  %-10s chooses at random\n", Name(player).c_str());
    else if (decisions > 0)
        std::printf("  %-10s %.1f us per decision (%lld decisions)\n", Name(player).c_str(),
                    1e6 * seconds / static_cast<double>(decisions), static_cast<long long>(decisions));
}

} // namespace

int main(int argc, char** argv)
{
    TMatchOptions options;
    int soakSeconds = 0;
    TPlayer players[2];
    int playerCount = 0;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (arg[0] != '-') {
            if (playerCount == 2 || !ParsePlayer(arg, players[playerCount++])) {
                std::fprintf(stderr, "mirvel-match: \"%s\" is not a player\n", arg);
                Usage();
                return 2;
            }
            continue;
        }
        const bool known = std::strcmp(arg, "--games") == 0 || std::strcmp(arg, "--pieces") == 0 ||
                           std::strcmp(arg, "--limit") == 0 || std::strcmp(arg, "--seed") == 0 ||
                           std::strcmp(arg, "--soak") == 0;
        if (!known) {
            std::fprintf(stderr, "mirvel-match: unknown option %s\n", arg);
            Usage();
            return 2;
        }
        const char* value = i + 1 < argc ? argv[++i] : "";
        bool ok = false;
        if (std::strcmp(arg, "--games") == 0)
            ok = ParseNumber(value, 1, 100000000, options.Games);
        else if (std::strcmp(arg, "--pieces") == 0)
            ok = ParseNumber(value, 1, MaxPiecesPerPit, options.Pieces);
        else if (std::strcmp(arg, "--limit") == 0)
            ok = ParseNumber(value, 1, 100000000, options.MoveLimit);
        else if (std::strcmp(arg, "--soak") == 0)
            ok = ParseNumber(value, 1, 1000000, soakSeconds);
        else
            ok = ParseNumber(value, std::uint64_t{0}, UINT64_MAX, options.Seed);
        if (!ok) {
            std::fprintf(stderr, "mirvel-match: cannot use %s \"%s\"\n", arg, value);
            Usage();
            return 2;
        }
    }
    if (soakSeconds > 0) {
        if (playerCount != 0) {
            Usage();
            return 2;
        }
        const TSoakResult soak = Soak(soakSeconds, options.Seed, options.MoveLimit);
        std::printf("soak: %d games in %d s, %lld moves, %d unfinished after %d moves, seed %llu\n", soak.Games,
                    soakSeconds, static_cast<long long>(soak.Moves), soak.Unfinished, options.MoveLimit,
                    static_cast<unsigned long long>(options.Seed));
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

    const TMatchResult r = PlayMatch(players[0], players[1], options);

    const int finished = r.Wins + r.Draws + r.Losses;
    std::printf("%s against %s: %d games, %d balls per pit, sides alternating\n", Name(players[0]).c_str(),
                Name(players[1]).c_str(), options.Games, options.Pieces);
    std::printf("  %d wins, %d draws, %d losses", r.Wins, r.Draws, r.Losses);
    if (finished > 0)
        std::printf(": score %.1f%%", 100.0 * (r.Wins + 0.5 * r.Draws) / finished);
    std::printf("; %d unfinished after %d moves\n", r.Unfinished, options.MoveLimit);
    if (finished > 0)
        std::printf("  %.1f moves per finished game\n", static_cast<double>(r.FinishedMoves) / finished);
    PrintDecisions(players[0], r.Decisions[0], r.DecisionSeconds[0]);
    PrintDecisions(players[1], r.Decisions[1], r.DecisionSeconds[1]);
}
