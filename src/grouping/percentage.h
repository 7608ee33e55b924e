#pragma once

#include "base/number_text.h"
#include "base/text.h"

namespace cs {

// How a percentage is rounded to its two places, halves to even: from the exact binary value,
// as the summary always has, or (with --units) on the decimal text a spreadsheet shows.
enum class PercentRounding { BinaryValue, DecimalText };

// A percentage as the summary writes it: rounded to two decimals, in its shortest general form
// in the locale, followed by " %".
Text percentText(double percent, const NumberLocale& locale,
                 PercentRounding rounding = PercentRounding::BinaryValue);

// A value as a percentage of an area in the same unit: value / area × 100, written as
// percentText does. A zero area is error 11, or error 6 when the value is 0 too (zero by zero).
Text percentageOfArea(double value, double area, const NumberLocale& locale,
                      PercentRounding rounding = PercentRounding::BinaryValue);

}  // namespace cs
