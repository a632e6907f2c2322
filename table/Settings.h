// The game settings, declared once: the name each is kept under in the settings store's
// "ProgramOptions" key, its default, the range the options dialog offers and the range the
// game plays with. Loading, saving, the dialog's ranges and the places that use a number all
// go by these declarations.
//
// The values themselves are program-wide statics. A value is kept as it was loaded, even one
// edited by hand beyond any range; where the game uses it, it takes the value within the
// range it plays with (Played).
#pragma once

#include <algorithm>
#include <climits>
#include <memory>
#include <optional>
#include <string>

// One use of the settings store, open at the program's key. Made for one use and dropped
// right after, like a registry object.
struct TSettingsKey {
    virtual ~TSettingsKey() = default;
    // Opens (creating it when missing) the named key below the current one and makes it current.
    virtual bool OpenKey(const std::string& name) = 0;
    virtual bool ValueExists(const std::string& name) = 0;
    virtual std::string ReadString(const std::string& name) = 0;
    // The integer value, or nothing when it is missing or does not hold an integer.
    virtual std::optional<int> ReadInteger(const std::string& name) = 0;
    virtual void WriteString(const std::string& name, const std::string& value) = 0;
    virtual void WriteInteger(const std::string& name, int value) = 0;
    // Writes a value that this program has not changed since it last loaded or saved it. A
    // store that another instance of the program may write too keeps what that one has
    // written since, and writes the value only where it holds none; this one writes it.
    virtual void WriteUnchangedString(const std::string& name, const std::string& value) { WriteString(name, value); }
    virtual void WriteUnchangedInteger(const std::string& name, int value) { WriteInteger(name, value); }
};

struct TSettingsStore {
    virtual ~TSettingsStore() = default;
    // Opens the program's key, creating it when missing; null when it cannot be opened.
    virtual std::unique_ptr<TSettingsKey> OpenProgramKey() = 0;
    // Opens the program's key to write values into. A store that keeps the values it could not
    // write, until a later write takes them, gives such a key even where the key cannot be
    // opened: it says why they were not written, and holds them meanwhile (a value it holds
    // exists, and reads as it was written). Any other store gives what OpenProgramKey gives.
    virtual std::unique_ptr<TSettingsKey> OpenProgramKeyToWrite() { return OpenProgramKey(); }
    // Values to be written found the key that cannot be opened, so they stay in memory only:
    // a store that can tell why says so.
    virtual void NotWritten() {}
};

// The program's settings store, or null: then nothing is loaded.
extern TSettingsStore* SettingsStore;

// The key below the program's key that holds the game settings.
inline constexpr const char* ProgramOptionsKey = "ProgramOptions";
// The value of the program's key that holds the debug window's flags (the window's own).
inline constexpr const char* DebugFlagsKey = "DebugFlags";

// A number of the game settings.
struct TNumberSetting {
    const char* Key;           // its name under ProgramOptionsKey
    int Default;               // taken when the store has no number under Key
    int DialogMin, DialogMax;  // what the options dialog offers
    int PlayMin, PlayMax;      // what the game plays with

    // The value as the game plays it.
    constexpr int Played(int value) const { return std::clamp(value, PlayMin, PlayMax); }
};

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

// The declarations are inline: one object each in the whole program, which the tables of
// values below (themselves inline, defined once) refer to. A plain constexpr object would be a
// copy of its own in every file, and a table defined once would refer to one file's copy.

// The player the computer plays: 0 or 1; any other value (the dialog stores -1) means that
// both players are human.
inline constexpr TNumberSetting ComputerPlayerIndexSetting{"ComputerPlayerIndex", 1, -1, 1, INT_MIN, INT_MAX};
// The computer's strength, 0 (weakest) to 4 in the dialog.
inline constexpr TNumberSetting ComputerPlayerDegreeSetting{"ComputerPlayerDegree", 2, 0, 4, 0, MaxComputerPlayerDegree};
// Balls put into each pit when a game starts, 4 to 6 in the dialog.
inline constexpr TNumberSetting InitialNumOfPiecesSetting{"InitialNumOfPieces", 6, 4, 6, 0, MaxPiecesPerPit};

// The players' names are kept under "Name0" and "Name1"; the defaults are "Játékos 1" for
// player 0 and "Játékos 2" for player 1. A window showing another language words the
// defaults in it (DefaultNameWording): then a player with no name stored is called so.
inline std::string PlayerNameKey(int player) { return "Name" + std::to_string(player); }
inline std::string (*DefaultNameWording)(int player) = nullptr;
inline std::string DefaultPlayerName(int player)
{
    return DefaultNameWording ? DefaultNameWording(player) : "Játékos " + std::to_string(player + 1);
}

// The values, by player where there are two.
inline std::string PlayerNames[2] = {DefaultPlayerName(0), DefaultPlayerName(1)};
inline int ComputerPlayerIndex = ComputerPlayerIndexSetting.Default;
inline int ComputerPlayerDegree = ComputerPlayerDegreeSetting.Default;
inline int InitialNumOfPieces = InitialNumOfPiecesSetting.Default;

