#pragma once

#include <optional>
#include <string>

#include "base/text.h"
#include "grouping/section_dimensions.h"

namespace cs {

// The two numbers of a section text written with a prefix or suffix, such as "C300X600",
// "COL 400x400" or "C-450 X 750-M35": the first place where a number (digits, optionally a
// period and digits) is followed, after optional blanks, by X, x, * or the multiplication sign
// ×, and, after optional blanks, by a second number. nullopt when no place has that shape.
struct DimensionsPlace {
    double first = 0;
    double second = 0;
};
std::optional<DimensionsPlace> findDimensions(const Text& section);

// The same two numbers where the text begins (after blanks): "0.45X0.9", "0.6 x 0.6-C40".
// nullopt when the text does not begin so.
std::optional<DimensionsPlace> leadingDimensions(const Text& section);

// --dimensions-anywhere: the two numbers of that place, each rounded to the nearest integer
// (halves to even; outside the range, 16 bits by default, is error 6). A text with no such
// place is read as parseDimensions reads it, so "450" still gives 450 and 0.
SectionDimensions parseDimensionsAnywhere(const Text& section, const ValueRange& range);
inline SectionDimensions parseDimensionsAnywhere(const Text& section) {
    return parseDimensionsAnywhere(section, k16BitRange);
}

// The hint for a percentage that failed under parseDimensions: when the section text does not
// begin with a digit but has a place findDimensions finds, a line naming the option; nullopt
// otherwise.
std::optional<std::string> dimensionsAnywhereHint(const Text& section);

}  // namespace cs
