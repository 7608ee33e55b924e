#pragma once

#include "base/cell_value.h"
#include "base/int16.h"
#include "base/number_text.h"
#include "base/text.h"

namespace cs {

// A cell value as a 16-bit integer: empty is 0, a number is rounded half to even, a text is
// read as a number in the user's locale and rounded the same way, a truth value is 1 or 0.
// A text that is not a number, or an error value, is error 13; a result outside the 16-bit
// range is error 6. The failure's context starts with "holds ..."; the caller puts the cell's
// place in front.
int16 cellToInt16(const CellValue& value, const NumberLocale& locale);

// A cell value as text: empty is the empty text, a text is unchanged, a number is its shortest
// general decimal form, a truth value is "TRUE" or "FALSE", an error value is error 13.
Text cellToText(const CellValue& value, const NumberLocale& locale);

}  // namespace cs
