/*
 * Copies the game's share of the settings out and back; only Of normalises the values, while
 * ApplyTo writes whatever the fields hold, unchecked.
 */
#include "GameSettings.h"

TGameSettings TGameSettings::Of(const TSettings& settings)
{
    TGameSettings game;
    for (int i = 0; i < 2; ++i)
        game.Names[i] = settings.PlayerNames[i];
    const int computer = settings.ComputerPlayerIndex;
    // Two humans get the single value -1: a stored 2 or -5 both become -1, so such games compare
    // equal.
    game.ComputerPlayer = computer == 0 || computer == 1 ? computer : -1;
    game.ComputerStrength = std::clamp(settings.ComputerPlayerDegree, ComputerPlayerDegreeRange.DialogMin,
                                       ComputerPlayerDegreeRange.DialogMax);
    game.ComputerMaster = settings.ComputerPlayerMaster;
    return game;
}

void TGameSettings::ApplyTo(TSettings& settings) const
{
    for (int i = 0; i < 2; ++i)
        settings.PlayerNames[i] = Names[i];
    settings.ComputerPlayerIndex = ComputerPlayer;
    settings.ComputerPlayerDegree = ComputerStrength;
    settings.ComputerPlayerMaster = ComputerMaster;
}
