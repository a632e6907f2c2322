// The game's settings in the store: loading, saving what changed, holding saves, the default
// names; and the declarations that loading and saving go by.
#include "Fakes.h"

#include "SettingsFile.h"

#include <array>

namespace {

class SettingsTest : public TableTest {
protected:
    MemoryStore Store;
    TSettingsFile File;
    TSettings Settings;

    void SetUp() override
    {
        TableTest::SetUp();
        File.Store = &Store;
    }
};

TEST_F(SettingsTest, AnEmptyStoreGivesTheDefaults)
{
    Settings.PlayerNames[0] = "x";
    Settings.ComputerPlayerDegree = 4;
    Settings.ComputerPlayerMaster = true;
    EXPECT_TRUE(File.Load(Settings));
    EXPECT_EQ(Settings.PlayerNames[0], "Játékos 1");
    EXPECT_EQ(Settings.PlayerNames[1], "Játékos 2");
    EXPECT_EQ(Settings.ComputerPlayerIndex, 1);
    EXPECT_EQ(Settings.ComputerPlayerDegree, 2);
    EXPECT_EQ(Settings.InitialNumOfPieces, 6);
    EXPECT_FALSE(Settings.ComputerPlayerMaster);
    EXPECT_TRUE(Settings == TSettings{});
    EXPECT_EQ(Store.Writes, 0);
}

TEST_F(SettingsTest, EveryLoadTakesWhatTheStoreHolds)
{
    Store.Values = {{"ProgramOptions/Name0", "Éva"},
                    {"ProgramOptions/Name1", ""},
                    {"ProgramOptions/ComputerPlayerIndex", "-1"},
                    {"ProgramOptions/ComputerPlayerDegree", "7"},
                    {"ProgramOptions/InitialNumOfPieces", "4"}};
    File.Load(Settings);
    EXPECT_EQ(Settings.PlayerNames[0], "Éva");
    EXPECT_EQ(Settings.PlayerNames[1], "");
    EXPECT_EQ(Settings.ComputerPlayerIndex, -1);
    EXPECT_EQ(Settings.ComputerPlayerDegree, 7);  // used as loaded
    EXPECT_EQ(Settings.InitialNumOfPieces, 4);

    Store.Values["ProgramOptions/InitialNumOfPieces"] = "5";
    File.Load(Settings);
    EXPECT_EQ(Settings.InitialNumOfPieces, 5);
    EXPECT_EQ(Store.Writes, 0);
}

TEST_F(SettingsTest, ANumberThatIsNotANumberTakesItsDefault)
{
    Store.Values = {{"ProgramOptions/ComputerPlayerIndex", "abc"}, {"ProgramOptions/InitialNumOfPieces", "4x"}};
    Settings.ComputerPlayerIndex = 0;
    Settings.InitialNumOfPieces = 5;
    File.Load(Settings);
    EXPECT_EQ(Settings.ComputerPlayerIndex, 1);
    EXPECT_EQ(Settings.InitialNumOfPieces, 6);
}

TEST_F(SettingsTest, AStoreThatCannotBeOpenedChangesNothing)
{
    Store.Values = {{"ProgramOptions/Name0", "Éva"}, {"ProgramOptions/InitialNumOfPieces", "4"}};
    Settings.PlayerNames[0] = "Ádám";
    Settings.InitialNumOfPieces = 5;
    for (int which = 0; which < 2; ++which) {
        Store.CanOpen = which != 0;
        Store.CanOpenOptions = which != 1;
        EXPECT_FALSE(File.Load(Settings));
        EXPECT_EQ(Settings.PlayerNames[0], "Ádám");
        EXPECT_EQ(Settings.InitialNumOfPieces, 5);
    }
    File.Store = nullptr;
    EXPECT_FALSE(File.Load(Settings));
    EXPECT_EQ(Settings.InitialNumOfPieces, 5);
}

TEST_F(SettingsTest, SavedSettingsLoadBack)
{
    Settings.PlayerNames = {"Éva", ""};
    Settings.ComputerPlayerIndex = -1;
    Settings.ComputerPlayerDegree = 0;
    Settings.InitialNumOfPieces = 4;
    Settings.ComputerPlayerMaster = true;
    File.Save(Settings);
    EXPECT_EQ(Store.Values["ProgramOptions/Name0"], "Éva");
    EXPECT_EQ(Store.Values["ProgramOptions/ComputerPlayerIndex"], "-1");
    EXPECT_EQ(Store.Values["ProgramOptions/ComputerPlayerMaster"], "1");

    TSettings loaded;
    loaded.PlayerNames = {"x", "x"};
    loaded.ComputerPlayerIndex = loaded.ComputerPlayerDegree = loaded.InitialNumOfPieces = 9;
    TSettingsFile other;
    other.Store = &Store;
    other.Load(loaded);
    EXPECT_TRUE(loaded == Settings);
}

TEST_F(SettingsTest, SavingToAStoreThatCannotBeOpenedWritesNothing)
{
    for (int which = 0; which < 2; ++which) {
        Store.CanOpen = which != 0;
        Store.CanOpenOptions = which != 1;
        File.Save(Settings);
        EXPECT_EQ(Store.Writes, 0);
    }
}

// The master's switch is on for 1 and off for 0; whatever else the store holds under its key
// takes its default, off.
TEST_F(SettingsTest, TheMastersSwitchIsOneOrZeroAndAnythingElseIsOff)
{
    const std::pair<const char*, bool> cases[] = {{"1", true}, {"0", false}, {nullptr, false}, {"2", false},
                                                  {"-1", false}, {"", false}, {"true", false}, {"1x", false}};
    for (const auto& [stored, on] : cases) {
        SCOPED_TRACE(stored ? stored : "(none)");
        Store.Values.clear();
        if (stored)
            Store.Values["ProgramOptions/ComputerPlayerMaster"] = stored;
        Settings.ComputerPlayerMaster = !on;
        File.Load(Settings);
        EXPECT_EQ(Settings.ComputerPlayerMaster, on);
    }
}

// Who begins: FirstPlayer is 0, 1 or 2 (by turns), LastFirstPlayer 0 or 1; anything else the
// store holds is the default, player 0 (who began last, as every game did). By turns the games
// begin in turn from wherever the store left them, and each new game keeps who began it.
TEST_F(SettingsTest, WhoBeginsIsAChoiceAndByTurnsTheGamesTakeTurns)
{
    struct Case {
        const char* First;  // null: nothing stored
        const char* Last;
        int FirstPlayer, LastFirstPlayer;
        std::array<int, 3> Begins;  // who begins three new games in a row
    };
    const Case cases[] = {
        {nullptr, nullptr, 0, 0, {0, 0, 0}}, {"0", "1", 0, 1, {0, 0, 0}},   {"1", nullptr, 1, 0, {1, 1, 1}},
        {"2", nullptr, 2, 0, {1, 0, 1}},     {"2", "0", 2, 0, {1, 0, 1}},   {"2", "1", 2, 1, {0, 1, 0}},
        {"3", "2", 0, 0, {0, 0, 0}},         {"-1", "-1", 0, 0, {0, 0, 0}}, {"2", "x", 2, 0, {1, 0, 1}},
        {"", "", 0, 0, {0, 0, 0}},           {"1 ", "1", 0, 1, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.First ? c.First : "(none)") + " / " + (c.Last ? c.Last : "(none)"));
        Store.Values.clear();
        if (c.First)
            Store.Values["ProgramOptions/FirstPlayer"] = c.First;
        if (c.Last)
            Store.Values["ProgramOptions/LastFirstPlayer"] = c.Last;
        Settings.FirstPlayer = 2;
        Settings.LastFirstPlayer = 0;
        File.Load(Settings);
        EXPECT_EQ(Settings.FirstPlayer, c.FirstPlayer);
        EXPECT_EQ(Settings.LastFirstPlayer, c.LastFirstPlayer);
        std::array<int, 3> begins{};
        for (int& first : begins) {
            first = FirstPlayerOfNewGame(Settings);
            EXPECT_EQ(Settings.LastFirstPlayer, first);
        }
        EXPECT_EQ(begins, c.Begins);
    }
}

