#include "grouping/percentage.h"

#include <gtest/gtest.h>

#include "base/failure.h"

namespace cs {
namespace {

TEST(PercentageOfArea, TheExactValueOverTheAreaToTwoPlacesHalvesToEven) {
    struct Case {
        double value;
        double area;
        Text expected;
    };
    const Case cases[] = {
        {13.43, 576, u"2.33 %"},      // in² of a 24X24 inch section
        {28.27, 1800, u"1.57 %"},     // cm² of a 300X600 mm section
        {2827, 180000, u"1.57 %"},    // the same in mm²
        {0.002827, 0.18, u"1.57 %"},  // and in m²
        {900, 180000, u"0.5 %"},     {0, 180000, u"0 %"},
        {1, 800, u"0.12 %"},  // 0.125: the even neighbour
        {3, 800, u"0.38 %"},  // 0.375: the even neighbour
        {6.25, 250, u"2.5 %"},       {1, 3, u"33.33 %"},
        {5, -100, u"-5 %"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(textToUtf8(c.expected));
        EXPECT_EQ(percentageOfArea(c.value, c.area, NumberLocale{'.'}), c.expected);
    }
    EXPECT_EQ(percentageOfArea(13.43, 576, NumberLocale{','}), u"2,33 %");
}

TEST(PercentageOfArea, AZeroAreaIsError11OrError6ForZeroByZero) {
    const struct {
        double value;
        ErrorNumber number;
    } cases[] = {{13.43, ErrorNumber::DivisionByZero}, {0, ErrorNumber::Overflow}};
    for (const auto& c : cases) {
        try {
            percentageOfArea(c.value, 0, NumberLocale{});
            ADD_FAILURE() << "computed";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.number(), c.number);
        }
    }
}

// The integer percentage and the exact one write one rounding the same way.
TEST(PercentText, TwoPlacesShortestFormAndAPercentSign) {
    EXPECT_EQ(percentText(2.3315972, NumberLocale{'.'}), u"2.33 %");
    EXPECT_EQ(percentText(1.115, NumberLocale{'.'}), u"1.11 %");
    EXPECT_EQ(percentText(2, NumberLocale{'.'}), u"2 %");
    EXPECT_EQ(percentText(-0.001, NumberLocale{'.'}), u"0 %");
    EXPECT_EQ(percentText(1.5, NumberLocale{','}), u"1,5 %");
}

}  // namespace
}  // namespace cs
