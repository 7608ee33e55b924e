#include "grouping/percentage.h"

#include "base/failure.h"

namespace cs {

Text percentText(double percent, const NumberLocale& locale) {
    Text out = asciiText(generalNumberText(roundedToPlaces(percent, 2), locale));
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
    return percentText(value / area * 100, locale);
}

}  // namespace cs
