#include "grouping/percentage.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "base/failure.h"

namespace cs {

Text percentText(double percent, const NumberLocale& locale) {
    // printf rounds from the exact binary value, ties to even, so 1.115 (just below the half in
    // binary) gives 1.11 and 0.125 gives 0.12.
    // Room for the largest double written in full.
    char rounded[400];
    std::snprintf(rounded, sizeof rounded, "%.2f", percent);
    Text out = asciiText(generalNumberText(std::strtod(rounded, nullptr), locale));
    out += u" %";
    return out;
}

Text percentageOfArea(double value, double area, const NumberLocale& locale) {
    if (area == 0) {
        if (value == 0) {
            throw Failure(ErrorNumber::Overflow, "the percentage divides 0 by a zero section area");
        }
        throw Failure(ErrorNumber::DivisionByZero, "the percentage divides by a zero section area");
    }
    const double percent = value / area * 100;
    // Only an area far below any section's (a few thousandths of a mm² in a section table) or
    // one that is no number gets here.
    if (!std::isfinite(percent)) {
        throw Failure(ErrorNumber::Overflow, "the percentage of a section area of " +
                                                 generalNumberText(area, NumberLocale{}) +
                                                 " is past any number");
    }
    return percentText(percent, locale);
}

}  // namespace cs
