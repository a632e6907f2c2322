/*
 * Copies the names and computer settings between the program's shared variables and a value a game
 * can carry; reading brings numbers into range, writing assigns them unchecked.
 */
#include "GameSettings.h"

#include "Settings.h"

TGameSettings TGameSettings::InForce()
{
    TGameSettings settings;
    for (int i = 0; i < 2; ++i)
        settings.Names[i] = PlayerNames[i];
    // An index of 2 becomes -1, so all settings without a computer player compare equal here.
    settings.ComputerPlayer = ComputerPlayerIndex == 0 || ComputerPlayerIndex == 1 ? ComputerPlayerIndex : -1;
    settings.ComputerStrength = std::clamp(ComputerPlayerDegree, ComputerPlayerDegreeSetting.DialogMin,
                                           ComputerPlayerDegreeSetting.DialogMax);
    settings.ComputerMaster = ComputerPlayerMaster;
    return settings;
}

void TGameSettings::PutInForce() const
{
    for (int i = 0; i < 2; ++i)
        PlayerNames[i] = Names[i];
    ComputerPlayerIndex = ComputerPlayer;
    ComputerPlayerDegree = ComputerStrength;
    ComputerPlayerMaster = ComputerMaster;
}
