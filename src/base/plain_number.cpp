#include "base/plain_number.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace cs {
namespace {

// Which way a number past a double's range lies: its decimal exponent (the digits before the
// period, plus the written exponent) above zero is too large, else too small.
bool tooLarge(std::string_view text) {
    std::size_t at = text[0] == '-' ? 1 : 0;
    while (at < text.size() && text[at] == '0') ++at;
    long whole = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at, ++whole;
    long leadingZeros = 0;
    if (whole == 0 && at < text.size() && text[at] == '.') {
        ++at;
        while (at < text.size() && text[at] == '0') ++at, ++leadingZeros;
    }
    const std::size_t e = text.find_first_of("eE");
    long exponent = 0;
    if (e != std::string_view::npos) {
        std::string_view digits = text.substr(e + 1);
        const bool negative = !digits.empty() && digits[0] == '-';
        if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) digits.remove_prefix(1);
        for (char c : digits) {
            exponent = std::min(exponent * 10 + (c - '0'), 100000L);
        }
        if (negative) exponent = -exponent;
    }
    return whole - leadingZeros + exponent > 0;
}

}  // namespace

bool readPlainNumber(std::string_view text, double& out) {
    if (text.empty() || text[0] == '+') return false;
    // from_chars takes "inf" and "nan", which no number here is written as.
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return false;
    }
    double value = 0;
    const char* end = text.data() + text.size();
    const std::from_chars_result read =
        std::from_chars(text.data(), end, value, std::chars_format::general);
    if (read.ptr != end || read.ec == std::errc::invalid_argument) return false;
    if (read.ec == std::errc::result_out_of_range) {
        const bool negative = text[0] == '-';
        value = tooLarge(text) ? std::numeric_limits<double>::infinity() : 0.0;
        if (negative) value = -value;
    }
    out = value;
    return true;
}

std::string plainNumberText(double value, int significant) {
    char buffer[64];
    const std::to_chars_result written = std::to_chars(buffer, buffer + sizeof buffer, value,
                                                       std::chars_format::general, significant);
    std::string out(buffer, written.ptr);
    for (char& c : out) {
        // As printf writes under %G: "1.5E+20", "INF", "NAN".
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

std::string fixedNumberText(double value, int places) {
    // The largest double written in full has 309 digits before the period.
    char buffer[400];
    const std::to_chars_result written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, places);
    return std::string(buffer, written.ptr);
}

std::string scientificNumberText(double value, int decimals) {
    char buffer[64];
    const std::to_chars_result written = std::to_chars(buffer, buffer + sizeof buffer, value,
                                                       std::chars_format::scientific, decimals);
    return std::string(buffer, written.ptr);
}

std::string shortestNumberText(double value) {
    char buffer[400];
    const std::to_chars_result written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return std::string(buffer, written.ptr);
}

}  // namespace cs
