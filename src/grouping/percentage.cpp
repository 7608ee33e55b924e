#include "grouping/percentage.h"

#include <cmath>

#include "base/failure.h"

namespace cs {

Text percentText(double percent, const NumberLocale& locale, PercentRounding rounding) {
    const double rounded = rounding == PercentRounding::DecimalText
                               ? roundedOnDecimalText(percent, 2)
                               : roundedToPlaces(percent, 2);
    Text out = asciiText(generalNumberText(rounded, locale));
    out += u" %";
    return out;
}

Text percentageOfArea(double value, double area, const NumberLocale& locale,
                      PercentRounding rounding) {
    if (area == 0) {
        if (value == 0) {
            throw Failure(ErrorNumber::Overflow, "the percentage divides 0 by a zero section area");
        }
        throw Failure(ErrorNumber::DivisionByZero, "the percentage divides by a zero section area");
    }
    // Multiplied first: a whole value times 100 stays exact, so a quotient that is exactly
    // halfway at two places (14 of 40000 mm², 0.035 %) is the nearest double to it and rounds
    // as the decimal number does.
    const double percent = value * 100 / area;
    // Only an area far below any section's (a few thousandths of a mm² in a section table) or
    // one that is no number gets here.
    if (!std::isfinite(percent)) {
        throw Failure(ErrorNumber::Overflow, "the percentage of a section area of " +
                                                 generalNumberText(area, NumberLocale{}) +
                                                 " is past any number");
    }
    return percentText(percent, locale, rounding);
}

}  // namespace cs
