// The game's settings: one value, TSettings, that the controller owns, loads from the settings
// store and saves there (SettingsFile.h), and hands to what needs it: a new game its balls per
// pit, the computer's turn its player, strength and master switch, the options dialog all of
// them. The window's own switches ("Nézet") are the window's (shell/files/ViewSettings.h).
//
// A value is kept as it was loaded, even one edited by hand beyond any range; where the game
// uses it, it takes the value within the range it plays with (TNumberRange::Played).
#pragma once

#include "Geometry.h"
#include "SettingDeclaration.h"

#include <algorithm>
#include <array>
#include <climits>
#include <string>
#include <utility>

// The players' names are kept under "Name0" and "Name1"; the defaults are "Játékos 1" for
// player 0 and "Játékos 2" for player 1. A window showing another language words the defaults
// in it (TNameWording): then a player with no name stored is called so.
inline std::string PlayerNameKey(int player) { return "Name" + std::to_string(player); }
inline std::string DefaultPlayerName(int player) { return "Játékos " + std::to_string(player + 1); }
// How a window words the default name of a player; null for the Hungarian DefaultPlayerName.
using TNameWording = std::string (*)(int player);
// The players' names, by player, in UTF-8.
using TPlayerNames = std::array<std::string, PlayerCount>;

struct TSettings {
    TPlayerNames PlayerNames{DefaultPlayerName(0), DefaultPlayerName(1)};
    // The player the computer plays: 0 or 1; any other value (the dialog stores -1) means that
    // both players are human.
    int ComputerPlayerIndex = 1;
    // The computer's strength, 0 (weakest) to 4 in the dialog.
    int ComputerPlayerDegree = 2;
    // Balls put into each pit when a game starts, 4 to 6 in the dialog.
    int InitialNumOfPieces = 6;
    // The computer plays at the master strength ("Mester"), its own search (Master.h), instead
    // of its degree; off, the degree decides as it always has.
    bool ComputerPlayerMaster = false;
    // Who moves first in a new game, as TFirstPlayer numbers it: player 0, as the game always
    // began; player 1; or by turns, whoever did not begin the game before.
    int FirstPlayer = 0;
    // The player who began the last new game, kept for the turns across runs; before any,
    // player 0, who began every game before.
    int LastFirstPlayer = 0;

    bool operator==(const TSettings&) const = default;
};

// The choices of FirstPlayer.
enum class TFirstPlayer { Player0, Player1, ByTurns };
constexpr int FirstPlayerChoiceCount = 3;

// The numbers and switches as the store keeps them, in the order they are loaded and saved
// (after the names).
inline constexpr TSettingDeclaration<TSettings> GameSettingDeclarations[] = {
    NumberSetting("ComputerPlayerIndex", &TSettings::ComputerPlayerIndex),
    NumberSetting("ComputerPlayerDegree", &TSettings::ComputerPlayerDegree),
    NumberSetting("InitialNumOfPieces", &TSettings::InitialNumOfPieces),
    SwitchSetting("ComputerPlayerMaster", &TSettings::ComputerPlayerMaster),
    ChoiceSetting("FirstPlayer", &TSettings::FirstPlayer, FirstPlayerChoiceCount),
    ChoiceSetting("LastFirstPlayer", &TSettings::LastFirstPlayer, PlayerCount),
};

// The player who begins a new game by the settings, which keep him as the last to begin: by
// turns it is the one who did not begin the game before. A FirstPlayer beyond the choices is
// player 0, as the store loads it.
inline int FirstPlayerOfNewGame(TSettings& settings)
{
    int first = 0;
    switch (static_cast<TFirstPlayer>(settings.FirstPlayer)) {
    case TFirstPlayer::Player1:
        first = 1;
        break;
    case TFirstPlayer::ByTurns:
        first = settings.LastFirstPlayer == 0 ? 1 : 0;
        break;
    default:
        break;
    }
    settings.LastFirstPlayer = first;
    return first;
}

// The highest degree the search goes to. A degree from the settings above it searches as this
// one, a negative degree as 0: the settings dialog offers 0 to 4, and a hand-edited store must
// neither divide the rating by zero (degree -1) nor keep the search running for minutes.
// A position has at most six replies and a degree-6 line at most 10 moves, so a decision
// there searches at most 6 + 6^2 + ... + 6^10 (about 72 million) positions, a second and a
// half at some 20 ns each; from positions of real games it takes a tenth to a quarter of a
// second. Each further degree multiplies that by about six.
constexpr int MaxComputerPlayerDegree = 6;

// A new game puts at most this many balls into a pit, whatever the settings say: enough for
// any game worth playing, and a new game still sets up in an instant.
constexpr int MaxPiecesPerPit = 100;

// What the options dialog offers of a number, and what the game plays with.
struct TNumberRange {
    int DialogMin, DialogMax;
    int PlayMin, PlayMax;

    // The value as the game plays it.
    constexpr int Played(int value) const { return std::clamp(value, PlayMin, PlayMax); }
};

// The computer's player: 0, 1, or -1 for none; the game takes any other value for none.
inline constexpr TNumberRange ComputerPlayerIndexRange{-1, 1, INT_MIN, INT_MAX};
inline constexpr TNumberRange ComputerPlayerDegreeRange{0, 4, 0, MaxComputerPlayerDegree};
inline constexpr TNumberRange InitialNumOfPiecesRange{4, 6, 0, MaxPiecesPerPit};

// Where a flow takes its settings from (Play.h). The controller's settings are read again from
// the settings store as each turn of the computer begins, so that a value edited by hand there
// counts from that turn on; a host without a store plays by the settings it was given.
struct TSettingsSource {
    virtual ~TSettingsSource() = default;
    // The settings as they are now.
    virtual const TSettings& Current() const = 0;
    // The computer's turn begins: the settings taken up again from where they are kept.
    virtual const TSettings& Refreshed() { return Current(); }
};

// Settings that stay as they were given: a host without a settings store (a tool, a test).
struct TGivenSettings : TSettingsSource {
    TSettings Values;

    TGivenSettings() = default;
    explicit TGivenSettings(TSettings values) : Values(std::move(values)) {}
    const TSettings& Current() const override { return Values; }
};
