// The moves of the game: sowing with presentation, the playable pits, the end and the result.
#include "Sowing.h"

// The turn passes before the last ball is shown, so the new player's name is already bold and
// his pits playable while that ball rolls; the observer hears where the last ball went then too.
TFlow<int> TMirvelTable::Move(int pit, bool byComputer)
{
    int result = 1;
    const TField kept = Pits[pit];
    Pits[pit].Clear();
    TMoveRecord record{PlayerToMove, pit, kept.Count(), byComputer};
    if (record.Balls > 0 && Observer)
        Observer->MoveBegins(record);
    TSowing sowing{pit, kept.Count(), PlayerToMove};
    for (TDrop drop; sowing.Next(drop);) {
        TField& target = drop.IntoStore ? Stores[PlayerToMove] : Pits[drop.Pit];
        target.AddBall(kept.Ball(drop.Ball));
        const bool last = sowing.Left == 0;
        if (drop.PassesTurn)
            PlayerToMove = 1 - PlayerToMove;
        UpdateView();
        result = PlayablePits();
        if (last && Observer) {
            record.LastField = drop.IntoStore ? StoreField(record.Player) : drop.Pit;
            record.Again = drop.IntoStore;
            Observer->MoveSown(record);
        }
        co_await TWait::Ball(drop.IntoStore ? TDropKind::IntoStore : TDropKind::IntoPit);
    }
    co_return result;
}

bool TMirvelTable::IsPlayable(int pit) const
{
    return IsPit(pit) && OwnerOf(pit) == PlayerToMove && Pits[pit].Count() > 0;
}

int TMirvelTable::PlayablePits() const
{
    int count = 0;
    for (int pit = 0; pit < PitCount; ++pit)
        if (IsPlayable(pit))
            ++count;
    return count;
}

bool TMirvelTable::IsGameOver() const
{
    return RowIsEmpty(PlayerToMove, [this](int pit) { return Pits[pit].Count(); });
}

TGameResult TMirvelTable::Result() const
{
    const int s0 = Stores[0].Count();
    const int s1 = Stores[1].Count();
    int inPits = 0;
    for (const TField& pit : Pits)
        inPits += pit.Count();
    if (s0 == s1)
        return {-1, s0, s1, inPits};
    return s0 > s1 ? TGameResult{0, s0, s1, inPits} : TGameResult{1, s1, s0, inPits};
}

std::string TMirvelTable::ResultText(const std::array<std::string, PlayerCount>& names) const
{
    const TGameResult result = Result();
    if (result.Winner < 0)
        return "Döntetlen";
    return names[result.Winner] + " nyert, " + std::to_string(result.WinnerStore) + " : " +
           std::to_string(result.LoserStore);
}
