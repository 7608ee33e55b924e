#pragma once

#include <string>
#include <vector>

namespace cs {

// How wide the drawing's texts are, from the widths of the standard font the PDF uses
// (Helvetica, in WinAnsi), so that the layout can size cells and wrap notes before any writer
// sees it. A DXF viewer's font differs a little; the cells leave room for that.

// The font size whose capitals are `capHeightMm` high, in mm.
double fontSizeMm(double capHeightMm);

// The width of `utf8` set with capitals `capHeightMm` high, in mm.
double textWidthMm(const std::string& utf8, double capHeightMm);

// `utf8` in lines no wider than `widthMm`, broken at blanks, and within a word too long for a
// line; at least one line.
std::vector<std::string> wrapText(const std::string& utf8, double capHeightMm, double widthMm);

// `utf8` cut to `widthMm`, ending in "..." where it was cut.
std::string fittedText(const std::string& utf8, double capHeightMm, double widthMm);

}  // namespace cs
