// Loading the game settings from the store.
#include "Fakes.h"

namespace {

class SettingsTest : public TableTest {
protected:
    MemoryStore Store;
    void SetUp() override
    {
        TableTest::SetUp();
        SettingsStore = &Store;
    }
};

TEST_F(SettingsTest, AnEmptyStoreGivesTheDefaults)
{
    PlayerNames[0] = "x";
    ComputerPlayerDegree = 4;
    ComputerPlayerMaster = true;
    TMirvelTable::LoadSettings();
    EXPECT_EQ(PlayerNames[0], "Játékos 1");
    EXPECT_EQ(PlayerNames[1], "Játékos 2");
    EXPECT_EQ(ComputerPlayerIndex, 1);
    EXPECT_EQ(ComputerPlayerDegree, 2);
    EXPECT_EQ(InitialNumOfPieces, 6);
    EXPECT_FALSE(ComputerPlayerMaster);
    EXPECT_EQ(Store.Writes, 0);
}

TEST_F(SettingsTest, EveryBoardLoadsWhatTheStoreHolds)
{
    Store.Values = {{"ProgramOptions/Name0", "Éva"},
                    {"ProgramOptions/Name1", ""},
                    {"ProgramOptions/ComputerPlayerIndex", "-1"},
                    {"ProgramOptions/ComputerPlayerDegree", "7"},
                    {"ProgramOptions/InitialNumOfPieces", "4"}};
    TMirvelTable board;
    EXPECT_EQ(PlayerNames[0], "Éva");
    EXPECT_EQ(PlayerNames[1], "");
    EXPECT_EQ(ComputerPlayerIndex, -1);
    EXPECT_EQ(ComputerPlayerDegree, 7);  // used as loaded
    EXPECT_EQ(InitialNumOfPieces, 4);

    Store.Values["ProgramOptions/InitialNumOfPieces"] = "5";
    TMirvelTable another;
    EXPECT_EQ(InitialNumOfPieces, 5);
    EXPECT_EQ(Store.Writes, 0);
}

TEST_F(SettingsTest, ANumberThatIsNotANumberTakesItsDefault)
{
    Store.Values = {{"ProgramOptions/ComputerPlayerIndex", "abc"}, {"ProgramOptions/InitialNumOfPieces", "4x"}};
    ComputerPlayerIndex = 0;
    InitialNumOfPieces = 5;
    TMirvelTable::LoadSettings();
    EXPECT_EQ(ComputerPlayerIndex, 1);
    EXPECT_EQ(InitialNumOfPieces, 6);
}

TEST_F(SettingsTest, AStoreThatCannotBeOpenedChangesNothing)
{
    Store.Values = {{"ProgramOptions/Name0", "Éva"}, {"ProgramOptions/InitialNumOfPieces", "4"}};
    PlayerNames[0] = "Ádám";
    InitialNumOfPieces = 5;
    for (int which = 0; which < 2; ++which) {
        Store.CanOpen = which != 0;
        Store.CanOpenOptions = which != 1;
        TMirvelTable::LoadSettings();
        EXPECT_EQ(PlayerNames[0], "Ádám");
        EXPECT_EQ(InitialNumOfPieces, 5);
    }
    SettingsStore = nullptr;
    TMirvelTable::LoadSettings();
    EXPECT_EQ(InitialNumOfPieces, 5);
}

TEST_F(SettingsTest, SavedSettingsLoadBack)
{
    PlayerNames[0] = "Éva";
    PlayerNames[1] = "";
    ComputerPlayerIndex = -1;
    ComputerPlayerDegree = 0;
    InitialNumOfPieces = 4;
    TMirvelTable::SaveSettings();
    EXPECT_EQ(Store.Values["ProgramOptions/Name0"], "Éva");
    EXPECT_EQ(Store.Values["ProgramOptions/ComputerPlayerIndex"], "-1");

    PlayerNames[0] = PlayerNames[1] = "x";
    ComputerPlayerIndex = ComputerPlayerDegree = InitialNumOfPieces = 9;
    TMirvelTable::LoadSettings();
    EXPECT_EQ(PlayerNames[0], "Éva");
    EXPECT_EQ(PlayerNames[1], "");
    EXPECT_EQ(ComputerPlayerIndex, -1);
    EXPECT_EQ(ComputerPlayerDegree, 0);
    EXPECT_EQ(InitialNumOfPieces, 4);
}

TEST_F(SettingsTest, SavingToAStoreThatCannotBeOpenedWritesNothing)
{
    for (int which = 0; which < 2; ++which) {
        Store.CanOpen = which != 0;
        Store.CanOpenOptions = which != 1;
        TMirvelTable::SaveSettings();
        EXPECT_EQ(Store.Writes, 0);
    }
}

// A switch is on for 1 and off for 0; whatever else the store holds under its key takes the
// switch's default.
TEST_F(SettingsTest, ASwitchIsOneOrZeroAndAnythingElseTakesItsDefault)
{
    struct Case {
        const char* Stored;  // null: no value at all
        bool ShowBallCounts, SoundOn;  // defaults: off, on (the other switches: off, as the counts)
    };
    const Case cases[] = {
        {"1", true, true}, {"0", false, false}, {nullptr, false, true}, {"2", false, true},
        {"-1", false, true}, {"", false, true}, {"true", false, true}, {"1x", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Stored ? c.Stored : "(none)");
        Store.Values.clear();
        if (c.Stored) {
            Store.Values["ProgramOptions/ShowBallCounts"] = c.Stored;
            Store.Values["ProgramOptions/SoundOn"] = c.Stored;
            Store.Values["ProgramOptions/MarkLastMove"] = c.Stored;
            Store.Values["ProgramOptions/ShowMoveList"] = c.Stored;
            Store.Values["ProgramOptions/ComputerPlayerMaster"] = c.Stored;
        }
        ShowBallCounts = !c.ShowBallCounts;
        SoundOn = !c.SoundOn;
        MarkLastMove = !c.ShowBallCounts;
        ShowMoveList = !c.ShowBallCounts;
        ComputerPlayerMaster = !c.ShowBallCounts;
        TMirvelTable::LoadSettings();
        EXPECT_EQ(ShowBallCounts, c.ShowBallCounts);
        EXPECT_EQ(SoundOn, c.SoundOn);
        EXPECT_EQ(MarkLastMove, c.ShowBallCounts);
        EXPECT_EQ(ShowMoveList, c.ShowBallCounts);
        EXPECT_EQ(ComputerPlayerMaster, c.ShowBallCounts);
        EXPECT_FALSE(FastBalls);
    }
}

// The language is 0 (the desktop's), 1 or 2; anything else the store holds takes the default.
// Chosen in the menu it is written alone.
TEST_F(SettingsTest, TheLanguageIsAChoiceAndAnythingElseTakesTheDefault)
{
    const std::pair<const char*, int> cases[] = {{"2", 2}, {"1", 1}, {"0", 0}, {nullptr, 0},
                                                 {"3", 0}, {"-1", 0}, {"en", 0}, {"", 0}};
    for (const auto& [stored, expected] : cases) {
        SCOPED_TRACE(stored ? stored : "(none)");
        Store.Values.clear();
        if (stored)
            Store.Values["ProgramOptions/Language"] = stored;
        LanguageChoice = 1 - expected;
        TMirvelTable::LoadSettings();
        EXPECT_EQ(LanguageChoice, expected);
    }
    // Loaded alone, nothing else is read.
    Store.Values = {{"ProgramOptions/Language", "2"}, {"ProgramOptions/Name0", "Anna"}};
    LanguageChoice = 0;
    LoadLanguageChoice();
    EXPECT_EQ(LanguageChoice, 2);
    EXPECT_EQ(PlayerNames[0], DefaultPlayerName(0));

    Store.Values.clear();
    SaveLanguageChoice(2);
    EXPECT_EQ(Store.Values, (std::map<std::string, std::string>{{"ProgramOptions/Language", "2"}}));
}

// The player's switch is written alone, so that nothing else the store holds is touched; the
// options dialog's saving writes the switches with the rest.
TEST_F(SettingsTest, ASwitchIsWrittenAloneAndWithTheOtherSettings)
{
    Store.Values = {{"ProgramOptions/Name0", "edited by hand"}};
    SaveFlagSetting(FastBallsSetting, true);
    EXPECT_EQ(Store.Writes, 1);
    EXPECT_EQ(Store.Values["ProgramOptions/FastBalls"], "1");
    EXPECT_EQ(Store.Values["ProgramOptions/Name0"], "edited by hand");
    TMirvelTable::LoadSettings();
    EXPECT_TRUE(FastBalls);

    SoundOn = false;
    ComputerPlayerMaster = true;
    TMirvelTable::SaveSettings();
    EXPECT_EQ(Store.Values["ProgramOptions/SoundOn"], "0");
    EXPECT_EQ(Store.Values["ProgramOptions/ShowBallCounts"], "0");
    EXPECT_EQ(Store.Values["ProgramOptions/FastBalls"], "1");
    EXPECT_EQ(Store.Values["ProgramOptions/ComputerPlayerMaster"], "1");
    ComputerPlayerMaster = false;
    TMirvelTable::LoadSettings();
    EXPECT_TRUE(ComputerPlayerMaster);

    ResetSettings();
    EXPECT_FALSE(FastBalls);
    EXPECT_TRUE(SoundOn);
    EXPECT_FALSE(ComputerPlayerMaster);
    Store.CanOpenOptions = false;
    const int writes = Store.Writes;
    SaveFlagSetting(SoundOnSetting, false);
    EXPECT_EQ(Store.Writes, writes);
}

// A save tells the store which values this program changed since it last loaded or saved
// them, so that a store another instance writes too keeps that one's changes: after a first
// start every value counts as changed.
TEST_F(SettingsTest, ASaveTellsWhatChangedSinceTheLastLoadOrSave)
{
    TMirvelTable::SaveSettings();
    EXPECT_TRUE(Store.Unchanged.empty());

    Store.Values["ProgramOptions/Name1"] = "Béla";
    TMirvelTable::LoadSettings();
    PlayerNames[0] = "Anna";
    FastBalls = true;
    Store.Unchanged.clear();
    TMirvelTable::SaveSettings();
    EXPECT_EQ(Store.Unchanged, (std::set<std::string>{"ProgramOptions/Name1", "ProgramOptions/ComputerPlayerIndex",
                                                      "ProgramOptions/ComputerPlayerDegree", "ProgramOptions/InitialNumOfPieces",
                                                      "ProgramOptions/ShowBallCounts", "ProgramOptions/SoundOn",
                                                      "ProgramOptions/MarkLastMove", "ProgramOptions/ShowMoveList",
                                                      "ProgramOptions/ComputerPlayerMaster", "ProgramOptions/Language"}));

    // A switch saved alone is not changed any more for the next save.
    SoundOn = false;
    SaveFlagSetting(SoundOnSetting, false);
    Store.Unchanged.clear();
    TMirvelTable::SaveSettings();
    EXPECT_EQ(Store.Unchanged.size(), 12u);
}

// The start-up holds the save of an opened game's settings until its window is painted; the
// computer's turn may load the settings before that, and must not get the old ones back.
TEST_F(SettingsTest, AHeldSaveWritesWhenReleasedOrBeforeALoad)
{
    Store.Values = {{"ProgramOptions/Name0", "Régi"}};
    HoldSettingsSaves();
    PlayerNames[0] = "Éva";
    TMirvelTable::SaveSettings();
    EXPECT_EQ(Store.Writes, 0);

    TMirvelTable::LoadSettings();
    EXPECT_EQ(PlayerNames[0], "Éva");
    EXPECT_EQ(Store.Values["ProgramOptions/Name0"], "Éva");

    // Still held after the load; the release writes what waits, and only once.
    PlayerNames[0] = "Anna";
    TMirvelTable::SaveSettings();
    EXPECT_EQ(Store.Values["ProgramOptions/Name0"], "Éva");
    ReleaseSettingsSaves();
    EXPECT_EQ(Store.Values["ProgramOptions/Name0"], "Anna");
    const int writes = Store.Writes;
    ReleaseSettingsSaves();
    EXPECT_EQ(Store.Writes, writes);
    // Released, a save writes at once.
    PlayerNames[0] = "Béla";
    TMirvelTable::SaveSettings();
    EXPECT_EQ(Store.Values["ProgramOptions/Name0"], "Béla");
}

} // namespace
