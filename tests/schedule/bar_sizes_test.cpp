#include "schedule/bar_sizes.h"

#include <gtest/gtest.h>

#include "schedule/design_code.h"

namespace cs {
namespace {

TEST(BarSizes, ReadsMetricAndUsSetsSmallestFirstOnce) {
    struct Case {
        const char* given;
        BarSystem system;
        std::vector<std::string> marks;
        std::string writtenBack;
    };
    const Case cases[] = {
        {"12,16,20,25,32",
         BarSystem::Metric,
         {"Ø12", "Ø16", "Ø20", "Ø25", "Ø32"},
         "12,16,20,25,32"},
        {" 25 , 12,25,16 ", BarSystem::Metric, {"Ø12", "Ø16", "Ø25"}, "12,16,25"},
        {"#8,#5,#18,#14", BarSystem::US, {"#5", "#8", "#14", "#18"}, "#5,#8,#14,#18"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        std::string problem;
        std::optional<BarSet> set = parseBarSizes(c.given, problem);
        ASSERT_TRUE(set) << problem;
        EXPECT_EQ(set->system, c.system);
        std::vector<std::string> marks;
        for (const BarSize& size : set->sizes) marks.push_back(textToUtf8(size.mark));
        EXPECT_EQ(marks, c.marks);
        EXPECT_EQ(barSizesText(*set), c.writtenBack);
    }
}

// US areas are the tables' in² converted exactly (645.16 mm² to the in²), diameters n/8 in
// for #3 to #8.
TEST(BarSizes, UsSizesInMmExactly) {
    std::string problem;
    std::optional<BarSet> set = parseBarSizes("#5,#8,#11,#14,#18", problem);
    ASSERT_TRUE(set);
    const double areasIn2[] = {0.31, 0.79, 1.56, 2.25, 4.00};
    const double diametersIn[] = {0.625, 1.0, 1.41, 1.693, 2.257};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_DOUBLE_EQ(set->sizes[i].areaMm2, areasIn2[i] * 645.16);
        EXPECT_DOUBLE_EQ(set->sizes[i].diameterMm, diametersIn[i] * 25.4);
    }
    set = parseBarSizes("20", problem);
    ASSERT_TRUE(set);
    EXPECT_DOUBLE_EQ(set->sizes[0].areaMm2, 314.15926535897932);
}

TEST(BarSizes, RefusesWhatIsNotASizeNamingIt) {
    struct Case {
        const char* given;
        const char* problem;
    };
    const Case cases[] = {
        {"", "option --bars takes bar diameters in mm"},
        {"12,,16", "option --bars takes bar diameters in mm"},
        {"12.5", "option --bars takes bar diameters in mm"},
        {"0", "a diameter is 1 to 100 mm, not 0"},
        {"120", "a diameter is 1 to 100 mm, not 120"},
        {"#12", "\"#12\" is not a US bar size"},
        {"#", "\"#\" is not a US bar size"},
        {"12,#5", "either diameters in mm or US sizes, not both"},
        {"-12", "option --bars takes bar diameters in mm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        std::string problem;
        EXPECT_FALSE(parseBarSizes(c.given, problem));
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
}

TEST(DesignCodes, LimitsAndNames) {
    struct Case {
        const char* name;
        std::optional<double> min, max;
        int rectangle, circle;
        double spacing16, spacing32;  // least clear spacing for 16 and 32 mm bars, 20 mm aggregate
    };
    const Case cases[] = {
        {"aci318", 1.0, 8.0, 4, 6, 40, 48},
        {"EC2", 0.2, 4.0, 4, 4, 25, 32},
        {"is456", 0.8, 4.0, 4, 6, 25, 32},
        {"bs8110", 0.4, 6.0, 4, 6, 25, 32},
        {"none", std::nullopt, std::nullopt, 4, 6, 25, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<DesignCode> code = parseDesignCode(c.name);
        ASSERT_TRUE(code);
        const CodeLimits limits = codeLimits(*code);
        EXPECT_EQ(limits.minPercent, c.min);
        EXPECT_EQ(limits.maxPercent, c.max);
        EXPECT_EQ(limits.leastBarsRectangle, c.rectangle);
        EXPECT_EQ(limits.leastBarsCircle, c.circle);
        EXPECT_EQ(leastClearSpacingMm(*code, 16, 20, false), c.spacing16);
        EXPECT_EQ(leastClearSpacingMm(*code, 32, 20, false), c.spacing32);
        EXPECT_EQ(parseDesignCode(codeOptionName(*code)), code);
    }
    EXPECT_FALSE(parseDesignCode("aci"));
    EXPECT_FALSE(parseDesignCode(""));
}

}  // namespace
}  // namespace cs
