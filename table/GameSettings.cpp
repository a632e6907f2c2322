#include "GameSettings.h"

#include "Settings.h"

// The settings hold no master switch: a game carries ComputerMaster as its file has it, false
// for one taken from the settings, and puts nothing of it in force.
TGameSettings TGameSettings::InForce()
{
    TGameSettings settings;
    for (int i = 0; i < 2; ++i)
        settings.Names[i] = PlayerNames[i];
    settings.ComputerPlayer = ComputerPlayerIndex == 0 || ComputerPlayerIndex == 1 ? ComputerPlayerIndex : -1;
    settings.ComputerStrength = std::clamp(ComputerPlayerDegree, ComputerPlayerDegreeSetting.DialogMin,
                                           ComputerPlayerDegreeSetting.DialogMax);
    return settings;
}

void TGameSettings::PutInForce() const
{
    for (int i = 0; i < 2; ++i)
        PlayerNames[i] = Names[i];
    ComputerPlayerIndex = ComputerPlayer;
    ComputerPlayerDegree = ComputerStrength;
}
