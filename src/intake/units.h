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
enum class AreaUnit { SquareMillimetre, SquareCentimetre, SquareMetre, SquareInch };
enum class LengthUnit { Millimetre, Centimetre, Metre, Inch };

// As the summary and the reports write them: "mm²", "cm²", "m²", "in²"; "mm", "cm", "m", "in".
std::string unitName(AreaUnit unit);
std::string unitName(LengthUnit unit);

// mm in one unit of length, mm² in one unit of area: exact, as 1 in is 25.4 mm.
double millimetresIn(LengthUnit unit);
double squareMillimetresIn(AreaUnit unit);

// The decimal places a value in the unit is written with, enough for the area of one bar's
// fraction that matters: mm² 0, cm² 2, m² 6, in² 2.
int decimalPlaces(AreaUnit unit);

// The section dimensions' unit when --section-unit does not say: inches for in², millimetres
// for the metric units.
LengthUnit defaultSectionUnit(AreaUnit unit);

// A unit text of row 3: mm², cm², m² or in², also written with a plain 2 (mm2), as mm^2, or
// as sq mm or sq.mm; letter case and blanks aside. nullopt for any other text, and for a cell
// that holds no text.
std::optional<AreaUnit> parseAreaUnit(const Text& text);
std::optional<AreaUnit> areaUnitOf(const CellValue& cell);

// --section-unit: "mm", "cm", "m" or "in", as written.
std::optional<LengthUnit> parseLengthUnit(const std::string& text);

// The area of a first × second section, its dimensions in `lengths`, in `unit`. A section in
// the unit's own length (inches for in²) is just their product, with no rounding on the way.
double sectionAreaIn(AreaUnit unit, double first, double second, LengthUnit lengths);

}  // namespace cs