// A save tells the store which values this program changed since it last loaded or saved
// them, so that a store another instance writes too keeps that one's changes: after a first
// start every value counts as changed.
TEST_F(SettingsTest, ASaveTellsWhatChangedSinceTheLastLoadOrSave)
{
    File.Save(Settings);
    EXPECT_TRUE(Store.Unchanged.empty());
    EXPECT_EQ(Store.Writes, 8);

    Store.Values["ProgramOptions/Name1"] = "Béla";
    File.Load(Settings);
    Settings.PlayerNames[0] = "Anna";
    Settings.ComputerPlayerMaster = true;
    Store.Unchanged.clear();
    File.Save(Settings);
    EXPECT_EQ(Store.Unchanged, (std::set<std::string>{"ProgramOptions/Name1", "ProgramOptions/ComputerPlayerIndex",
                                                      "ProgramOptions/ComputerPlayerDegree",
                                                      "ProgramOptions/InitialNumOfPieces", "ProgramOptions/FirstPlayer",
                                                      "ProgramOptions/LastFirstPlayer"}));

    // Saved, nothing counts as changed any more.
    Store.Unchanged.clear();
    File.Save(Settings);
    EXPECT_EQ(Store.Unchanged.size(), 8u);
}

// The start-up holds the save of an opened game's settings until its window is painted; the
// computer's turn may load the settings before that, and must not get the old ones back.
TEST_F(SettingsTest, AHeldSaveWritesWhenReleasedOrBeforeALoad)
{
    Store.Values = {{"ProgramOptions/Name0", "Régi"}};
    File.HoldSaves();
    Settings.PlayerNames[0] = "Éva";
    File.Save(Settings);
    EXPECT_EQ(Store.Writes, 0);

    TSettings loaded;
    File.Load(loaded);
    EXPECT_EQ(loaded.PlayerNames[0], "Éva");
    EXPECT_EQ(Store.Values["ProgramOptions/Name0"], "Éva");

    // Still held after the load; the release writes what waits, and only once.
    Settings.PlayerNames[0] = "Anna";
    File.Save(Settings);
    EXPECT_EQ(Store.Values["ProgramOptions/Name0"], "Éva");
    File.ReleaseSaves();
    EXPECT_EQ(Store.Values["ProgramOptions/Name0"], "Anna");
    const int writes = Store.Writes;
    File.ReleaseSaves();
    EXPECT_EQ(Store.Writes, writes);
    // Released, a save writes at once.
    Settings.PlayerNames[0] = "Béla";
    File.Save(Settings);
    EXPECT_EQ(Store.Values["ProgramOptions/Name0"], "Béla");
}

