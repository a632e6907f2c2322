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
    TMirvelTable::LoadSettings();
    EXPECT_EQ(PlayerNames[0], "Játékos 1");
    EXPECT_EQ(PlayerNames[1], "Játékos 2");
    EXPECT_EQ(ComputerPlayerIndex, 1);
    EXPECT_EQ(ComputerPlayerDegree, 2);
    EXPECT_EQ(InitialNumOfPieces, 6);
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

} // namespace
