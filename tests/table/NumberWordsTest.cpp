// The article before a number and the names of the digits.
#include "NumberWords.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

TEST(NumberWordsTest, AzBeforeANumberReadWithAVowelFirst)
{
    const struct {
        long long Number;
        const char* Article;
    } cases[] = {
        // the digits: egy and öt begin with a vowel
        {0, "a"}, {1, "az"}, {2, "a"}, {3, "a"}, {4, "a"}, {5, "az"}, {6, "a"}, {9, "a"},
        // the tens: only ötven; tizenegy and tizenöt begin with their tens
        {10, "a"}, {11, "a"}, {15, "a"}, {20, "a"}, {50, "az"}, {51, "az"}, {55, "az"}, {90, "a"},
        // the hundreds: száz for 100, ötszáz for 500
        {100, "a"}, {101, "a"}, {150, "a"}, {200, "a"}, {500, "az"}, {555, "az"}, {999, "a"},
        // the thousands: ezer alone and in ezeregyszáz, ötezer, but kétezer, tízezer, százezer
        {1000, "az"}, {1100, "az"}, {1500, "az"}, {2000, "a"}, {5000, "az"}, {10000, "a"},
        {50000, "az"}, {100000, "a"}, {500000, "az"}, {999999, "a"},
        // egymillió, ötmillió, kétmillió, egymilliárd, and the largest numbers
        {1000000, "az"}, {1000001, "az"}, {2000000, "a"}, {5000000, "az"}, {1000000000, "az"},
        {LLONG_MAX, "a"},  // 9 223 372 036 854 775 807: kilenc trillió ...
        // nulla and mínusz
        {-1, "a"}, {-5, "a"}, {LLONG_MIN, "a"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(ArticleBefore(c.Number), c.Article) << c.Number;
        const std::string capital = CapitalArticleBefore(c.Number);
        EXPECT_EQ(capital, std::string(c.Article) == "az" ? "Az" : "A") << c.Number;
    }
}

TEST(NumberWordsTest, DigitsAreNamedWithTheSuffixTheirVowelsCallFor)
{
    const char* const names[] = {"0-s", "1-es", "2-es", "3-as", "4-es", "5-ös", "6-os", "7-es", "8-as", "9-es"};
    for (int digit = 0; digit <= 9; ++digit)
        EXPECT_EQ(DigitName(digit), names[digit]) << digit;
    EXPECT_EQ(DigitName(12), "12");
    EXPECT_EQ(DigitName(-1), "-1");
}

} // namespace
