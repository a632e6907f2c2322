// The moves of the game: sowing with presentation, the playable pits, the end and the result.
#include "Sowing.h"

#include <filesystem>

namespace {

std::string SoundPath(const char* file)
{
    return (std::filesystem::path(Host().ProgramFolder()) / file).string();
}

} // namespace

int TMirvelTable::Move(int pit)
{
    int result = 1;
    const TField kept = Pits[pit];
    Pits[pit].Clear();
    std::string sound = SoundPath("pop.wav");
    // The turn passes before the last ball is shown, so the new player's name is already
    // bold and his pits enabled while that ball rolls.
    Sow(pit, kept.Count(), PlayerToMove, [&](const TDrop& drop) {
        TField& target = drop.IntoStore ? Stores[PlayerToMove] : Pits[drop.Pit];
        target.AddBall(kept.Ball(drop.Ball));
        if (drop.IntoStore)
            sound = SoundPath("cling.wav");
        if (drop.PassesTurn)
            PlayerToMove = 1 - PlayerToMove;
        UpdateView();
        result = EnablePits();
        Host().BallDropped(sound);
    });
    return result;
}

int TMirvelTable::EnablePits()
{
    int count = 0;
    for (int i = 0; i < 12; ++i) {
        const bool own = i >= FirstPit(PlayerToMove) && i < FirstPit(PlayerToMove) + 6;
        Pits[i].SetEnabled(own && Pits[i].Count() > 0);
        if (Pits[i].IsEnabled())
            ++count;
    }
    return count;
}

bool TMirvelTable::IsGameOver() const
{
    const int first = FirstPit(PlayerToMove);
    for (int i = first; i < first + 6; ++i)
        if (Pits[i].Count() > 0)
            return false;
    return true;
}

std::string TMirvelTable::ResultText() const
{
    const int s0 = Stores[0].Count();
    const int s1 = Stores[1].Count();
    if (s0 > s1)
        return PlayerNames[0] + " nyert, " + std::to_string(s0) + " : " + std::to_string(s1);
    if (s1 > s0)
        return PlayerNames[1] + " nyert, " + std::to_string(s1) + " : " + std::to_string(s0);
    return "Döntetlen";
}
