// Parsing and writing the debug flags text.
#include "DebugFlags.h"

#include <gtest/gtest.h>

namespace {

// Checks the text form of the debug flags, entries such as "Ball=1;" kept in one string. CutToken
// takes one token off the front, ParseFlags turns the string into entries in order, and FlagState
// looks up one category in it. WithFlagAdded and FlagsText produce such text, and their results
// are read again here to show that both directions agree.
TEST(DebugFlags, CutTokenSplitsAtTheFirstSeparator)
{
    struct Case {
        std::string Text, Separator;
        bool Trim;
        std::string Token, Rest;
    };
    const Case cases[] = {
        {"a;b;c", ";", true, "a", "b;c"},
        {" a ; b ", ";", true, "a", "b"},
        {" a ; b ", ";", false, " a ", " b "},
        {" a ", ";", true, " a ", ""},  // no separator: whole and untrimmed
        {"a;", ";", true, "a", ""},
        {";a", ";", true, "", "a"},
        {"a==b", "=", true, "a", "=b"},
        {"\t\x01x\x1f=\n1 ", "=", true, "x", "1"},
        {"", ";", true, "", ""},
    };
    for (const Case& c : cases) {
        // CutToken shortens the string it is given to what follows the separator, so each case
        // works on a copy: "a;b;c" returns "a" and leaves "b;c".
        std::string text = c.Text;
        EXPECT_EQ(CutToken(text, c.Separator, c.Trim), c.Token) << c.Text;
        EXPECT_EQ(text, c.Rest) << c.Text;
    }
}

TEST(DebugFlags, ParsingFindsTheFirstEntryOfACategory)
{
    struct Case {
        std::string Flags;
        bool Found;
        bool On;
        std::vector<std::string> Names;  // the entries' names in order
    };
    // An entry is on only when its trimmed value is exactly "1", so "Ball=10;" is found but off.
    // Case matters in names, and of two entries for one name the first decides.
    const Case cases[] = {
        {"Ball=1;", true, true, {"Ball"}},
        {" Ball = 1 ;", true, true, {"Ball"}},
        {"Ball=1", true, true, {"Ball"}},
        {"Ball=0;", true, false, {"Ball"}},
        {"Ball=10;", true, false, {"Ball"}},
        {"Ball", true, false, {"Ball"}},
        {" Ball", false, false, {" Ball"}},  // a single bare entry keeps its space
        {" Ball;", true, false, {"Ball"}},
        {"ball=1", false, false, {"ball"}},
        {"x=1", false, false, {"x"}},
        {"Ball=0;Ball=1;", true, false, {"Ball", "Ball"}},
        {"Ball=1;;x=0", true, true, {"Ball", "", "x"}},
        {"=1;Ball=1", true, true, {"", "Ball"}},
        {"\tx=1;\r\nBall\t=\t1\n", true, true, {"x", "Ball"}},
        {"", false, false, {}},
    };
    for (const Case& c : cases) {
        const std::vector<TFlagEntry> entries = ParseFlags(c.Flags);
        std::vector<std::string> names;
        for (const TFlagEntry& entry : entries)
            names.push_back(entry.Name);
        EXPECT_EQ(names, c.Names) << c.Flags;
        const std::optional<bool> ball = FlagState(c.Flags, "Ball");
        EXPECT_EQ(ball.has_value(), c.Found) << c.Flags;
        // A category that is not found has no state and is compared as off, so cases with Found
        // false have On false too.
        EXPECT_EQ(ball.value_or(false), c.On) << c.Flags;
    }
}

TEST(DebugFlags, AnAddedCategoryIsFoundSwitchedOff)
{
    struct Case {
        std::string Flags, Category;
    };
    for (const Case& c : {Case{"x=1", "Ball"}, Case{"Ball=1;", "x"}, Case{" Ball", "Ball"}, Case{"ball=1", "Ball"}}) {
        // The category must be missing at first, otherwise the state read back could come from an
        // entry already there.
        ASSERT_FALSE(FlagState(c.Flags, c.Category).has_value()) << c.Flags;
        EXPECT_EQ(FlagState(WithFlagAdded(c.Flags, c.Category), c.Category), false) << c.Flags;
    }
    EXPECT_EQ(WithFlagAdded("x=1", "Ball"), "x=1;Ball=0");
    // A separator is added even after a closing one, which leaves an empty entry between the two.
    EXPECT_EQ(WithFlagAdded("Ball=1;", "x"), "Ball=1;;x=0");
}

TEST(DebugFlags, TheListWritesEveryItemInOrder)
{
    EXPECT_EQ(FlagsText({{"Ball", true}}), "Ball=1;");
    EXPECT_EQ(FlagsText({{"Ball", false}, {"x", true}}), "Ball=0;x=1;");
    EXPECT_EQ(FlagsText({}), "");
    // What the list writes reads back the same.
    const std::vector<TFlagEntry> entries = ParseFlags(FlagsText({{"Ball", false}, {"x", true}}));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_FALSE(entries[0].IsOn());
    EXPECT_TRUE(entries[1].IsOn());
}

TEST(DebugFlags, ALongTextParsesEntryByEntry)
{
    std::string flags;
    for (int i = 0; i < 200000; ++i)
        flags += "c" + std::to_string(i) + "=1;";
    const std::vector<TFlagEntry> entries = ParseFlags(flags);
    // Stops on a wrong count, as back() needs at least one entry.
    ASSERT_EQ(entries.size(), 200000u);
    EXPECT_EQ(entries.back().Name, "c199999");
}

} // namespace
