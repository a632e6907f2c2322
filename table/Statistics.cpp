/*
 * Turns a finished game's result into the outcome and store of one player, and tallies such games
 * by opponent. Recent games stay in a list; when it grows too long the oldest are folded into
 * sums, and Rows adds the remaining list to a copy of those sums. Both go through
 * TOpponentRecord::Add from the oldest game on, because a run of wins depends on that order.
 */
#include "Statistics.h"

#include <algorithm>

namespace {

// The game's outcome and store from the side of the player counted.
TCountedGame Counted(std::uint64_t id, const TGameResult& result, int counted, TOpponent opponent)
{
    TCountedGame game;
    game.Id = id;
    game.Opponent = opponent;
    // On a draw the two stores are equal, so WinnerStore serves whichever player is counted.
    if (result.Winner < 0) {
        game.Outcome = TOutcome::Draw;
        game.Store = result.WinnerStore;
    } else if (result.Winner == counted) {
        game.Outcome = TOutcome::Win;
        game.Store = result.WinnerStore;
    } else {
        game.Outcome = TOutcome::Loss;
        game.Store = result.LoserStore;
    }
    return game;
}

} // namespace

TCountedGame CountedGame(std::uint64_t id, const TGameResult& result, const TSettings& settings)
{
    const int computer = settings.ComputerPlayerIndex;
    // An index other than 0 or 1 means that no computer plays, and player 0 is counted. With the
    // computer at 0, player 1 is counted (1 - 0).
    const bool againstComputer = computer == 0 || computer == 1;
    TOpponent opponent = TOpponent::Human;
    if (againstComputer)
        opponent = settings.ComputerPlayerMaster ? TOpponent::Master : DegreeOpponent(settings.ComputerPlayerDegree);
    return Counted(id, result, againstComputer ? 1 - computer : 0, opponent);
}

TCountedGame NetworkCountedGame(std::uint64_t id, const TGameResult& result, int player)
{
    return Counted(id, result, player, TOpponent::Network);
}

void TOpponentRecord::Add(TOutcome outcome, int store)
{
    // A full record freezes as a whole, runs and best store included, so that its parts still
    // belong together.
    if (Games() >= MaxTally)
        return;
    store = std::clamp(store, 0, MaxStore);
    if (outcome == TOutcome::Win) {
        ++Wins;
        LongestStreak = std::max(LongestStreak, ++Streak);
    } else {
        ++(outcome == TOutcome::Draw ? Draws : Losses);
        Streak = 0;
    }
    BestStore = std::max(BestStore, store);
    StoreSum += store;
}

bool TOpponentRecord::Possible() const
{
    // For example 3 wins, 1 draw and 2 losses with a best store of 40 allow a sum up to 40 * 6 =
    // 240: 230 passes, 250 does not.
    const auto within = [](long long value, long long highest) { return value >= 0 && value <= highest; };
    return within(Wins, MaxTally) && within(Draws, MaxTally) && within(Losses, MaxTally) && Games() <= MaxTally &&
           within(BestStore, MaxStore) && within(StoreSum, static_cast<long long>(BestStore) * Games()) &&
           (Games() > 0 || BestStore == 0) && within(LongestStreak, Wins) && within(Streak, LongestStreak);
}

void TStatistics::Count(const TCountedGame& game)
{
    const auto same = std::find_if(Games.begin(), Games.end(), [&game](const TCountedGame& kept) { return kept.Id == game.Id; });
    if (same != Games.end()) {
        *same = game;
        return;
    }
    Games.push_back(game);
    if (Games.size() <= MaxCountedGames)
        return;
    // With 1001 games this is 1, and game 0 is folded; it must be added before the erase removes
    // it.
    const std::size_t oldest = Games.size() - MaxCountedGames;
    for (std::size_t i = 0; i < oldest; ++i)
        Earlier[static_cast<int>(Games[i].Opponent)].Add(Games[i].Outcome, Games[i].Store);
    Games.erase(Games.begin(), Games.begin() + static_cast<std::ptrdiff_t>(oldest));
}

TStatisticsRows TStatistics::Rows() const
{
    TStatisticsRows rows = Earlier;
    for (const TCountedGame& game : Games)
        rows[static_cast<int>(game.Opponent)].Add(game.Outcome, game.Store);
    return rows;
}
