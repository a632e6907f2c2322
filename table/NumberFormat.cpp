// Numbers as the message log writes them.
//
// std::to_chars does the rounding and the choice of notation; what is added here is what the
// message log's format has and to_chars has not:
//   - a value exactly halfway rounds away from zero (0.0625 to three decimals is 0.063), where
//     to_chars rounds to the even neighbour (0.062);
//   - the fixed format keeps at most `precision` significant digits as well as `decimals`
//     decimals (123.4567 is 123.460);
//   - the exponent is written "E-007", "E005", where to_chars writes "e-07", "e+05";
//   - the decimal separator is the caller's, and a value that rounds to zero has no sign.
#include "NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

// Room for any double written by to_chars with the precisions allowed here: a sign, 309
// digits before the point, the point and the decimals.
constexpr int TextRoom = 400;

// The most significant digits asked of a double (beyond 17 its digits tell nothing more), and
// the most decimals.
constexpr int MostPrecision = 17;
constexpr int MostDecimals = 60;

// 10^22 is the largest power of ten a double holds exactly.
constexpr int LargestExactPowerOfTen = 22;

// The exponent of a text of to_chars's scientific format ("1.2346e+05", "6.8115e-07").
int ExponentOf(std::string_view scientific)
{
    const char* power = scientific.data() + scientific.find('e') + 1;
    if (*power == '+')
        ++power;  // from_chars takes a minus sign but not a plus
    int exponent = 0;
    std::from_chars(power, scientific.data() + scientific.size(), exponent);
    return exponent;
}

// The decimal exponent x of value written as d.ddd x 10^x (value finite, not zero). Its
// shortest form has the exponent of the value itself: it never rounds across a power of ten,
// since a double next to one is never written as it.
int DecimalExponent(double value)
{
    char text[TextRoom];
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
    return ExponentOf(std::string_view(text, static_cast<std::size_t>(written.ptr - text)));
}

// Whether value lies exactly halfway between two neighbours whose last digit stands in the
// place 10^place: value = (k + 1/2) x 10^place for a whole k, that is, 2 x value / 10^place
// is an odd whole number.
//
// For place <= 0, with p = -place: 2 x value x 10^p = (value x 2^(p+1)) x 5^p. Were
// value x 2^(p+1) an odd whole number, the product would be one. Conversely value is a binary
// fraction, so value x 2^(p+1) is one too, and equal to an odd whole number over 5^p only
// when it is that number's quotient by 5^p, itself odd and whole. So the test is whether
// value x 2^(1-place) is odd and whole, and the scaling by a power of two is exact.
//
// For place > 0 the halfway values are the whole numbers that leave 5 x 10^(place-1) over a
// multiple of 10^place: fmod tells exactly. Beyond place 22 there are none: their odd factor
// (2k+1) x 5^place would need more than the 53 bits of a double.
bool IsHalfway(double value, int place)
{
    const double magnitude = std::fabs(value);
    if (place <= 0) {
        const double scaled = std::ldexp(magnitude, 1 - place);
        return scaled == std::floor(scaled) && std::fmod(scaled, 2.0) == 1.0;
    }
    if (place > LargestExactPowerOfTen)
        return false;
    double unit = 1;  // 10^place, exact: each product is a power of ten a double holds
    for (int i = 0; i < place; ++i)
        unit *= 10;
    return std::fmod(magnitude, unit) == unit / 2;
}

// The value moved off a halfway point at that place, away from zero by the least step there
// is, so that to_chars's rounding of it is the rounding away from zero of the value.
double AwayFromHalfway(double value, int place)
{
    if (!IsHalfway(value, place))
        return value;
    return std::nextafter(value, value < 0 ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity());
}

// Infinities and not-a-number, which no ball should ever produce, written so that they stand
// out in the log.
std::string NonFinite(double value)
{
    if (std::isnan(value))
        return "NAN";
    return value < 0 ? "-INF" : "INF";
}

// The text with the caller's separator for to_chars's point.
std::string WithSeparator(std::string_view text, const std::string& separator)
{
    const std::size_t point = text.find('.');
    if (point == std::string_view::npos)
        return std::string(text);
    return std::string(text.substr(0, point)) + separator + std::string(text.substr(point + 1));
}

} // namespace

std::string FormatGeneral(double value, int precision, int exponentDigits, const std::string& separator)
{
    if (!std::isfinite(value))
        return NonFinite(value);
    if (value == 0)
        return "0";
    precision = std::clamp(precision, 1, MostPrecision);
    // The last digit kept stands precision - 1 places below the first.
    value = AwayFromHalfway(value, DecimalExponent(value) - (precision - 1));

    // to_chars's general format is printf's %g: plain while the exponent x of the rounded
    // value lies in -4 .. precision - 1 (e = x + 1 in -3 .. precision), otherwise scientific,
    // neither with trailing zeros or a trailing point.
    char text[TextRoom];
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::general, precision);
    const std::string_view all(text, static_cast<std::size_t>(written.ptr - text));
    const std::size_t mark = all.find('e');
    if (mark == std::string_view::npos)
        return WithSeparator(all, separator);

    const int exponent = ExponentOf(all);
    const std::string power = std::to_string(std::abs(exponent));
    std::string result = WithSeparator(all.substr(0, mark), separator) + 'E';
    if (exponent < 0)
        result += '-';
    result.append(static_cast<std::size_t>(std::max(0, exponentDigits - static_cast<int>(power.size()))), '0');
    return result + power;
}

std::string FormatFixed(double value, int precision, int decimals, const std::string& separator)
{
    if (!std::isfinite(value))
        return NonFinite(value);
    precision = std::clamp(precision, 1, MostPrecision);
    decimals = std::clamp(decimals, 0, MostDecimals);
    char text[TextRoom];
    std::string result;
    // The last digit kept: the last of the decimals, or the last significant digit where that
    // comes first.
    const int place = value == 0 ? -decimals : std::max(DecimalExponent(value) - (precision - 1), -decimals);
    value = AwayFromHalfway(value, place);
    if (place <= 0) {
        // Rounded to -place decimals, the decimals after them zeros.
        const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, -place);
        result.assign(text, written.ptr);
        if (decimals > 0 && place == 0)
            result += '.';
        result.append(static_cast<std::size_t>(decimals + place), '0');
    } else {
        // A whole number rounded to `precision` digits, given by to_chars as d.ddd and its
        // exponent x: the digits, then zeros down to the units (x + 1 digits in all).
        const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, precision - 1);
        const std::string_view all(text, static_cast<std::size_t>(written.ptr - text));
        for (const char c : all.substr(0, all.find('e')))
            if (c != '.')
                result += c;
        result.append(static_cast<std::size_t>(ExponentOf(all) + 1 - precision), '0');
        if (decimals > 0)
            result += '.' + std::string(static_cast<std::size_t>(decimals), '0');
    }
    if (result.front() == '-' && result.find_first_not_of("-0.") == std::string::npos)
        result.erase(0, 1);  // rounded to zero: no sign
    return WithSeparator(result, separator);
}
