#include "intake/units.h"

#include <gtest/gtest.h>

namespace cs {
namespace {

TEST(AreaUnit, TheNamesOfRowThreeLetterCaseAndBlanksAside) {
    struct Case {
        const char16_t* text;
        std::optional<AreaUnit> unit;
    };
    const AreaUnit mm2 = AreaUnit::SquareMillimetre, cm2 = AreaUnit::SquareCentimetre,
                   m2 = AreaUnit::SquareMetre, in2 = AreaUnit::SquareInch,
                   ft2 = AreaUnit::SquareFoot;
    const Case cases[] = {
        {u"mm\u00B2", mm2},
        {u"mm2", mm2},
        {u"sq mm", mm2},
        {u"sq.mm", mm2},
        {u"Sq. mm", mm2},
        {u"MM\u00B2", mm2},
        {u" mm \u00B2 ", mm2},
        {u"mm^2", mm2},
        {u"cm\u00B2", cm2},
        {u"CM2", cm2},
        {u"sq cm", cm2},
        {u"m\u00B2", m2},
        {u"m2", m2},
        {u"sq m", m2},
        {u"in\u00B2", in2},
        {u"sq in", in2},
        {u"in2", in2},
        {u"IN\u00B2", in2},
        {u"sq.in", in2},
        // As analysis programs and users write them too.
        {u"in.\u00B2", in2},
        {u"inch\u00B2", in2},
        {u"Inch2", in2},
        {u"inch^2", in2},
        {u"in^2", in2},
        {u"sq. in.", in2},
        {u"sq in.", in2},
        {u"SQ.IN", in2},
        {u"cm2", cm2},
        {u"cm^2", cm2},
        {u"m^2", m2},
        {u"sq. m", m2},
        {u"ft\u00B2", ft2},
        {u"ft2", ft2},
        {u"ft^2", ft2},
        {u"sq ft", ft2},
        {u"sq. ft.", ft2},
        {u"feet\u00B2", ft2},
        {u"foot2", ft2},
        // Not an area, or not one of these.
        {u"", std::nullopt},
        {u"   ", std::nullopt},
        {u"mm", std::nullopt},
        {u"in", std::nullopt},
        {u"mm\u00B2/m", std::nullopt},
        {u"mm\u00B3", std::nullopt},
        {u"yd\u00B2", std::nullopt},
        {u"inches2", std::nullopt},
        {u"sq", std::nullopt},
        {u"kN", std::nullopt},
        {u"mm22", std::nullopt},
        {u"sqmm2", std::nullopt},
        {u"\u33DF", std::nullopt},  // the one-character square millimetre sign, not written
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(textToUtf8(c.text));
        EXPECT_EQ(parseAreaUnit(c.text), c.unit);
        EXPECT_EQ(areaUnitOf(CellValue::makeText(c.text)), c.unit);
    }
    // Only a text names a unit.
    EXPECT_EQ(areaUnitOf(CellValue()), std::nullopt);
    EXPECT_EQ(areaUnitOf(CellValue::makeNumber(2)), std::nullopt);
}

TEST(AreaUnit, NamesPlacesAndTheSectionsUnitThatGoesWithIt) {
    struct Case {
        AreaUnit unit;
        const char* name;
        int places;
        LengthUnit sections;
    };
    const Case cases[] = {
        {AreaUnit::SquareMillimetre, "mm\xC2\xB2", 0, LengthUnit::Millimetre},
        {AreaUnit::SquareCentimetre, "cm\xC2\xB2", 2, LengthUnit::Millimetre},
        {AreaUnit::SquareMetre, "m\xC2\xB2", 6, LengthUnit::Millimetre},
        {AreaUnit::SquareInch, "in\xC2\xB2", 2, LengthUnit::Inch},
        {AreaUnit::SquareFoot, "ft\xC2\xB2", 6, LengthUnit::Inch},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(unitName(c.unit), c.name);
        EXPECT_EQ(decimalPlaces(c.unit), c.places);
        EXPECT_EQ(defaultSectionUnit(c.unit), c.sections);
    }
}

TEST(LengthUnit, TheValuesOfSectionUnit) {
    EXPECT_EQ(parseLengthUnit("mm"), LengthUnit::Millimetre);
    EXPECT_EQ(parseLengthUnit("cm"), LengthUnit::Centimetre);
    EXPECT_EQ(parseLengthUnit("m"), LengthUnit::Metre);
    EXPECT_EQ(parseLengthUnit("in"), LengthUnit::Inch);
    EXPECT_EQ(parseLengthUnit("ft"), LengthUnit::Foot);
    for (const char* other : {"", "MM", "inch", "feet", "mm2", " mm"}) {
        SCOPED_TRACE(other);
        EXPECT_EQ(parseLengthUnit(other), std::nullopt);
    }
}

TEST(SectionArea, InTheValuesUnitExactWhereTheRatioIsWhole) {
    struct Case {
        AreaUnit unit;
        double first, second;
        LengthUnit lengths;
        double area;
    };
    const Case cases[] = {
        {AreaUnit::SquareMillimetre, 300, 600, LengthUnit::Millimetre, 180000},
        {AreaUnit::SquareCentimetre, 300, 600, LengthUnit::Millimetre, 1800},
        {AreaUnit::SquareCentimetre, 30, 60, LengthUnit::Centimetre, 1800},
        {AreaUnit::SquareMillimetre, 30, 60, LengthUnit::Centimetre, 180000},
        {AreaUnit::SquareMetre, 500, 500, LengthUnit::Millimetre, 0.25},
        {AreaUnit::SquareMetre, 3, 6, LengthUnit::Metre, 18},
        {AreaUnit::SquareInch, 24, 24, LengthUnit::Inch, 576},
        {AreaUnit::SquareInch, 2, 2, LengthUnit::Foot, 576},
        {AreaUnit::SquareFoot, 24, 24, LengthUnit::Inch, 4},
        {AreaUnit::SquareCentimetre, 0.45, 0.9, LengthUnit::Metre, 4050},
        {AreaUnit::SquareMillimetre, 1, 1, LengthUnit::Inch, 645.16},
        {AreaUnit::SquareInch, 254, 254, LengthUnit::Millimetre, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(unitName(c.unit) + " from " + unitName(c.lengths));
        EXPECT_DOUBLE_EQ(sectionAreaIn(c.unit, c.first, c.second, c.lengths), c.area);
    }
    // The cases the summary's percentages rest on are exact, not merely close.
    EXPECT_EQ(sectionAreaIn(AreaUnit::SquareInch, 24, 24, LengthUnit::Inch), 576);
    EXPECT_EQ(sectionAreaIn(AreaUnit::SquareCentimetre, 300, 600, LengthUnit::Millimetre), 1800);
}

}  // namespace
}  // namespace cs
