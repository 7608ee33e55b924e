#pragma once

#include <string>
#include <string_view>

#include "base/cell_value.h"
#include "base/text.h"

namespace cs {

// Column widths as the spreadsheet's autofit gives them for the default font, Calibri 11.
//
// A text is as wide as the sum of its characters' advance widths, in digit widths (every digit
// is equally wide): printable ASCII by the widths of Calibri and Calibri Bold (as their metric
// twin Carlito has them, so "M" is 1.69 digits, "i" 0.45, a blank 0.45), an East Asian wide
// character or one outside the Basic Multilingual Plane 2 (the fallback font's square), any
// other character 1.
double textWidthInDigits(const Text& text, bool bold);
// The same for a text of ASCII characters (a number as a cell shows it).
double asciiWidthInDigits(std::string_view text, bool bold);

// What a number shows in the General format, as shownText gives it.
std::string shownNumberText(double number);

// The text a cell shows in the General format: a number in its shortest form, as far as 11
// characters, TRUE or FALSE, an error's code, a text as it is.
Text shownText(const CellValue& value);

// The <col> width that shows a text `digits` digit widths wide: the text, rounded up to
// hundredths, plus the 5 pixels of cell margins and grid line, in 256ths of the 7-pixel digit
// width, as the spreadsheet stores a width; at most 255, the widest column it allows.
double fittedColumnWidth(double digits);

}  // namespace cs
