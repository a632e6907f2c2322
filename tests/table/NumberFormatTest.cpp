// The numbers of the message log: general and fixed formats, rounding and the separator, and
// where they are not what std::to_chars writes alone.
#include "NumberFormat.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

struct FormatCase {
    double Value;
    const char* Text;
};

// Precision 5, exponent of at least three digits: times in the messages.
TEST(NumberFormatTest, GeneralWritesFiveSignificantDigitsPlainOrScientific)
{
    const FormatCase cases[] = {
        // the examples of the messages
        {1, "1"},
        {0.8996444, "0.89964"},
        {0.100356, "0.10036"},
        {0.0001, "0.0001"},
        {0.00000068115, "6.8115E-007"},
        // zero, signs, no trailing zeros or separator
        {0, "0"},
        {-0.0, "0"},
        {-0.5, "-0.5"},
        {-5.0000277, "-5"},
        {12345, "12345"},
        {1234.5678, "1234.6"},
        // plain down to e = -3, scientific below and above e = 5
        {0.00012345, "0.00012345"},
        {0.000012345, "1.2345E-005"},
        {0.00001, "1E-005"},
        {123456, "1.2346E005"},
        {1e100, "1E100"},
        {-1.5e-120, "-1.5E-120"},
        // rounding that carries into the next place, and across the notations
        {9.99996, "10"},
        {0.000999996, "0.001"},
        {0.0000999996, "0.0001"},
        {99999.5, "1E005"},
        {0.199999, "0.2"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(FormatGeneral(c.Value, 5, 3, "."), c.Text) << c.Value;
}

// Precision 5 with three decimals (positions, speeds) or none (angles in degrees).
TEST(NumberFormatTest, FixedWritesExactlyTheDecimalsAsked)
{
    struct FixedCase {
        double Value;
        int Decimals;
        const char* Text;
    };
    const FixedCase cases[] = {
        {15.435, 3, "15.435"},
        {-27, 3, "-27.000"},
        {0.7351768, 3, "0.735"},
        {180, 0, "180"},
        {120.00001, 0, "120"},
        {0, 3, "0.000"},
        {0, 0, "0"},
        {-0.0004, 3, "0.000"},  // rounds to zero: no minus sign
        {-0.4, 0, "0"},
        {0.0006, 3, "0.001"},
        {99.9996, 3, "100.000"},
        {-179.99999, 0, "-180"},
        {123.4567, 3, "123.460"},  // five significant digits at most
        {12345.678, 3, "12346.000"},
        {1234567, 3, "1234600.000"},
        {0.00049, 3, "0.000"},
        {-13.1862239, 3, "-13.186"},
    };
    for (const FixedCase& c : cases)
        EXPECT_EQ(FormatFixed(c.Value, 5, c.Decimals, "."), c.Text) << c.Value << " with " << c.Decimals;
}

// Values exactly halfway round away from zero, not to the even neighbour.
TEST(NumberFormatTest, HalfwayRoundsAwayFromZero)
{
    EXPECT_EQ(FormatFixed(0.0625, 5, 3, "."), "0.063");
    EXPECT_EQ(FormatFixed(-0.0625, 5, 3, "."), "-0.063");
    EXPECT_EQ(FormatFixed(2.5, 5, 0, "."), "3");
    EXPECT_EQ(FormatFixed(-0.5, 5, 0, "."), "-1");
    EXPECT_EQ(FormatGeneral(0.125, 2, 3, "."), "0.13");
    // The float nearest 2.0005 is 2.00049996...: below halfway, so it rounds down.
    EXPECT_EQ(FormatFixed(2.0005f, 5, 3, "."), "2.000");
}

// Where the message log's format is not std::to_chars's own: halfway cases away from zero
// (to_chars takes the even neighbour), the fixed format's cap of five significant digits on
// top of its decimals, the exponent's form ("E-007", "E005" for to_chars's "e-07", "e+05").
TEST(NumberFormatTest, WhereTheFormatIsNotToCharsOwn)
{
    const struct {
        double Value;
        int Decimals;  // -1: the general format
        const char* Text;
        const char* ToChars;  // to_chars's text of the same precision
    } cases[] = {
        {0.3125, 3, "0.313", "0.312"},
        {-1.0625, 3, "-1.063", "-1.062"},
        {15.3125, 3, "15.313", "15.312"},
        {12344.5, 3, "12345.000", "12344.500"},  // halfway at the fifth digit
        {1234450, 3, "1234500.000", "1234450.000"},
        {0.5, 0, "1", "0"},
        {-178.5, 0, "-179", "-178"},
        {1.03125, -1, "1.0313", "1.0312"},
        {123445, -1, "1.2345E005", "1.2344e+05"},
        {0.00000068115, -1, "6.8115E-007", "6.8115e-07"},
    };
    for (const auto& c : cases) {
        const std::string text = c.Decimals < 0 ? FormatGeneral(c.Value, 5, 3, ".") : FormatFixed(c.Value, 5, c.Decimals, ".");
        EXPECT_EQ(text, c.Text) << c.Value;
        char plain[64];
        const auto written = c.Decimals < 0 ? std::to_chars(plain, plain + sizeof plain, c.Value, std::chars_format::general, 5)
                                            : std::to_chars(plain, plain + sizeof plain, c.Value, std::chars_format::fixed, c.Decimals);
        EXPECT_EQ(std::string(plain, written.ptr), c.ToChars) << c.Value;
    }
}

// Every sixteenth of -99.9375 .. 99.9375 with three decimals, against the same rounding in
// whole numbers: k/16 is k x 625 ten-thousandths, which round to thousandths by adding 5 to
// their magnitude and dropping the last digit. Every odd k lies exactly halfway.
TEST(NumberFormatTest, SixteenthsRoundAsWholeNumbersDo)
{
    for (int k = -1599; k <= 1599; ++k) {
        const int thousandths = (std::abs(k) * 625 + 5) / 10;
        char expected[32];
        std::snprintf(expected, sizeof expected, "%s%d.%03d", k < 0 && thousandths > 0 ? "-" : "", thousandths / 1000,
                      thousandths % 1000);
        ASSERT_EQ(FormatFixed(k / 16.0, 5, 3, "."), expected) << k << "/16";
    }
}

TEST(NumberFormatTest, UsesTheSeparatorHandedIn)
{
    EXPECT_EQ(FormatGeneral(0.8996444, 5, 3, ","), "0,89964");
    EXPECT_EQ(FormatGeneral(6.8115e-7, 5, 3, ","), "6,8115E-007");
    EXPECT_EQ(FormatFixed(-27, 5, 3, ","), "-27,000");
    EXPECT_EQ(FormatFixed(180, 5, 0, ","), "180");
}

TEST(NumberFormatTest, NonFiniteValuesStandOut)
{
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(FormatGeneral(inf, 5, 3, "."), "INF");
    EXPECT_EQ(FormatFixed(-inf, 5, 3, "."), "-INF");
    EXPECT_EQ(FormatFixed(std::numeric_limits<double>::quiet_NaN(), 5, 0, "."), "NAN");
}

} // namespace
