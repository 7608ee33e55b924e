#pragma once

#include <string>
#include <string_view>

namespace cs {

// Numbers in the program's own notation, a period as the decimal point, read and written
// without the C library's locale: a GTK window sets LC_NUMERIC to the user's, after which
// strtod and printf would stop at the period, or write a comma, in a comma locale.

// The whole of `text` as a number: an optional minus, digits with at most one period, an
// optional exponent (e or E). A number past the range of a double reads as an infinity of its
// sign, one below it as 0, as strtod gives them. False when the text is not such a number.
bool readPlainNumber(std::string_view text, double& out);

// As printf's "%.NG": at most `significant` digits, no trailing zeros, exponent form ("1E+16",
// "1E-05") where the plain form would be longer.
std::string plainNumberText(double value, int significant);

// As printf's "%g": six significant digits, the way a report writes a length or a bound (40,
// 37.5, 0.5).
inline std::string plainNumberText(double value) {
    return plainNumberText(value, 6);
}

// A length as a report writes it: "40 mm", "37.5 mm".
inline std::string millimetreText(double mm) {
    return plainNumberText(mm) + " mm";
}

// As printf's "%.Nf": exactly `places` decimals, rounded from the exact binary value.
std::string fixedNumberText(double value, int places);

// As printf's "%.Ne": one digit, the period, `decimals` digits, "e", a sign and the exponent.
std::string scientificNumberText(double value, int decimals);

// The shortest text that reads back as `value` ("2.675", "0.1"), in fixed notation.
std::string shortestNumberText(double value);

}  // namespace cs