std::string EnglishName(int player)
{
    return "Player " + std::to_string(player + 1);
}

// A name the store does not hold is the default one, as the window words it when it loads and
// when its wording changes; a name the store holds stays. Following the wording changes
// nothing a save would count as changed.
TEST_F(SettingsTest, TheNamesNotStoredFollowTheWording)
{
    Store.Values = {{"ProgramOptions/Name1", "Béla"}};
    File.DefaultNames = EnglishName;
    File.Load(Settings);
    EXPECT_EQ(Settings.PlayerNames[0], "Player 1");
    EXPECT_EQ(Settings.PlayerNames[1], "Béla");

    File.DefaultNames = nullptr;
    File.FollowDefaultNames(Settings);
    EXPECT_EQ(Settings.PlayerNames[0], "Játékos 1");
    EXPECT_EQ(Settings.PlayerNames[1], "Béla");
    EXPECT_EQ(Store.Writes, 0);
    File.Save(Settings);
    EXPECT_FALSE(Store.Values.count("ProgramOptions/Name0"));  // a default name is not stored
    EXPECT_TRUE(Store.Unchanged.count("ProgramOptions/Name1"));

    Store.CanOpen = false;
    File.DefaultNames = EnglishName;
    File.FollowDefaultNames(Settings);
    EXPECT_EQ(Settings.PlayerNames[0], "Játékos 1");  // nothing is known of what is stored
}