// A number setting with the static it is kept in.
struct TNumberValue {
    const TNumberSetting& Setting;
    int& Value;
};

// The numbers in the order they are loaded and stored.
inline const TNumberValue NumberSettings[] = {
    {ComputerPlayerIndexSetting, ComputerPlayerIndex},
    {ComputerPlayerDegreeSetting, ComputerPlayerDegree},
    {InitialNumOfPiecesSetting, InitialNumOfPieces},
};

// A switch of the game settings, kept in the store as the number 1 (on) or 0 (off).
struct TFlagSetting {
    const char* Key;  // its name under ProgramOptionsKey
    bool Default;     // taken when the store holds anything but 0 or 1 under Key, or nothing

    // The switch that a number read from the store (or nothing) stands for.
    constexpr bool FromStored(std::optional<int> stored) const
    {
        return stored == 0 || stored == 1 ? *stored == 1 : Default;
    }
};

// Each field's ball count drawn small beside it ("Számok mutatása"); off, the board looks as
// it always has.
inline constexpr TFlagSetting ShowBallCountsSetting{"ShowBallCounts", false};
// Each dropped ball shown for a quarter of its time ("Gyors golyók").
inline constexpr TFlagSetting FastBallsSetting{"FastBalls", false};
// A sound for every dropped ball ("Hang").
inline constexpr TFlagSetting SoundOnSetting{"SoundOn", true};
// The computer plays at the master strength ("Mester"), its own search (Master.h), instead of
// its degree; off, the degree decides as it always has.
inline constexpr TFlagSetting ComputerPlayerMasterSetting{"ComputerPlayerMaster", false};
// The last move marked on the board until the next one begins ("Utolsó lépés jelölése"); off,
// the board looks as it always has.
inline constexpr TFlagSetting MarkLastMoveSetting{"MarkLastMove", false};
// The list of moves beside the board ("Lépések"); off, the window looks as it always has.
inline constexpr TFlagSetting ShowMoveListSetting{"ShowMoveList", false};

inline bool ShowBallCounts = ShowBallCountsSetting.Default;
inline bool FastBalls = FastBallsSetting.Default;
inline bool SoundOn = SoundOnSetting.Default;
inline bool ComputerPlayerMaster = ComputerPlayerMasterSetting.Default;
inline bool MarkLastMove = MarkLastMoveSetting.Default;
inline bool ShowMoveList = ShowMoveListSetting.Default;

// A choice among Count numbered values, kept in the store as its number.
struct TChoiceSetting {
    const char* Key;  // its name under ProgramOptionsKey
    int Default;      // taken when the store holds no number from 0 to Count - 1 under Key
    int Count;

    constexpr int FromStored(std::optional<int> stored) const
    {
        return stored && *stored >= 0 && *stored < Count ? *stored : Default;
    }
};

// The language of the interface ("Nyelv"): 0 the desktop's, 1 Hungarian, 2 English.
inline constexpr TChoiceSetting LanguageSetting{"Language", 0, 3};
inline int LanguageChoice = LanguageSetting.Default;

// A switch with the static it is kept in.
struct TFlagValue {
    const TFlagSetting& Setting;
    bool& Value;
};

// The switches in the order they are loaded and stored, after the numbers.
inline const TFlagValue FlagSettings[] = {
    {ShowBallCountsSetting, ShowBallCounts},
    {FastBallsSetting, FastBalls},
    {SoundOnSetting, SoundOn},
    {ComputerPlayerMasterSetting, ComputerPlayerMaster},
    {MarkLastMoveSetting, MarkLastMove},
    {ShowMoveListSetting, ShowMoveList},
};

// Puts every setting back to its default (as at a first start).
void ResetSettings();
// Writes one switch as the player changes it: the other settings are left as the store holds
// them. Where the store cannot be opened, it holds the switch for a later write, or, when it
// does not keep values, tells that it was not written (NotWritten).
void SaveFlagSetting(const TFlagSetting& setting, bool value);
// The same for the language.
void SaveLanguageChoice(int choice);
// Loads the language alone, as the start needs it before anything else is said: nothing else
// is read, and nothing said of the other values. Nothing when the store cannot be opened.
void LoadLanguageChoice();
// The players whose names the store does not hold take the default names again, as
// DefaultPlayerName words them now; where the store cannot be opened, the players whose names
// it does not hold for a later write. Nothing without a store.
void FollowDefaultNames();

// While saves are held, TMirvelTable::SaveSettings writes nothing and only notes that the
// settings are to be saved; ReleaseSettingsSaves writes them then, if asked for, and ends the
// hold. So the start-up, which opens a game named on the command line before the window shows,
// puts the writing of the settings that opening replaced (a lock, a read, a write and an
// fsync) after the first paint. A load while a save waits writes it first, so that the store
// never gives back the values the save replaced.
void HoldSettingsSaves();
void ReleaseSettingsSaves();

// Saving writes every setting, and tells the store which of them this program has changed
// since it last loaded or saved them (TSettingsKey::WriteUnchangedString): after a first start
// every one counts as changed.
