#include "grouping/percentage.h"

#include <gtest/gtest.h>

#include "base/failure.h"
#include "grouping/section_dimensions.h"

namespace cs {
namespace {

constexpr double kPi = 3.14159265358979323846;

std::string outcome(double value, double area, const NumberLocale& locale = NumberLocale{}) {
    try {
        return textToUtf8(percentageOfArea(value, area, locale));
    } catch (const Failure& failure) {
        return "error " + std::to_string(static_cast<int>(failure.number()));
    }
}

TEST(PercentageOfArea, ValueOverAreaRoundedToTwoPlacesHalvesToEven) {
    const double circle600 = kPi * 600 * 600 / 4;  // 282743.3 mm²
    struct Case {
        double value;
        double area;
        const char* expected;
    };
    const Case cases[] = {
        {2827, circle600, "1 %"},     // 0.99984...
        {5655, circle600, "2 %"},     // 2.00004...
        {3000, circle600, "1.06 %"},  // 1.06104...
        {900, 180000, "0.5 %"},       // as 300X600 gives
        {0.125, 100, "0.12 %"},       // a half goes to the even neighbour
        {1.115, 100, "1.11 %"},       // just below the half in binary
        {0, circle600, "0 %"},       {2827, 0, "error 11"},  {0, 0, "error 6"},  // zero by zero
        {1, 1e-310, "error 6"},                                                  // past any number
        {3e6, 1, "300000000 %"},     {13.43, 576, "2.33 %"},  // in² of a 24X24 inch section
        {28.27, 1800, "1.57 %"},                              // cm² of a 300X600 mm section
        {2827, 180000, "1.57 %"},                             // the same in mm²
        {0.002827, 0.18, "1.57 %"},                           // and in m²
        {1, 800, "0.12 %"},                                   // 0.125: the even neighbour
        {3, 800, "0.38 %"},                                   // 0.375: the even neighbour
        {14, 40000, "0.04 %"},  // 0.035 exactly: the even neighbour, as 14 on 200X200 gives
        {6.25, 250, "2.5 %"},        {1, 3, "33.33 %"},      {5, -100, "-5 %"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " / " + std::to_string(c.area));
        EXPECT_EQ(outcome(c.value, c.area), c.expected);
    }
    EXPECT_EQ(outcome(3000, circle600, NumberLocale{','}), "1,06 %");
}

// The default percentage and the percentage of an area write a number alike.
TEST(PercentageOfArea, WritesAsThePercentageOfTwoDimensionsDoes) {
    for (int critical : {0, 1, 450, 900, 1111, 2222, 32767}) {
        SCOPED_TRACE(critical);
        EXPECT_EQ(percentText(static_cast<double>(critical) / 300 / 600 * 100, NumberLocale{}),
                  percentageText(critical, SectionDimensions{300, 600}, NumberLocale{}));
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