// A name left as the default one, as the window words it now, is not stored: a save removes
// it, so that a load in another wording gives that one's default. A name this program changed
// to the default is removed whatever the store holds; one it did not change, only where the
// store still holds it as it was loaded (an older version stored the default names), so that a
// name another instance wrote since stays.
TEST_F(SettingsTest, ADefaultNameIsRemovedNotStored)
{
    Store.Values = {{"ProgramOptions/Name1", "Player 2"}};
    File.DefaultNames = EnglishName;
    File.Load(Settings);
    File.Save(Settings);
    EXPECT_FALSE(Store.Values.count("ProgramOptions/Name0"));
    EXPECT_FALSE(Store.Values.count("ProgramOptions/Name1"));
    EXPECT_EQ(Store.Values["ProgramOptions/ComputerPlayerIndex"], "1");
    TSettings hungarian;
    TSettingsFile other;
    other.Store = &Store;
    other.Load(hungarian);
    EXPECT_EQ(hungarian.PlayerNames, (TPlayerNames{"Játékos 1", "Játékos 2"}));

    Store.Values["ProgramOptions/Name0"] = "Anna";
    File.Load(Settings);
    Settings.PlayerNames[0] = "Player 1";
    Store.Values["ProgramOptions/Name1"] = "Béla";  // another instance, since the load
    File.Save(Settings);
    EXPECT_FALSE(Store.Values.count("ProgramOptions/Name0"));
    EXPECT_EQ(Store.Values["ProgramOptions/Name1"], "Béla");
}

// The declarations themselves, on values of their own: a number as it is stored, a switch of
// 1 or 0, a choice among its numbers; anything else, or nothing, the field's default.
struct TDeclared {
    int Number = 7;
    bool On = true;
    int Choice = 1;
};
constexpr TSettingDeclaration<TDeclared> Declarations[] = {
    NumberSetting("Number", &TDeclared::Number),
    SwitchSetting("On", &TDeclared::On),
    ChoiceSetting("Choice", &TDeclared::Choice, 3),
};

TEST_F(SettingsTest, EachDeclaredValueTakesWhatItsKindTakes)
{
    struct Case {
        const char* Stored;  // null: no value at all
        int Number;
        bool On;
        int Choice;
    };
    const Case cases[] = {
        {"0", 0, false, 0},       {"1", 1, true, 1},        {"2", 2, true, 2},     {"3", 3, true, 1},
        {"-1", -1, true, 1},      {nullptr, 7, true, 1},    {"", 7, true, 1},      {"true", 7, true, 1},
        {"1x", 7, true, 1},       {"-2147483648", INT_MIN, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Stored ? c.Stored : "(none)");
        Store.Values.clear();
        if (c.Stored)
            for (const char* key : {"Number", "On", "Choice"})
                Store.Values[std::string("ProgramOptions/") + key] = c.Stored;
        TDeclared values{-5, false, 0};
        LoadDeclared(*OpenProgramOptions(&Store), values, Declarations);
        EXPECT_EQ(values.Number, c.Number);
        EXPECT_EQ(values.On, c.On);
        EXPECT_EQ(values.Choice, c.Choice);
    }

    // Saved as numbers, each told changed or not against the values synced.
    Store.Values.clear();
    const TDeclared saved{12, false, 2};
    const TDeclared synced{12, true, 2};
    SaveDeclared(*OpenProgramOptions(&Store), saved, &synced, Declarations);
    EXPECT_EQ(Store.Values, (std::map<std::string, std::string>{
                                {"ProgramOptions/Number", "12"}, {"ProgramOptions/On", "0"}, {"ProgramOptions/Choice", "2"}}));
    EXPECT_EQ(Store.Unchanged, (std::set<std::string>{"ProgramOptions/Number", "ProgramOptions/Choice"}));
    EXPECT_EQ(DeclarationOf(&TDeclared::On, Declarations), &Declarations[1]);
    EXPECT_EQ(DeclarationOf(&TDeclared::Choice, Declarations), &Declarations[2]);
}

} // namespace
