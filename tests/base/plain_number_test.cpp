// Numbers are read and written with a period whatever the C library's locale: a GTK window sets
// LC_NUMERIC to the user's, and each reader and writer is tried under a comma locale here.

#include "base/plain_number.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

#include "base/failure.h"
#include "base/number_text.h"
#include "base/value_range.h"
#include "grouping/section_dimensions.h"
#include "grouping/section_text.h"
#include "run/options/command_line.h"
#include "run/options/option_table.h"

namespace cs {
namespace {

TEST(ReadPlainNumber, ReadsTheWholeTextOrNothing) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    const Case cases[] = {
        {"12", true, 12},       {"-12.5", true, -12.5}, {"0.8", true, 0.8},  {"5.", true, 5},
        {".5", true, 0.5},      {"1e-2", true, 0.01},   {"1E3", true, 1000}, {"", false, 0},
        {"+1", false, 0},       {"1,5", false, 0},      {"1e", false, 0},    {"inf", false, 0},
        {"nan", false, 0},      {"1.2.3", false, 0},    {"12 ", false, 0},   {"1e-400", true, 0},
        {"0.000e999", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        double v = -1;
        EXPECT_EQ(readPlainNumber(c.text, v), c.ok);
        if (c.ok) {
            EXPECT_EQ(v, c.value);
        }
    }
    double big = 0;
    ASSERT_TRUE(readPlainNumber("-1e400", big));
    EXPECT_TRUE(std::isinf(big) && big < 0);
    ASSERT_TRUE(readPlainNumber("123456789e305", big));
    EXPECT_TRUE(std::isinf(big) && big > 0);
}

TEST(PlainNumberText, WritesAsPrintfInTheCLocale) {
    EXPECT_EQ(plainNumberText(1.5, 15), "1.5");
    EXPECT_EQ(plainNumberText(1e16, 15), "1E+16");
    EXPECT_EQ(plainNumberText(1e-5, 15), "1E-05");
    EXPECT_EQ(plainNumberText(1.0 / 3, 15), "0.333333333333333");
    EXPECT_EQ(fixedNumberText(2.675, 2), "2.67");
    EXPECT_EQ(fixedNumberText(0.125, 2), "0.12");
    EXPECT_EQ(fixedNumberText(1642.7, 0), "1643");
    EXPECT_EQ(shortestNumberText(2.675), "2.675");
    EXPECT_EQ(shortestNumberText(1e20), "100000000000000000000");
}

// Sets a comma locale for the test's lifetime, as gtk_init_check does with the user's.
class CommaLocale : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8"}) {
            if (std::setlocale(LC_ALL, name) != nullptr) return;
        }
        GTEST_SKIP() << "no comma locale (scripts/install-deps makes de_DE.UTF-8)";
    }
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_F(CommaLocale, EveryReaderAndWriterKeepsThePeriod) {
    ASSERT_EQ(*std::localeconv()->decimal_point, ',');
    double v = 0;
    ASSERT_TRUE(parseLocaleNumber(u"1642,7", NumberLocale{','}, v));
    EXPECT_EQ(v, 1642.7);
    ASSERT_TRUE(parseLocaleNumber(u"1.57", NumberLocale{'.'}, v));
    EXPECT_EQ(v, 1.57);
    EXPECT_EQ(generalNumberText(1.57, NumberLocale{}), "1.57");
    EXPECT_EQ(generalNumberText(1.57, NumberLocale{','}), "1,57");
    EXPECT_EQ(roundedToPlaces(2.345678, 2), 2.35);
    EXPECT_EQ(roundedOnDecimalText(2.675, 2), 2.68);
    EXPECT_EQ(leadingNumber(u"300.5X600"), 300.5);
    std::size_t at = 0;
    ASSERT_TRUE(readSectionNumber(u"0.45X0.9", at, v));
    EXPECT_EQ(v, 0.45);
    EXPECT_EQ(fixedNumberText(0.5, 1), "0.5");
    try {
        roundToRange(40000.5, k16BitRange);
        ADD_FAILURE() << "no overflow";
    } catch (const Failure& failure) {
        EXPECT_NE(failure.context().find("40000.5"), std::string::npos) << failure.context();
    }

    CommandLine line;
    std::string problem;
    ASSERT_TRUE(applyOption(line, "limits", "1.2,1.9", problem)) << problem;
    EXPECT_EQ(line.limits->min, 1.2);
    EXPECT_EQ(line.limits->max, 1.9);
    ASSERT_TRUE(applyOption(line, "cover", "37.5", problem)) << problem;
    EXPECT_EQ(line.coverMm, 37.5);
}

}  // namespace
}  // namespace cs
