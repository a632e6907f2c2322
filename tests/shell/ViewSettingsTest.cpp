// The window's own settings in the store, without Qt: each switch of "Nézet" is 1 or 0, the
// language one of its three numbers, anything else the default; each is written alone.
#include "MemoryStore.h"
#include "ViewSettings.h"

#include <gtest/gtest.h>

namespace {

TEST(ViewSettingsTest, ASwitchIsOneOrZeroAndAnythingElseTakesItsDefault)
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
        MemoryStore store;
        if (c.Stored)
            for (const char* key : {"ShowBallCounts", "FastBalls", "SoundOn", "MarkLastMove", "ShowMoveList", "ShowStatusLine"})
                store.Values[std::string("ProgramOptions/") + key] = c.Stored;
        const TViewSettings view = LoadViewSettings(&store);
        EXPECT_EQ(view.ShowBallCounts, c.ShowBallCounts);
        EXPECT_EQ(view.FastBalls, c.ShowBallCounts);
        EXPECT_EQ(view.SoundOn, c.SoundOn);
        EXPECT_EQ(view.MarkLastMove, c.ShowBallCounts);
        EXPECT_EQ(view.ShowMoveList, c.ShowBallCounts);
        EXPECT_EQ(view.ShowStatusLine, c.ShowBallCounts);
        EXPECT_EQ(store.Writes, 0);
    }
}

// The language is 0 (the desktop's), 1 or 2; anything else the store holds takes the default.
// Loaded alone at the start, nothing else is read.
TEST(ViewSettingsTest, TheLanguageIsAChoiceAndAnythingElseTakesTheDefault)
{
    const std::pair<const char*, int> cases[] = {{"2", 2}, {"1", 1}, {"0", 0}, {nullptr, 0},
                                                 {"3", 0}, {"-1", 0}, {"en", 0}, {"", 0}};
    for (const auto& [stored, expected] : cases) {
        SCOPED_TRACE(stored ? stored : "(none)");
        MemoryStore store;
        if (stored)
            store.Values["ProgramOptions/Language"] = stored;
        EXPECT_EQ(LoadViewSettings(&store).Language, expected);
        EXPECT_EQ(LoadLanguageChoice(&store), expected);
    }

    // Without a store, or one that cannot be opened, the defaults.
    MemoryStore closed;
    closed.Values["ProgramOptions/Language"] = "2";
    closed.Values["ProgramOptions/SoundOn"] = "0";
    closed.CanOpenOptions = false;
    EXPECT_EQ(LoadLanguageChoice(&closed), 0);
    EXPECT_TRUE(LoadViewSettings(&closed).SoundOn);
    EXPECT_EQ(LoadLanguageChoice(nullptr), 0);
}

// The player's switch, or his language, is written alone, so that nothing else the store
// holds is touched; nothing when the store cannot be opened.
TEST(ViewSettingsTest, EachValueIsWrittenAlone)
{
    MemoryStore store;
    store.Values = {{"ProgramOptions/Name0", "edited by hand"}, {"ProgramOptions/SoundOn", "1"}};
    TViewSettings view = LoadViewSettings(&store);
    view.FastBalls = true;
    view.SoundOn = false;
    SaveViewSetting(&store, view, &TViewSettings::FastBalls);
    EXPECT_EQ(store.Values, (std::map<std::string, std::string>{{"ProgramOptions/Name0", "edited by hand"},
                                                               {"ProgramOptions/SoundOn", "1"},
                                                               {"ProgramOptions/FastBalls", "1"}}));
    view.Language = 2;
    SaveViewSetting(&store, view, &TViewSettings::Language);
    EXPECT_EQ(store.Values["ProgramOptions/Language"], "2");
    EXPECT_EQ(store.Writes, 2);
    EXPECT_TRUE(store.Unchanged.empty());  // each counts as changed
    EXPECT_TRUE(LoadViewSettings(&store).FastBalls);

    store.CanOpenOptions = false;
    SaveViewSetting(&store, view, &TViewSettings::SoundOn);
    EXPECT_EQ(store.Writes, 2);
    SaveViewSetting(nullptr, view, &TViewSettings::SoundOn);
}

} // namespace
