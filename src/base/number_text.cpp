#include "base/number_text.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "base/plain_number.h"

namespace cs {

std::string generalNumberText(double value, const NumberLocale& locale) {
    if (value == 0) return "0";  // also turns -0 into 0
    std::string out = plainNumberText(value, 15);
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

double roundedOnDecimalText(double value, int places) {
    if (!std::isfinite(value) || std::fabs(value) >= 9007199254740992.0 || value == 0) return value;
    // The 15 significant digits a spreadsheet shows: d.dddddddddddddde±x, as digits and the
    // power of ten of the first.
    const std::string scientific = scientificNumberText(std::fabs(value), 14);
    const std::size_t e = scientific.find('e');
    std::string digits = scientific.substr(0, 1) + scientific.substr(2, e - 2);
    // to_chars writes the exponent's sign, which from_chars takes only when it is a minus.
    const char* exponent = scientific.c_str() + e + 1;
    if (*exponent == '+') ++exponent;
    int power = 0;
    std::from_chars(exponent, scientific.c_str() + scientific.size(), power);
    // How many of the digits stand before the place rounded to.
    const long kept = static_cast<long>(power) + 1 + places;
    if (kept >= static_cast<long>(digits.size())) return value;
    if (kept < 0) return 0;
    std::string whole = digits.substr(0, static_cast<std::size_t>(kept));
    const char next = digits[static_cast<std::size_t>(kept)];
    const bool beyond =
        digits.find_first_not_of('0', static_cast<std::size_t>(kept) + 1) != std::string::npos;
    const bool odd = !whole.empty() && (whole.back() - '0') % 2 == 1;
    if (next > '5' || (next == '5' && (beyond || odd))) {
        std::size_t at = whole.size();
        while (at > 0 && whole[at - 1] == '9') whole[--at] = '0';
        if (at == 0) {
            whole.insert(whole.begin(), '1');
        } else {
            ++whole[at - 1];
        }
    }
    if (whole.empty()) return 0;
    double rounded = 0;
    readPlainNumber(whole + "e-" + std::to_string(places), rounded);
    return value < 0 ? -rounded : rounded;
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
    if (ascii[0] == '+') ascii.erase(0, 1);
    return readPlainNumber(ascii, out);
}

}  // namespace cs
