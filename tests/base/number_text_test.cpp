#include "base/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace cs {
namespace {

TEST(ParseLocaleNumber, ReadsOnlyWholeNumbersInTheLocale) {
    struct Case {
        Text text;
        char separator;
        bool ok;
        double value;
    };
    // Outer spaces, a sign and a missing integer part are accepted; an exponent needs digits on
    // both sides. Only the locale's own separator counts, and U+0661, a digit outside ASCII, is
    // refused.
    const Case cases[] = {
        {u"12", '.', true, 12},    {u" -12.5 ", '.', true, -12.5}, {u"12,5", ',', true, 12.5},
        {u"12,5", '.', false, 0},  {u"12.5", ',', false, 0},       {u"1e-2", '.', true, 0.01},
        {u"+.5", '.', true, 0.5},  {u"", '.', false, 0},           {u"  ", '.', false, 0},
        {u"1.2.3", '.', false, 0}, {u"12abc", '.', false, 0},      {u"e5", '.', false, 0},
        {u"1e", '.', false, 0},    {u"\u0661", '.', false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(textToUtf8(c.text));
        double v = 0;
        EXPECT_EQ(parseLocaleNumber(c.text, NumberLocale{c.separator}, v), c.ok);
        // The value is compared only after a success, so the table's 0 for refused texts is just a
        // filler.
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.value);
        }
    }
}

TEST(GeneralNumberText, FifteenSignificantDigitsWithoutTrailingZeros) {
    struct Case {
        double value;
        const char* expected;
    };
    // 123456789012345 has 15 digits and is written out, while 1e15 would need 16 and takes an
    // exponent. On the small side the change falls between 0.0001 and 1e-5.
    const Case cases[] = {{12, "12"},
                          {0.5, "0.5"},
                          {1.0 / 3, "0.333333333333333"},
                          {1e15, "1E+15"},
                          {123456789012345.0, "123456789012345"},
                          {-2.25, "-2.25"},
                          {0.0001, "0.0001"},
                          {1e-5, "1E-05"}};
    for (const Case& c : cases) EXPECT_EQ(generalNumberText(c.value, NumberLocale{}), c.expected);
    EXPECT_EQ(generalNumberText(2.5, NumberLocale{','}), "2,5");
}

// The places a value in its unit is written with, rounded as the percentage is.
TEST(RoundedToPlaces, HalvesToEvenOnTheExactBinaryValue) {
    struct Case {
        double value;
        int places;
        double expected;
    };
    const Case cases[] = {
        {2.5, 0, 2},
        {3.5, 0, 4},
        {2827.4999, 0, 2827},
        {13.43, 2, 13.43},
        {15.125, 2, 15.12},  // exactly halfway: the even neighbour
        {15.375, 2, 15.38},
        {1.115, 2, 1.11},  // just below the half in binary
        {0.0012345678, 6, 0.001235},
        {0.0031415926, 6, 0.003142},
        {-2.5, 0, -2},
        {1e20, 2, 1e20},  // past 2^53 every double is whole
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " to " + std::to_string(c.places));
        // Compared without tolerance: the result must be the very double that the literal stands
        // for.
        EXPECT_EQ(roundedToPlaces(c.value, c.places), c.expected);
    }
}

// --units values and percentages: halves to even on the shortest decimal text, as a spreadsheet
// rounds what it shows.
TEST(RoundedOnDecimalText, HalvesToEvenOnTheShortestDecimalText) {
    struct Case {
        double value;
        int places;
        double expected;
    };
    const Case cases[] = {
        {2.675, 2, 2.68},  // 2.67499999... in binary, 2.675 as written
        {1.115, 2, 1.12},
        {0.125, 2, 0.12},
        {0.135, 2, 0.14},
        {15.125, 2, 15.12},
        {2.5, 0, 2},
        {3.5, 0, 4},
        {-2.675, 2, -2.68},
        {9.995, 2, 10},
        {99.5, 0, 100},
        {0.425, 2, 0.42},
        {0.42500000000000004, 2, 0.42},
        {0.4250000000001, 2, 0.43},
        {267.49999999999997 / 100, 2, 2.68},
        {0.0049, 2, 0},
        {0.005, 2, 0},
        {0.0051, 2, 0.01},
        {13.43, 2, 13.43},
        {0.0031415926, 6, 0.003142},
        {7, 2, 7},
        {1e20, 2, 1e20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " to " + std::to_string(c.places));
        EXPECT_EQ(roundedOnDecimalText(c.value, c.places), c.expected);
    }
}

}  // namespace
}  // namespace cs

namespace cs {
namespace {

// The rounding agrees with printf's %.*f read back by strtod, the exact binary value rounded
// ties to even: over random values, exact binary ties (x.125, x.5) and thousandths.
TEST(RoundedToPlaces, AgreesWithPrintfAndStrtodIncludingTies) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> spread(-20000, 20000);
    for (int i = 0; i < 200000; ++i) {
        const int places = i % 5;
        const double values[] = {spread(random),
                                 std::ldexp(static_cast<double>(random() % 100000), -(i % 8)),
                                 static_cast<double>(random() % 1000000) / 1000.0};
        for (double value : values) {
            char text[64];
            std::snprintf(text, sizeof text, "%.*f", places, value);
            const double expected = std::strtod(text, nullptr);
            if (roundedToPlaces(value, places) != expected) {
                ADD_FAILURE() << value << " to " << places << " places: " << text;
                return;
            }
        }
    }
}

}  // namespace
}  // namespace cs
