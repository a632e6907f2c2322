// The settings a game carries with it: the players' names and the computer player. A saved
// game keeps them, opening it brings them, and taking the opening back brings back the ones it
// replaced: the controller applies them to its settings.
#pragma once

#include "Settings.h"

#include <string>

struct TGameSettings {
    std::string Names[2];
    int ComputerPlayer = -1;      // 0 or 1; -1: two humans
    int ComputerStrength = 0;     // 0 .. 4, as the options dialog offers
    bool ComputerMaster = false;  // the computer plays at the master strength instead

    // The game's part of the settings, as the options dialog would store them: a side other
    // than 0 or 1 is no computer player, and the strength lies within the dialog's range.
    static TGameSettings Of(const TSettings& settings);
    // Puts these in place of the game's part of the settings; the rest stays.
    void ApplyTo(TSettings& settings) const;

    bool operator==(const TGameSettings&) const = default;
};
