#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/cell_value.h"
#include "base/text.h"

namespace cs {

// The row under the field names where an export states each field's unit.
inline constexpr std::int32_t kUnitRow = 3;

// The units an export writes a steel area in (row 3 of the value column), and those its
// section dimensions may be in.
enum class AreaUnit { SquareMillimetre, SquareCentimetre, SquareMetre, SquareInch, SquareFoot };
enum class LengthUnit { Millimetre, Centimetre, Metre, Inch, Foot };

// Every length unit, smallest first.
inline constexpr LengthUnit kLengthUnits[] = {LengthUnit::Millimetre, LengthUnit::Centimetre,
                                              LengthUnit::Inch, LengthUnit::Foot,
                                              LengthUnit::Metre};

// As the summary and the reports write them: "mm²", "cm²", "m²", "in²", "ft²"; "mm", "cm", "m",
// "in", "ft".
std::string unitName(AreaUnit unit);
std::string unitName(LengthUnit unit);

// mm in one unit of length, mm² in one unit of area: exact, as 1 in is 25.4 mm.
double millimetresIn(LengthUnit unit);
double squareMillimetresIn(AreaUnit unit);

// The decimal places a value in the unit is written with, enough for the area of one bar's
// fraction that matters: mm² 0, cm² 2, m² 6, in² 2, ft² 6.
int decimalPlaces(AreaUnit unit);

// The section dimensions' unit when --section-unit does not say: inches for in² and ft²,
// millimetres for the metric units.
LengthUnit defaultSectionUnit(AreaUnit unit);

// A unit text as the units are compared: lower case, without blanks and periods ("sq. in."),
// the superscript two as a plain one; nullopt for any other character outside ASCII.
std::optional<std::string> foldedUnitText(const Text& text);

// A unit text of row 3 as analysis programs and users write it: mm², cm², m², in² or ft², also
// with a plain 2 (mm2), as mm^2, or as sq mm, sq.mm or sq. mm; inch and foot (or feet) for in
// and ft (inch², sq. in.); letter case, blanks and periods aside. nullopt for any other text,
// and for a cell that holds no text.
std::optional<AreaUnit> parseAreaUnit(const Text& text);
// The same, of a text foldedUnitText has folded already.
std::optional<AreaUnit> parseFoldedAreaUnit(const std::string& folded);
std::optional<AreaUnit> areaUnitOf(const CellValue& cell);

// Whether the unit is one of inches and feet.
bool isImperial(AreaUnit unit);
bool isImperial(LengthUnit unit);

// --section-unit: "mm", "cm", "m", "in" or "ft", as written.
std::optional<LengthUnit> parseLengthUnit(const std::string& text);

// The area of a first × second section, its dimensions in `lengths`, in `unit`. A section in
// the unit's own length (inches for in²) is just their product, with no rounding on the way.
double sectionAreaIn(AreaUnit unit, double first, double second, LengthUnit lengths);

}  // namespace cs
