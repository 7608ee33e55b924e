#include "grouping/section_dimensions.h"

#include <string>

#include "base/failure.h"
#include "base/plain_number.h"
#include "grouping/percentage.h"
#include "grouping/section_text.h"

namespace cs {
namespace {

int digitValue(char16_t c, int base) {
    int value = -1;
    if (c >= u'0' && c <= u'9') value = c - u'0';
    if (c >= u'a' && c <= u'f') value = c - u'a' + 10;
    if (c >= u'A' && c <= u'F') value = c - u'A' + 10;
    return value < base ? value : -1;
}

}  // namespace

double leadingNumber(const Text& text) {
    Text s;
    s.reserve(text.size());
    for (char16_t c : text) {
        if (!isSectionBlank(c)) s.push_back(c);
    }
    size_t i = 0;
    if (s.size() >= 2 && s[0] == u'&') {
        int base = 0;
        if (s[1] == u'H' || s[1] == u'h') base = 16;
        if (s[1] == u'O' || s[1] == u'o') base = 8;
        if (base == 0) return 0;
        double value = 0;
        for (i = 2; i < s.size() && digitValue(s[i], base) >= 0; ++i) {
            value = value * base + digitValue(s[i], base);
        }
        return value;
    }
    std::string ascii;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) ascii.push_back(static_cast<char>(s[i++]));
    bool period = false;
    bool digits = false;
    for (; i < s.size(); ++i) {
        if (isSectionDigit(s[i])) {
            digits = true;
        } else if (s[i] == u'.' && !period) {
            period = true;
        } else {
            break;
        }
        ascii.push_back(static_cast<char>(s[i]));
    }
    if (!digits) return 0;
    if (i < s.size() && (s[i] == u'E' || s[i] == u'e' || s[i] == u'D' || s[i] == u'd')) {
        std::string exponent = "e";
        size_t j = i + 1;
        if (j < s.size() && (s[j] == u'+' || s[j] == u'-'))
            exponent.push_back(static_cast<char>(s[j++]));
        bool exponentDigits = false;
        for (; j < s.size() && isSectionDigit(s[j]); ++j) {
            exponent.push_back(static_cast<char>(s[j]));
            exponentDigits = true;
        }
        // "3E" or "3E+" stops before the letter: the number read so far is 3.
        if (exponentDigits) ascii += exponent;
    }
    // "5." and ".5" read as strtod reads them; a plus sign is not written.
    if (ascii[0] == '+') ascii.erase(0, 1);
    double value = 0;
    readPlainNumber(ascii, value);
    return value;
}

SectionDimensions parseDimensions(const Text& section, const ValueRange& range) {
    SectionDimensions dimensions;
    dimensions.first = roundToRange(leadingNumber(section), range);
    size_t written = std::to_string(dimensions.first).size();
    // The second dimension starts at character position written + 2, counted from 1.
    Text rest = section.size() >= written + 2 ? section.substr(written + 1) : Text();
    dimensions.second = roundToRange(leadingNumber(rest), range);
    return dimensions;
}

Text percentageText(std::int32_t critical, const SectionDimensions& dimensions,
                    const NumberLocale& locale) {
    if (dimensions.first == 0 || dimensions.second == 0) {
        if (critical == 0) {
            throw Failure(ErrorNumber::Overflow,
                          "the percentage divides 0 by a zero section dimension");
        }
        throw Failure(ErrorNumber::DivisionByZero,
                      "the percentage divides by a zero section dimension");
    }
    return percentText(static_cast<double>(critical) / dimensions.first / dimensions.second * 100,
                       locale);
}

}  // namespace cs
