#include "base/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace cs {

std::string generalNumberText(double value, const NumberLocale& locale) {
    if (value == 0) return "0";  // also turns -0 into 0
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15G", value);
    std::string out = buffer;
    if (locale.decimalSeparator != '.') {
        for (char& c : out) {
            if (c == '.') c = locale.decimalSeparator;
        }
    }
    return out;
}

double roundedToPlaces(double value, int places) {
    // From 2^53 on every double is a whole number, and printf's text of it would be long.
    if (!std::isfinite(value) || std::fabs(value) >= 9007199254740992.0) return value;
    // The exact binary value rounded to `places` decimals, ties to even, as printf's %.*f gives
    // it, and read back as strtod reads it; to_chars and from_chars do both without a locale and
    // several times as fast (the schedule rounds three numbers a group).
    char rounded[64];
    const auto written =
        std::to_chars(rounded, rounded + sizeof rounded, value, std::chars_format::fixed, places);
    if (written.ec != std::errc()) return value;
    double read = value;
    std::from_chars(rounded, written.ptr, read);
    return read;
}

bool parseLocaleNumber(const Text& text, const NumberLocale& locale, double& out) {
    size_t i = 0;
    size_t n = text.size();
    auto isBlank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; };
    while (i < n && isBlank(text[i])) ++i;
    while (n > i && isBlank(text[n - 1])) --n;
    if (i == n) return false;
    std::string ascii;
    if (text[i] == u'+' || text[i] == u'-') ascii.push_back(static_cast<char>(text[i++]));
    size_t digits = 0;
    bool separator = false;
    for (; i < n; ++i) {
        char16_t c = text[i];
        if (c >= u'0' && c <= u'9') {
            ascii.push_back(static_cast<char>(c));
            ++digits;
        } else if (c ==
                       static_cast<char16_t>(static_cast<unsigned char>(locale.decimalSeparator)) &&
                   !separator) {
            ascii.push_back('.');
            separator = true;
        } else {
            break;
        }
    }
    if (digits == 0) return false;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ascii.push_back('e');
        ++i;
        if (i < n && (text[i] == u'+' || text[i] == u'-'))
            ascii.push_back(static_cast<char>(text[i++]));
        size_t exponentDigits = 0;
        for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i) {
            ascii.push_back(static_cast<char>(text[i]));
            ++exponentDigits;
        }
        if (exponentDigits == 0) return false;
    }
    if (i != n) return false;
    // strtod in the C locale: the program never changes LC_NUMERIC from "C".
    out = std::strtod(ascii.c_str(), nullptr);
    return true;
}

}  // namespace cs
