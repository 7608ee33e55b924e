/*
 * Runs writeSchedule against an in-memory host and checks the page layout, cell texts, fills and
 * notices it leaves there. Small builders make the level list and the group table, whose counted
 * entries start at index 1. The checks then read the recorded cells back by {row, column}, both
 * counted from 1.
 */
#include "output/schedule_writer.h"

#include <gtest/gtest.h>

#include "support/memory_host.h"

namespace cs {
namespace {

LevelList levelsNamed(std::int32_t count) {
    LevelList levels;
    for (std::int32_t j = 1; j <= count; ++j)
        levels.slots.push_back(asciiText("L" + std::to_string(j)));
    levels.count = count;
    return levels;
}

// `count` groups of one member each at level L1, all 300X300 with `value`.
GroupTable groupsOf(std::int32_t count, std::int32_t value) {
    GroupTable table;
    for (std::int32_t w = 1; w <= count; ++w) {
        GroupRecord g;
        g.label = asciiText("C" + std::to_string(w));
        g.section = u"300X300";
        // Slot 0 holds the number of members; the members themselves follow from slot 1.
        g.memberValues[0] = 1;
        g.memberLevelKeys[1] = u"L1";
        g.memberValues[1] = value;
        g.critical = value;
        table.slots.push_back(g);
    }
    table.count = count;
    return table;
}

ScheduleOptions aci(const char* bars) {
    ScheduleOptions options;
    std::string problem;
    // Callers must pass a list that parses: the result is dereferenced at once and `problem` is
    // not reported.
    options.bars = *parseBarSizes(bars, problem);
    options.code = DesignCode::Aci318;
    return options;
}

// Up to 30 storey columns fit one page wide; each 30 more take one page more.
TEST(ScheduleWriter, PagesWideFollowTheStoreyColumns) {
    // The pairs straddle each step, 30 to 31 and 60 to 61: 61 / 30 rounded up gives 3 pages.
    const std::pair<std::int32_t, std::int32_t> cases[] = {
        {1, 1}, {30, 1}, {31, 2}, {60, 2}, {61, 3}};
    for (const auto& [storeys, pages] : cases) {
        SCOPED_TRACE(storeys);
        test::MemoryHost host;
        writeSchedule(host, levelsNamed(storeys), groupsOf(1, 1000), aci("16"));
        EXPECT_EQ(host.names, std::vector<Text>{u"Schedule"});
        EXPECT_FALSE(host.layout.onePageWide);
        EXPECT_EQ(host.layout.pagesWide, pages);
        EXPECT_EQ(host.layout.titleRows, 1);
        EXPECT_EQ(host.layout.titleColumns, 3);
        EXPECT_TRUE(host.layout.pageHeader && host.layout.landscape && host.layout.gridLines);
        EXPECT_FALSE(host.shown);
    }
}

// Every no fit is filled and named; past twenty labels the remark counts the rest.
TEST(ScheduleWriter, NoFitIsFilledAndNamed) {
    test::MemoryHost host;
    Notices notices;
    // 8100 mm² is 9 % of the 90000 mm² in 300X300, above the 8 % that ACI 318 allows, so no choice
    // among these sizes can fit.
    writeSchedule(host, levelsNamed(1), groupsOf(23, 8100), aci("12,16,20,25,32"), &notices);
    const auto cells = host.summary();
    // The 23 groups share one section, so they fill rows 2 to 24 without an empty row. Column 4 is
    // the single level and column 6 the critical value.
    for (std::int32_t row = 2; row <= 24; ++row) {
        for (std::int32_t column : {4, 6}) {
            EXPECT_EQ(cells.at({row, column}).text, u"no fit");
            EXPECT_EQ(host.fills.at({row, column}), kNoFitFill);
        }
        EXPECT_EQ(cells.count({row, 7}), 0u);
    }
    ASSERT_EQ(notices.items.size(), 1u);
    const std::string& line = notices.items[0].text;
    EXPECT_EQ(line.rfind("no arrangement of bars 12,16,20,25,32 is allowed (ACI 318, cover 40 mm, "
                         "ties 10 mm) in 23 columns, whose schedule cells read \"no fit\": \"C1\", "
                         "\"C2\"",
                         0),
              0u)
        << line;
    // Twenty labels are written out, which leaves 23 - 20 = 3 to count.
    EXPECT_NE(line.find("\"C20\" and 3 more"), std::string::npos) << line;

    // With --units, the exact value in its unit (9.04 cm², read as 9) and sections in theirs
    // (30X30 in cm): 904 mm² in 300X300, 6 Ø16 = 1206 mm², shown in cm² to two places.
    for (const auto& [section, lengths] :
         {std::pair<const char16_t*, LengthUnit>{u"300X300", LengthUnit::Millimetre},
          std::pair<const char16_t*, LengthUnit>{u"30X30", LengthUnit::Centimetre}}) {
        SCOPED_TRACE(textToUtf8(section));
        test::MemoryHost host;
        ScheduleOptions cm2 = aci("16");
        cm2.summary.units = SummaryUnits{AreaUnit::SquareCentimetre, lengths};
        GroupTable groups = groupsOf(1, 9);
        groups.slots[1].section = section;
        // The whole-number value stays 9, so a result worked from it differs from one worked from
        // 9.04.
        groups.slots[1].memberExactValues[1] = 9.04;
        groups.slots[1].exactCritical = 9.04;
        writeSchedule(host, levelsNamed(1), groups, cm2);
        const auto cells = host.summary();
        EXPECT_EQ(cells.at({1, 7}).text, u"PROVIDED (cm\u00B2)");
        EXPECT_EQ(cells.at({2, 4}).text, u"6 \u00D816");
        EXPECT_EQ(cells.at({2, 7}).number, 12.06);
        EXPECT_EQ(host.places.at({2, 7}), 2);
        EXPECT_EQ(cells.at({2, 8}).number, 1.34);
        // 1206.4 / 904 = 1.334, shown as 1.33; dividing by the rounded 900 would give 1.34.
        EXPECT_EQ(cells.at({2, 9}).number, 1.33);
    }
}

}  // namespace
}  // namespace cs
