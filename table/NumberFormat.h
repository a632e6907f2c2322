// Numbers as the message log writes them: rounded to a number of significant digits (1 to 17),
// halfway cases away from zero, in plain or scientific notation, with a decimal separator
// chosen by the caller.
#pragma once

#include <string>

// At most `precision` significant digits. Plain notation while the decimal exponent e of the
// rounded value (as in 0.d1d2... x 10^e) lies in -3 .. precision, with neither trailing zeros
// nor a trailing separator: 1, 0.89964, 0.0001, 12345. Otherwise scientific: the first digit,
// the separator and the other digits (if any), "E", a minus sign for a negative exponent and
// e - 1 with at least `exponentDigits` digits: 6.8115E-007, 1.2346E005. Zero is "0".
std::string FormatGeneral(double value, int precision, int exponentDigits, const std::string& separator);

// At most `precision` significant digits and at most `decimals` decimals, written with at
// least one digit before the separator and exactly `decimals` after it (none and no separator
// for 0): 15.435, -27.000, 180. A value that rounds to zero has no minus sign.
std::string FormatFixed(double value, int precision, int decimals, const std::string& separator);
