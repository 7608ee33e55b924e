#include "grouping/section_shape.h"

#include <optional>

#include "base/failure.h"
#include "base/pi.h"
#include "grouping/circle_section.h"
#include "grouping/dimensions_anywhere.h"
#include "grouping/percentage.h"

namespace cs {

SectionShape readSectionShape(const Text& section, const SectionReading& reading) {
    SectionShape shape;
    if (reading.table != nullptr) {
        if (const SectionDefinition* definition = reading.table->find(section)) {
            if (!definition->problem.empty())
                throw Failure(ErrorNumber::TypeMismatch, definition->problem);
            const bool circle = definition->shape == SectionDefinition::Shape::Circle;
            shape.kind = circle ? SectionShape::Kind::Circle : SectionShape::Kind::Rectangle;
            shape.depth = definition->depth;
            shape.width = definition->width;
            shape.fromWorkbook = true;
            return shape;
        }
    }
    if (std::optional<double> diameter = circleDiameter(section, reading.circlePrefixes)) {
        shape.kind = SectionShape::Kind::Circle;
        shape.depth = *diameter;
        return shape;
    }
    if (reading.decimalDimensions) {
        // No two numbers where they are looked for: a zero area, which the percentage names.
        std::optional<DimensionsPlace> place =
            reading.dimensionsAnywhere ? findDimensions(section) : leadingDimensions(section);
        shape.kind = SectionShape::Kind::Rectangle;
        if (place) {
            shape.depth = place->first;
            shape.width = place->second;
        }
        return shape;
    }
    shape.dimensions = reading.dimensionsAnywhere ? parseDimensionsAnywhere(section, reading.range)
                                                  : parseDimensions(section, reading.range);
    return shape;
}

double sectionArea(const SectionShape& shape) {
    switch (shape.kind) {
        case SectionShape::Kind::TextRectangle:
            return static_cast<double>(shape.dimensions.first) * shape.dimensions.second;
        case SectionShape::Kind::Rectangle:
            return shape.depth * shape.width;
        case SectionShape::Kind::Circle:
            return kPi * shape.depth * shape.depth / 4;
    }
    return 0;
}

double shapeAreaIn(AreaUnit unit, const SectionShape& shape, LengthUnit textLengths) {
    const LengthUnit lengths = shape.fromWorkbook ? LengthUnit::Millimetre : textLengths;
    switch (shape.kind) {
        case SectionShape::Kind::TextRectangle:
            return sectionAreaIn(unit, shape.dimensions.first, shape.dimensions.second, lengths);
        case SectionShape::Kind::Rectangle:
            return sectionAreaIn(unit, shape.depth, shape.width, lengths);
        case SectionShape::Kind::Circle:
            return kPi / 4 * sectionAreaIn(unit, shape.depth, shape.depth, lengths);
    }
    return 0;
}

Text shapePercentage(std::int32_t critical, const SectionShape& shape, const NumberLocale& locale) {
    if (shape.kind == SectionShape::Kind::TextRectangle)
        return percentageText(critical, shape.dimensions, locale);
    return percentageOfArea(critical, sectionArea(shape), locale);
}

}  // namespace cs
