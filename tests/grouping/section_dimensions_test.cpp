#include "grouping/section_dimensions.h"

#include <gtest/gtest.h>

#include "base/failure.h"

namespace cs {
namespace {

TEST(LeadingNumber, ReadsTheNumberAtTheStart) {
    struct Case {
        Text text;
        double expected;
    };
    const Case cases[] = {
        {u"300X600", 300}, {u" 3 00X", 300},  {u"-12.5abc", -12.5}, {u"1.2.3", 1.2}, {u".5", 0.5},
        {u"1e3X", 1000},   {u"2D2", 200},     {u"3E", 3},           {u"3E+", 3},     {u"4e-1", 0.4},
        {u"&H1F", 31},     {u"&o17", 15},     {u"&X1", 0},          {u"C300", 0},    {u"", 0},
        {u"-", 0},         {u"1\t2\n3", 123}, {u"+7", 7},           {u"12,5", 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(textToUtf8(c.text));
        EXPECT_DOUBLE_EQ(leadingNumber(c.text), c.expected);
    }
}

TEST(ParseDimensions, ReadsTheSecondAfterTheFirstsDigitsAndOneSeparator) {
    struct Case {
        Text section;
        std::int32_t first;
        std::int32_t second;
    };
    const Case cases[] = {
        {u"300X600", 300, 600},
        {u"300x600", 300, 600},
        {u"300*600", 300, 600},
        {u"450", 450, 0},
        {u"C300X600", 0, 0},
        {u"300.5X600", 300, 5},
        {u"3 00X600", 300, 0},
        {u"45", 45, 0},
        {u"45X", 45, 0},
        {u"-50X20", -50, 20},
        {u"450X750 C35", 450, 750},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(textToUtf8(c.section));
        SectionDimensions d = parseDimensions(c.section);
        EXPECT_EQ(d.first, c.first);
        EXPECT_EQ(d.second, c.second);
    }
    EXPECT_THROW(parseDimensions(u"40000X600"), Failure);
    EXPECT_THROW(parseDimensions(u"600X1e9"), Failure);
}

TEST(PercentageText, RoundsTheExactValueToTwoPlacesHalvesToEven) {
    const NumberLocale period{'.'};
    struct Case {
        std::int32_t critical;
        std::int32_t first;
        std::int32_t second;
        Text expected;
    };
    const Case cases[] = {
        {900, 300, 600, u"0.5 %"},
        {450, 300, 600, u"0.25 %"},
        {0, 300, 600, u"0 %"},
        {300, 100, 100, u"3 %"},
        {1, 800, 1, u"0.12 %"},      // 0.125 exactly: the even neighbour
        {3, 800, 1, u"0.38 %"},      // 0.375 exactly: the even neighbour
        {223, 200, 100, u"1.11 %"},  // 1.115 is just below the half in binary
        {1, 3, 1, u"33.33 %"},
        {-1, 30000, 1, u"0 %"},  // -0.0033 rounds to -0.00, written
                                 // "0"
        {32767, 1, 1, u"3276700 %"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(textToUtf8(c.expected));
        EXPECT_EQ(percentageText(c.critical, {c.first, c.second}, period), c.expected);
    }
    EXPECT_EQ(percentageText(450, {300, 600}, NumberLocale{','}), u"0,25 %");
}

TEST(PercentageText, AZeroDimensionFails) {
    struct Case {
        std::int32_t critical;
        SectionDimensions dimensions;
        ErrorNumber number;
    };
    const Case cases[] = {
        {5, {450, 0}, ErrorNumber::DivisionByZero},
        {5, {0, 0}, ErrorNumber::DivisionByZero},
        {0, {450, 0}, ErrorNumber::Overflow},
        {0, {0, 600}, ErrorNumber::Overflow},
    };
    for (const Case& c : cases) {
        try {
            percentageText(c.critical, c.dimensions, NumberLocale{});
            ADD_FAILURE() << "computed";
        } catch (const Failure& f) {
            EXPECT_EQ(f.number(), c.number);
        }
    }
}

}  // namespace
}  // namespace cs
