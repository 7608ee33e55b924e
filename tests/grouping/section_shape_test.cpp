#include "grouping/section_shape.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "base/failure.h"

namespace cs {
namespace {

// A shape in a line: "rect 300 600" (from the text), "rectangle 300 600" (from the workbook),
// "circle 600", or the error number the reading fails with.
std::string shapeOf(const Text& section, const SectionReading& reading) {
    try {
        SectionShape shape = readSectionShape(section, reading);
        char out[96];
        switch (shape.kind) {
            case SectionShape::Kind::TextRectangle:
                std::snprintf(out, sizeof out, "rect %d %d", shape.dimensions.first,
                              shape.dimensions.second);
                break;
            case SectionShape::Kind::Rectangle:
                std::snprintf(out, sizeof out, "rectangle %g %g", shape.depth, shape.width);
                break;
            case SectionShape::Kind::Circle:
                std::snprintf(out, sizeof out, "circle %g", shape.depth);
                break;
        }
        return out;
    } catch (const Failure& failure) {
        return "error " + std::to_string(static_cast<int>(failure.number()));
    }
}

SectionDefinition rectangle(double depth, double width) {
    SectionDefinition d;
    d.depth = depth;
    d.width = width;
    return d;
}

SectionDefinition circle(double diameter) {
    SectionDefinition d;
    d.shape = SectionDefinition::Shape::Circle;
    d.depth = diameter;
    return d;
}

// The workbook's definition first, then a circle by prefix, then the rectangle of the text.
TEST(SectionShape, TheWorkbookFirstThenCirclesThenRectangles) {
    SectionTable table;
    table.definitions[u"COL-A"] = rectangle(300, 500);
    table.definitions[u"C600"] = rectangle(600, 600);  // the workbook says a square
    table.definitions[u"PILE"] = circle(750);
    SectionDefinition broken = rectangle(0, 0);
    broken.problem = "sheet \"Rect\" cell D5, the depth of section \"BAD\", holds \"x\"";
    table.definitions[u"BAD"] = broken;

    SectionReading none;
    SectionReading circles;
    circles.circlePrefixes = {u"C", u"D"};
    SectionReading anywhere = circles;
    anywhere.dimensionsAnywhere = true;
    SectionReading workbook = anywhere;
    workbook.table = &table;
    struct Case {
        Text section;
        const char* byDefault;
        const char* withCircles;
        const char* withCirclesAndAnywhere;
        const char* withAll;
    };
    const Case cases[] = {
        {u"300X600", "rect 300 600", "rect 300 600", "rect 300 600", "rect 300 600"},
        {u"C600", "rect 0 0", "circle 600", "circle 600", "rectangle 600 600"},
        {u"D500 M35", "rect 0 0", "circle 500", "circle 500", "circle 500"},
        {u"C300X600", "rect 0 0", "rect 0 0", "rect 300 600", "rect 300 600"},
        {u"COL-A", "rect 0 0", "rect 0 0", "rect 0 0", "rectangle 300 500"},
        {u"PILE", "rect 0 0", "rect 0 0", "rect 0 0", "circle 750"},
        {u"col-a", "rect 0 0", "rect 0 0", "rect 0 0", "rect 0 0"},  // names match exactly
        {u"BAD", "rect 0 0", "rect 0 0", "rect 0 0", "error 13"},
        {u"40000X600", "error 6", "error 6", "error 6", "error 6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(textToUtf8(c.section));
        EXPECT_EQ(shapeOf(c.section, none), c.byDefault);
        EXPECT_EQ(shapeOf(c.section, circles), c.withCircles);
        EXPECT_EQ(shapeOf(c.section, anywhere), c.withCirclesAndAnywhere);
        EXPECT_EQ(shapeOf(c.section, workbook), c.withAll);
    }
}

// --section-unit other than mm: the two numbers are decimals, as in metres or feet; a text
// without them has a zero area, and the workbook's definitions and circles come first as ever.
TEST(SectionShape, DecimalDimensionsUnderASectionUnit) {
    SectionReading decimal;
    decimal.decimalDimensions = true;
    decimal.circlePrefixes = {u"D"};
    SectionReading anywhere = decimal;
    anywhere.dimensionsAnywhere = true;
    struct Case {
        Text section;
        const char* leading;
        const char* whereTheyStand;
    };
    const Case cases[] = {
        {u"0.6X0.6", "rectangle 0.6 0.6", "rectangle 0.6 0.6"},
        {u"0.45X0.9", "rectangle 0.45 0.9", "rectangle 0.45 0.9"},
        {u" 1.5 x 2-C40", "rectangle 1.5 2", "rectangle 1.5 2"},
        {u"30X60", "rectangle 30 60", "rectangle 30 60"},
        {u"C0.4X0.4", "rectangle 0 0", "rectangle 0.4 0.4"},
        {u"0.6", "rectangle 0 0", "rectangle 0 0"},
        {u"D600", "circle 600", "circle 600"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(textToUtf8(c.section));
        EXPECT_EQ(shapeOf(c.section, decimal), c.leading);
        EXPECT_EQ(shapeOf(c.section, anywhere), c.whereTheyStand);
    }
}

TEST(SectionShape, AreasAndPercentages) {
    SectionShape text;
    text.dimensions = {300, 600};
    SectionShape rect;
    rect.kind = SectionShape::Kind::Rectangle;
    rect.depth = 300;
    rect.width = 600;
    SectionShape round;
    round.kind = SectionShape::Kind::Circle;
    round.depth = 600;
    EXPECT_DOUBLE_EQ(sectionArea(text), 180000);
    EXPECT_DOUBLE_EQ(sectionArea(rect), 180000);
    EXPECT_NEAR(sectionArea(round), 282743.3388, 1e-4);

    const NumberLocale locale;
    EXPECT_EQ(shapePercentage(900, text, locale), u"0.5 %");
    EXPECT_EQ(shapePercentage(900, rect, locale), u"0.5 %");
    EXPECT_EQ(shapePercentage(3000, round, locale), u"1.06 %");
    // The text's rectangle divides as it always has, by each dimension in turn: the same texts
    // as percentageText, for every critical value of the default range.
    for (std::int32_t critical = 0; critical <= 32767; critical += 7) {
        ASSERT_EQ(shapePercentage(critical, text, locale),
                  percentageText(critical, text.dimensions, locale))
            << critical;
    }
    SectionShape zero = round;
    zero.depth = 0;
    EXPECT_THROW(shapePercentage(1, zero, locale), Failure);
}

// With --units: a shape read from the text in the sections' unit, one from the workbook in mm,
// each area in the values' unit.
TEST(SectionShape, AreasInTheValuesUnit) {
    constexpr double kQuarterPi = 3.14159265358979323846 / 4;
    SectionShape text;
    text.dimensions = {30, 60};
    SectionShape inches;
    inches.kind = SectionShape::Kind::Circle;
    inches.depth = 24;
    SectionShape defined;
    defined.kind = SectionShape::Kind::Rectangle;
    defined.depth = 600;
    defined.width = 600;
    defined.fromWorkbook = true;
    SectionShape definedCircle = defined;
    definedCircle.kind = SectionShape::Kind::Circle;
    EXPECT_DOUBLE_EQ(shapeAreaIn(AreaUnit::SquareCentimetre, text, LengthUnit::Centimetre), 1800);
    EXPECT_DOUBLE_EQ(shapeAreaIn(AreaUnit::SquareMillimetre, text, LengthUnit::Centimetre), 180000);
    EXPECT_DOUBLE_EQ(shapeAreaIn(AreaUnit::SquareInch, inches, LengthUnit::Inch), kQuarterPi * 576);
    // The workbook's lengths are mm whatever the texts' unit is said to be.
    EXPECT_DOUBLE_EQ(shapeAreaIn(AreaUnit::SquareCentimetre, defined, LengthUnit::Inch), 3600);
    EXPECT_DOUBLE_EQ(shapeAreaIn(AreaUnit::SquareMetre, definedCircle, LengthUnit::Inch),
                     kQuarterPi * 0.36);
}

}  // namespace
}  // namespace cs
