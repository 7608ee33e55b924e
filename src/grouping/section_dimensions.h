#pragma once

#include <cstdint>

#include "base/number_text.h"
#include "base/text.h"
#include "base/value_range.h"

namespace cs {

// The number at the start of a text: blanks, tabs and line feeds ignored wherever they stand;
// an optional sign, digits with at most one period (whatever the locale), an optional exponent
// (E or D, either case); "&H" and "&O" prefixes read hexadecimal and octal integers. Reading
// stops at the first character that cannot continue the number; no number at all gives 0.
double leadingNumber(const Text& text);

struct SectionDimensions {
    std::int32_t first = 0;
    std::int32_t second = 0;
};

// A section text such as "300X600": the first dimension is the leading number; the second is
// read after skipping as many characters as the first dimension's decimal text has, plus one
// separator. Each is rounded half to even; outside the range (16 bits by default) is error 6.
SectionDimensions parseDimensions(const Text& section, const ValueRange& range);
inline SectionDimensions parseDimensions(const Text& section) {
    return parseDimensions(section, k16BitRange);
}

// The critical value as a percentage of the section's area, rounded to two decimals (halves
// to even, from the exact binary value), in its shortest general form, followed by " %".
// A zero dimension is error 11, or error 6 when the critical value is 0 too (zero by zero).
Text percentageText(std::int32_t critical, const SectionDimensions& dimensions,
                    const NumberLocale& locale);

}  // namespace cs
