// The settings a game carries with it: the players' names and the computer player. A saved
// game keeps them, opening it puts them in force, and taking the opening back puts back the
// ones it replaced.
#pragma once

#include <string>

struct TGameSettings {
    std::string Names[2];
    int ComputerPlayer = -1;      // 0 or 1; -1: two humans
    int ComputerStrength = 0;     // 0 .. 4, as the options dialog offers
    bool ComputerMaster = false;  // the computer plays at the master strength instead

    // The settings in force, as the options dialog would store them: a side other than 0 or 1
    // is no computer player, and the strength lies within the dialog's range.
    static TGameSettings InForce();
    // Makes these the settings in force; stores nothing.
    void PutInForce() const;

    bool operator==(const TGameSettings&) const = default;
};
