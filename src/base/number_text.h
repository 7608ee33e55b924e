#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "base/text.h"

namespace cs {

// The user's number conventions, read once at start (platform/user_number_locale.h) and
// passed to every conversion that is not a host call. Only the decimal separator matters here;
// the name is for reports.
struct NumberLocale {
    NumberLocale() = default;
    explicit NumberLocale(char separator, std::string localeName = std::string())
        : decimalSeparator(separator), name(std::move(localeName)) {}

    char decimalSeparator = '.';
    std::string name;  // as the environment gives it, e.g. "de_DE.UTF-8"; empty when unknown
};

// Shortest general decimal form: at most 15 significant digits, no trailing zeros, exponent
// form (1E+16, 1E-05) where the plain form would be longer, the locale's decimal separator.
std::string generalNumberText(double value, const NumberLocale& locale);

// The value rounded to `places` decimals (0 to 15), halves to the even neighbour, from the exact
// binary value: 1.115, just below the half in binary, gives 1.11, and 0.125 gives 0.12.
double roundedToPlaces(double value, int places);

// The value rounded to `places` decimals, halves to the even neighbour, on its shortest decimal
// text (the 15 significant digits a spreadsheet shows), as a spreadsheet rounds what it shows:
// 2.675 (just below the half in binary) gives 2.68, and 0.125 gives 0.12.
double roundedOnDecimalText(double value, int places);

// A text read as a number in the user's locale: optional blanks around it, an optional sign,
// digits with at most one decimal separator, an optional exponent. False when it is not one.
bool parseLocaleNumber(const Text& text, const NumberLocale& locale, double& out);

}  // namespace cs
