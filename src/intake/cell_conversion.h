#pragma once

#include <cstdint>

#include "base/cell_value.h"
#include "base/number_text.h"
#include "base/text.h"
#include "base/value_range.h"

namespace cs {

// A cell value as an integer of the run's range: empty is 0, a number is rounded half to
// even, a text is read as a number in the user's locale and rounded the same way, a truth
// value is 1 or 0. A text that is not a number, or an error value, is error 13 (with a hint
// when the text is a number written with the other decimal separator); a result outside the
// range is error 6. The failure's context starts with "holds ..."; the caller puts the cell's
// place in front.
std::int32_t cellToInteger(const CellValue& value, const NumberLocale& locale,
                           const ValueRange& range);
// A cell value both as cellToInteger gives it (`rounded`, failing as it fails) and as the exact
// number it is (`number`, as cellToNumber gives it): the cell read once for both.
struct RoundedCellNumber {
    std::int32_t rounded = 0;
    double number = 0;
};
RoundedCellNumber cellToRoundedNumber(const CellValue& value, const NumberLocale& locale,
                                      const ValueRange& range);
// --units: a cell value as the exact number it is, converted as above without the rounding;
// a number too large for a double is error 6.
double cellToNumber(const CellValue& value, const NumberLocale& locale);
// A cell value as text: empty is the empty text, a text is unchanged, a number is its shortest
// general decimal form, a truth value is "TRUE" or "FALSE", an error value is error 13.
Text cellToText(const CellValue& value, const NumberLocale& locale);

// A text in double quotes for a warning or report that must stay on one line: line breaks,
// tabs and other control characters are shown escaped (\n, \t, \x1F).
std::string quotedOnOneLine(const Text& text);

// Whether a value cell holds the export's mark of an overstressed station: a text that begins
// with "O/S".
bool isOverstressedMark(const CellValue& value);

}  // namespace cs
