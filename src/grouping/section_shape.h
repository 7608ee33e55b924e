#pragma once

#include <cstdint>
#include <vector>

#include "base/number_text.h"
#include "base/text.h"
#include "base/value_range.h"
#include "grouping/section_dimensions.h"
#include "intake/section_tables.h"
#include "intake/units.h"

namespace cs {

// The options that say how a section text becomes a shape.
struct SectionReading {
    // --sections workbook: the workbook's own definitions, looked up first; nullptr without it.
    const SectionTable* table = nullptr;
    // --circles: the prefixes of circular sections' texts (circle_section.h), tried next.
    std::vector<Text> circlePrefixes;
    // --dimensions-anywhere: a rectangle's dimensions where they stand in the text.
    bool dimensionsAnywhere = false;
    // --section-unit other than mm: a rectangle's dimensions read from the text as decimal
    // numbers (0.45X0.9 in m), a Rectangle in the text's unit, not rounded to whole numbers.
    bool decimalDimensions = false;
    // The range of a dimension read from the text: 16 bits, 32 with --wide-limits.
    ValueRange range = k16BitRange;
};

// A section's cross-section, whose area the percentage divides by.
struct SectionShape {
    enum class Kind {
        // Two whole dimensions read from the section text, as the program always has.
        TextRectangle,
        // From the workbook's section definitions: two lengths in mm; or two decimal lengths
        // read from the text (SectionReading::decimalDimensions), in the text's unit.
        Rectangle,
        // A circle: its diameter in mm, from the text (--circles) or the workbook.
        Circle,
    };
    Kind kind = Kind::TextRectangle;
    SectionDimensions dimensions;  // TextRectangle
    double depth = 0;              // Rectangle; the diameter of a Circle
    double width = 0;              // Rectangle
    // From the workbook's definitions, whose lengths are in mm whatever the text's unit.
    bool fromWorkbook = false;
};

// The shape of one section text: its definition in the table when it has one (a definition
// whose dimension cannot be used is error 13), else a circle when a prefix names it, else the
// rectangle that parseDimensions (or parseDimensionsAnywhere) reads, or with decimalDimensions
// the two decimal numbers at its start (or where they stand), separated by X, x, * or ×.
SectionShape readSectionShape(const Text& section, const SectionReading& reading);

// The shape's area in mm²: first × second, depth × width, or π d² / 4.
double sectionArea(const SectionShape& shape);

// --units: the shape's area in `unit`, a shape read from the section text having its lengths
// in `textLengths` and one from the workbook's definitions in mm.
double shapeAreaIn(AreaUnit unit, const SectionShape& shape, LengthUnit textLengths);

// The critical value as a percentage of the shape's area. For a rectangle read from the text,
// percentageText exactly (the value divided by each dimension in turn); for the others,
// percentageOfArea with sectionArea.
Text shapePercentage(std::int32_t critical, const SectionShape& shape, const NumberLocale& locale);

}  // namespace cs
