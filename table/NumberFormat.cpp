// Numbers as the message log writes them.
#include "NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// A rounded number: ±0.Digits x 10^Exponent, Digits without trailing zeros; zero has no digits
// and no sign.
struct TDecimal {
    bool Negative = false;
    std::string Digits;
    int Exponent = 0;
};

// No limit on the decimals: the significant digits alone decide.
constexpr int AnyDecimals = 1000;

// Rounds value to at most `precision` significant digits (1 to 60) and at most `decimals`
// decimals, halfway cases away from zero.
//
// The digits come from the value written with 61 significant digits (correctly rounded).
// That is enough to tell a halfway case from its neighbours exactly: a float (or a double of
// the sizes shown here) that is not itself halfway lies further from the halfway point than
// 61 digits can blur.
//
// With the value as 0.d1d2... x 10^e, the last digit of `decimals` decimals is d(e + decimals),
// so n = min(precision, e + decimals) digits are kept. When n is 0 the value can still round
// up to a single 1 at the first dropped place (0.0006 to three decimals is 0.001); when n < 0
// it is too small to show and rounds to zero.
TDecimal Round(double value, int precision, int decimals)
{
    TDecimal result;
    if (value == 0)
        return result;
    precision = std::clamp(precision, 1, 60);
    decimals = std::max(decimals, 0);

    // "d.<60 digits>e-308" at the longest; the digits are d and the 60 after the point, the
    // power of ten follows the "e" (from_chars takes a minus sign but not a plus).
    char text[96];
    const auto written = std::to_chars(text, text + sizeof text, std::fabs(value), std::chars_format::scientific, 60);
    const char* mark = std::find(text, written.ptr, 'e');
    std::string all(1, text[0]);
    all.append(text + 2, static_cast<std::size_t>(mark - (text + 2)));
    const char* power = mark + 1;
    if (*power == '+')
        ++power;
    int power10 = 0;
    std::from_chars(power, written.ptr, power10);
    const int exponent = power10 + 1;

    const int keep = std::min(precision, exponent + decimals);
    if (keep < 0)
        return result;
    std::string digits = all.substr(0, keep);
    int e = exponent;
    if (all[keep] >= '5') {
        // Add one in the last kept place: nines become zeros until a digit takes the carry;
        // when every digit was a nine (or none was kept) the number becomes 1 in the next
        // higher place.
        int i = keep - 1;
        while (i >= 0 && digits[i] == '9')
            digits[i--] = '0';
        if (i >= 0) {
            ++digits[i];
        } else {
            digits.insert(digits.begin(), '1');
            ++e;
        }
    }
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
    if (digits.empty())
        return result;

    result.Negative = std::signbit(value);
    result.Digits = digits;
    result.Exponent = e;
    return result;
}

// Infinities and not-a-number, which no ball should ever produce, written so that they stand
// out in the log.
std::string NonFinite(double value)
{
    if (std::isnan(value))
        return "NAN";
    return value < 0 ? "-INF" : "INF";
}

// The digit in place p of 0.d1d2..., counting from 0; zero beyond the digits (and before them,
// for p < 0).
char DigitAt(const std::string& digits, int p)
{
    return p >= 0 && p < static_cast<int>(digits.size()) ? digits[p] : '0';
}

} // namespace

std::string FormatGeneral(double value, int precision, int exponentDigits, const std::string& separator)
{
    if (!std::isfinite(value))
        return NonFinite(value);
    const TDecimal d = Round(value, precision, AnyDecimals);
    if (d.Digits.empty())
        return "0";

    std::string text = d.Negative ? "-" : "";
    const int e = d.Exponent;
    const int n = static_cast<int>(d.Digits.size());
    if (e >= -3 && e <= precision) {
        if (e <= 0)
            text += "0" + separator + std::string(-e, '0') + d.Digits;
        else if (n <= e)
            text += d.Digits + std::string(e - n, '0');
        else
            text += d.Digits.substr(0, e) + separator + d.Digits.substr(e);
        return text;
    }

    text += d.Digits[0];
    if (n > 1)
        text += separator + d.Digits.substr(1);
    text += 'E';
    if (e - 1 < 0)
        text += '-';
    const std::string power = std::to_string(std::abs(e - 1));
    text += std::string(std::max(0, exponentDigits - static_cast<int>(power.size())), '0') + power;
    return text;
}

std::string FormatFixed(double value, int precision, int decimals, const std::string& separator)
{
    if (!std::isfinite(value))
        return NonFinite(value);
    const TDecimal d = Round(value, precision, decimals);

    std::string text = d.Negative ? "-" : "";
    const int e = d.Exponent;
    if (e <= 0 || d.Digits.empty()) {
        text += '0';
    } else {
        for (int p = 0; p < e; ++p)
            text += DigitAt(d.Digits, p);
    }
    if (decimals > 0) {
        text += separator;
        for (int p = e; p < e + decimals; ++p)
            text += DigitAt(d.Digits, p);
    }
    return text;
}
