#include "output/summary_writer.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "base/failure.h"
#include "support/memory_host.h"

namespace cs {
namespace {

using Cells = std::map<std::pair<std::int32_t, std::int32_t>, CellValue>;

LevelList levelsOf(const std::vector<Text>& keys) {
    LevelList levels;
    for (const Text& k : keys) levels.slots.push_back(k);
    levels.count = static_cast<std::int32_t>(keys.size());
    return levels;
}

struct Member {
    Text level;
    std::int32_t value;
};

GroupRecord group(const char16_t* label, const char16_t* section, std::vector<Member> members) {
    GroupRecord g;
    g.label = label;
    g.section = section;
    g.memberValues[0] = static_cast<std::int32_t>(members.size());
    for (size_t m = 0; m < members.size(); ++m) {
        g.memberLevelKeys[m + 1] = members[m].level;
        g.memberValues[m + 1] = members[m].value;
        if (members[m].value > g.critical) g.critical = members[m].value;
    }
    return g;
}

GroupTable groupsOf(std::vector<GroupRecord> records) {
    GroupTable table;
    for (auto& r : records) table.slots.push_back(std::move(r));
    table.count = static_cast<std::int32_t>(table.slots.size() - 1);
    return table;
}

// Renders written cells as "R,C=value" lines, numbers plain and texts quoted, for comparison.
std::string render(const Cells& cells) {
    std::string out;
    for (const auto& [where, value] : cells) {
        out += std::to_string(where.first) + "," + std::to_string(where.second) + "=";
        if (value.kind == CellValue::Kind::Number) {
            out += std::to_string(static_cast<int>(value.number));
        } else {
            out += "\"" + textToUtf8(value.text) + "\"";
        }
        out += "\n";
    }
    return out;
}

TEST(WriteSummary, LaysOutHeadingsGroupsAndAnEmptyRowBetweenSections) {
    test::MemoryHost host;
    host.sheets = 2;
    LevelList levels = levelsOf({u"Story2", u"Story1"});
    GroupTable groups = groupsOf({
        group(u"C1", u"300X600", {{u"Story2", 900}, {u"Story1", 450}}),
        group(u"C2", u"300X600", {{u"Story1", 100}, {u"Roof", 7}}),
        group(u"C3", u"400X400", {{u"Story2", 800}, {u"Story2", 1600}}),
    });
    writeSummary(host, levels, groups, NumberLocale{});
    EXPECT_EQ(host.addedAfter, 2);
    EXPECT_TRUE(host.centred);
    EXPECT_TRUE(host.shown);
    EXPECT_EQ(
        render(host.summary()),
        "1,1=\"S.No\"\n1,2=\"COLUMN LABEL\"\n1,3=\"SECTION\"\n1,4=\"Story2\"\n1,5=\"Story1\"\n"
        "1,7=\"CRITICAL\"\n"
        "2,1=1\n2,2=\"C1\"\n2,3=\"300X600\"\n2,4=900\n2,5=450\n2,7=900\n2,8=\"0.5 %\"\n"
        "3,1=2\n3,2=\"C2\"\n3,3=\"300X600\"\n3,5=100\n3,6=7\n3,7=100\n3,8=\"0.06 %\"\n"
        "5,1=3\n5,2=\"C3\"\n5,3=\"400X400\"\n5,4=1600\n5,7=1600\n5,8=\"1 %\"\n");
}

TEST(WriteSummary, HeadingOrderAndNoLevels) {
    test::MemoryHost host;
    writeSummary(host, levelsOf({}), groupsOf({group(u"C1", u"300X600", {{u"S", 9}})}),
                 NumberLocale{});
    // With no levels every member value goes to column 4 and CRITICAL stands in column 5.
    EXPECT_EQ(render(host.summary()),
              "1,1=\"S.No\"\n1,2=\"COLUMN LABEL\"\n1,3=\"SECTION\"\n1,5=\"CRITICAL\"\n"
              "2,1=1\n2,2=\"C1\"\n2,3=\"300X600\"\n2,4=9\n2,5=9\n2,6=\"0 %\"\n");
    // Headings in their order: the three, CRITICAL, then the levels.
    ASSERT_GE(host.writes.size(), 4u);
    EXPECT_EQ(host.writes[3].first, std::make_pair(1, 5));
}

TEST(WriteSummary, NoGroupsGivesOnlyTheHeadingRowAndStillShows) {
    test::MemoryHost host;
    writeSummary(host, levelsOf({u"A"}), groupsOf({}), NumberLocale{});
    EXPECT_EQ(host.summary().size(), 5u);
    EXPECT_TRUE(host.shown);
}

TEST(WriteSummary, ARepeatedLevelKeyFillsTheFirstOfItsColumns) {
    test::MemoryHost host;
    writeSummary(host, levelsOf({u"A", u"B", u"A"}),
                 groupsOf({group(u"C1", u"300X600", {{u"A", 5}, {u"B", 6}})}), NumberLocale{});
    Cells cells = host.summary();
    EXPECT_EQ(cells.at({2, 4}).number, 5);
    EXPECT_EQ(cells.count({2, 6}), 0u);
}

TEST(WriteSummary, APercentageFailureNamesTheGroupAndLeavesTheHostHidden) {
    test::MemoryHost host;
    try {
        writeSummary(host, levelsOf({}), groupsOf({group(u"C9", u"450", {{u"S", 3}})}),
                     NumberLocale{});
        FAIL() << "written";
    } catch (const Failure& f) {
        EXPECT_EQ(f.number(), ErrorNumber::DivisionByZero);
        EXPECT_NE(f.context().find("group \"C9\" with section \"450\""), std::string::npos);
    }
    EXPECT_FALSE(host.shown);
}

// An overstressed member's cell, and its group's critical value and percentage, hold O/S.
TEST(WriteSummary, OverstressedValuesAreTheTextOS) {
    test::MemoryHost host;
    GroupRecord stressed = group(u"C1", u"300X600", {{u"S2", 900}, {u"S1", 0}});
    stressed.memberOverstressed[2] = true;
    stressed.overstressed = true;
    writeSummary(host, levelsOf({u"S2", u"S1"}),
                 groupsOf({group(u"C2", u"300X600", {{u"S1", 100}}), stressed}), NumberLocale{});
    EXPECT_EQ(render(host.summary()),
              "1,1=\"S.No\"\n1,2=\"COLUMN LABEL\"\n1,3=\"SECTION\"\n1,4=\"S2\"\n1,5=\"S1\"\n"
              "1,7=\"CRITICAL\"\n"
              "2,1=1\n2,2=\"C2\"\n2,3=\"300X600\"\n2,5=100\n2,7=100\n2,8=\"0.06 %\"\n"
              "3,1=2\n3,2=\"C1\"\n3,3=\"300X600\"\n3,4=900\n3,5=\"O/S\"\n3,7=\"O/S\"\n"
              "3,8=\"O/S\"\n");
}

// Past 32767 in the wide range: values, section dimensions and the percentage.
TEST(WriteSummary, TheWideRangeTakesValuesAndDimensionsPast16Bits) {
    test::MemoryHost host;
    GroupTable groups = groupsOf({group(u"C1", u"50000X900", {{u"S", 0}})});
    groups.slots[1].memberValues[1] = 45000;
    groups.slots[1].critical = 45000;
    SummaryOptions wide;
    wide.range = k32BitRange;
    writeSummary(host, levelsOf({u"S"}), groups, NumberLocale{}, wide);
    Cells cells = host.summary();
    EXPECT_EQ(cells.at({2, 4}).number, 45000);
    EXPECT_EQ(cells.at({2, 6}).number, 45000);
    EXPECT_EQ(cells.at({2, 7}).text, u"0.1 %");
    test::MemoryHost narrow;
    try {
        writeSummary(narrow, levelsOf({u"S"}), groups, NumberLocale{});
        FAIL() << "written";
    } catch (const Failure& f) {
        EXPECT_EQ(f.number(), ErrorNumber::Overflow);
        EXPECT_TRUE(f.isLimit());
    }
}

TEST(WriteSummary, AsksForTheFormatsThatMakeItReadWell) {
    test::MemoryHost host;
    writeSummary(host, levelsOf({u"S"}), groupsOf({group(u"C1", u"300X600", {{u"S", 9}})}),
                 NumberLocale{});
    EXPECT_EQ(host.bold, 1);
    EXPECT_TRUE(host.autofit);
    EXPECT_EQ(host.frozen, 1);
    EXPECT_TRUE(host.layout.landscape);
    EXPECT_TRUE(host.layout.onePageWide);
    EXPECT_EQ(host.layout.titleRows, 1);
    EXPECT_TRUE(host.layout.gridLines);
    EXPECT_TRUE(host.fills.empty());
}

// Percentages 0.5 %, 1.5 % (twice), 5 % and 4 % (the limit itself); the last section's block
// starts after an empty row.
GroupTable limitGroups() {
    return groupsOf({
        group(u"C1", u"300X600", {{u"S", 900}}),
        group(u"C2", u"300X600", {{u"S", 2700}}),
        group(u"C3", u"300X600", {{u"S", 2700}}),
        group(u"C4", u"400X400", {{u"S", 6400}}),
        group(u"C5", u"400X400", {{u"S", 8000}}),
    });
}

TEST(WriteSummary, LimitsFillThePercentagesOutsideThemAndCountThem) {
    struct Case {
        ReinforcementLimits limits;
        char decimalSeparator;
        std::string fills;  // "row,column=colour" a line
        std::string remark;
    };
    const Case cases[] = {
        {{0.8, 4},
         '.',
         "2,7=ffc000\n7,7=ff5050\n",
         "limits 0.8 % to 4 %: 1 group below (C1), 1 group above (C5)"},
        {{0.8, 4},
         ',',
         "2,7=ffc000\n7,7=ff5050\n",  // "0,5 %" read back in its locale
         "limits 0.8 % to 4 %: 1 group below (C1), 1 group above (C5)"},
        {{1.5, 5}, '.', "2,7=ffc000\n", "limits 1.5 % to 5 %: 1 group below (C1), none above"},
        {{0, 0.4},
         '.',
         "2,7=ff5050\n3,7=ff5050\n4,7=ff5050\n6,7=ff5050\n7,7=ff5050\n",
         "limits 0 % to 0.4 %: none below, 5 groups above (C1, C2, C3, C4, C5)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remark);
        test::MemoryHost host;
        SummaryOptions options;
        options.limits = c.limits;
        Notices notices;
        writeSummary(host, levelsOf({u"S"}), limitGroups(), NumberLocale{c.decimalSeparator},
                     options, &notices);
        std::string fills;
        for (const auto& [where, rgb] : host.fills) {
            char colour[16];
            std::snprintf(colour, sizeof colour, "%06x", static_cast<unsigned>(rgb));
            fills += std::to_string(where.first) + "," + std::to_string(where.second) + "=" +
                     colour + "\n";
        }
        EXPECT_EQ(fills, c.fills);
        EXPECT_EQ(notices.lines(), std::vector<std::string>{c.remark});
    }

    // Without limits: no fill and nothing to say; the cells are the same either way.
    test::MemoryHost plain, limited;
    Notices notices;
    writeSummary(plain, levelsOf({u"S"}), limitGroups(), NumberLocale{}, {}, &notices);
    EXPECT_TRUE(plain.fills.empty());
    EXPECT_TRUE(notices.lines().empty());
    SummaryOptions options;
    options.limits = ReinforcementLimits{1, 2};
    writeSummary(limited, levelsOf({u"S"}), limitGroups(), NumberLocale{}, options);
    EXPECT_EQ(render(limited.summary()), render(plain.summary()));
}

TEST(WriteSummary, ManyGroupsOutsideNameTheFirstFive) {
    std::vector<GroupRecord> records;
    for (char16_t c = u'A'; c <= u'H'; ++c) {
        records.push_back(group(Text(1, c).c_str(), u"100X100", {{u"S", 1}}));
    }
    test::MemoryHost host;
    SummaryOptions options;
    options.limits = ReinforcementLimits{1, 2};
    Notices notices;
    writeSummary(host, levelsOf({u"S"}), groupsOf(records), NumberLocale{}, options, &notices);
    EXPECT_EQ(notices.lines(), std::vector<std::string>{
                                   "limits 1 % to 2 %: 8 groups below (A, B, C, D, E and 3 more), "
                                   "none above"});
}

TEST(WriteSummary, DimensionsAnywhereReadsPrefixedSectionsAndTheDefaultHintsAtIt) {
    const GroupTable groups = groupsOf({group(u"C1", u"C300X600", {{u"S", 900}})});
    test::MemoryHost anywhere;
    SummaryOptions options;
    options.dimensionsAnywhere = true;
    writeSummary(anywhere, levelsOf({u"S"}), groups, NumberLocale{}, options);
    EXPECT_EQ(anywhere.summary().at({2, 7}).text, u"0.5 %");

    struct Case {
        const char* name;
        GroupTable groups;
        bool dimensionsAnywhere;
        ErrorNumber number;
        std::vector<std::string> hints;
    };
    const Case cases[] = {
        {"a prefix",
         groups,
         false,
         ErrorNumber::DivisionByZero,
         {"hint: section \"C300X600\" does not begin with its dimensions: --dimensions-anywhere "
          "reads them as 300 and 600"}},
        {"a prefix and a critical value of 0",
         groupsOf({group(u"C1", u"COL 400x400", {{u"S", 0}})}),
         false,
         ErrorNumber::Overflow,
         {"hint: section \"COL 400x400\" does not begin with its dimensions: "
          "--dimensions-anywhere reads them as 400 and 400"}},
        {"a text beginning with a digit",
         groupsOf({group(u"C1", u"450", {{u"S", 3}})}),
         false,
         ErrorNumber::DivisionByZero,
         {}},
        // Not "C450", which --circles would read (its hint is tested below).
        {"no dimensions anywhere",
         groupsOf({group(u"C1", u"C-450", {{u"S", 3}})}),
         false,
         ErrorNumber::DivisionByZero,
         {}},
        {"the option already given",
         groupsOf({group(u"C1", u"450", {{u"S", 3}})}),
         true,
         ErrorNumber::DivisionByZero,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::MemoryHost host;
        SummaryOptions given;
        given.dimensionsAnywhere = c.dimensionsAnywhere;
        try {
            writeSummary(host, levelsOf({u"S"}), c.groups, NumberLocale{}, given);
            ADD_FAILURE() << "written";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.number(), c.number);
            EXPECT_EQ(failure.hints(), c.hints);
            EXPECT_EQ(failure.remedies().size(), c.hints.size());
            for (const Remedy& remedy : failure.remedies())
                EXPECT_EQ(remedy, (Remedy{"dimensions-anywhere", ""}));
        }
    }
}

// A group of exact values, as --units reads them.
GroupRecord exactGroup(const char16_t* label, const char16_t* section,
                       std::vector<std::pair<Text, double>> members) {
    GroupRecord g = group(label, section, {});
    g.memberValues[0] = static_cast<std::int32_t>(members.size());
    for (size_t m = 0; m < members.size(); ++m) {
        g.memberLevelKeys[m + 1] = members[m].first;
        g.memberExactValues[m + 1] = members[m].second;
        if (members[m].second > g.exactCritical) g.exactCritical = members[m].second;
    }
    return g;
}

// --units: the exact values rounded to their unit's places, as numbers; the percentage of the
// exact critical value over the section area in the values' unit; the unit in the heading.
TEST(WriteSummary, UnitsWriteExactValuesInTheirUnit) {
    struct Case {
        const char* name;
        SummaryUnits units;
        GroupRecord group;
        std::vector<double> values;  // Story2, Story1, critical
        const char16_t* percentage;
        const char16_t* heading;
    };
    const Case cases[] = {
        {"in\xC2\xB2, inch sections",
         {AreaUnit::SquareInch, LengthUnit::Inch},
         exactGroup(u"C1", u"24X24", {{u"Story2", 12}, {u"Story1", 13.43}}),
         {12, 13.43, 13.43},
         u"2.33 %",
         u"CRITICAL (in\u00B2)"},
        {"in\xC2\xB2, halfway to two places",
         {AreaUnit::SquareInch, LengthUnit::Inch},
         exactGroup(u"C3", u"24X24", {{u"Story2", 14}, {u"Story1", 15.125}}),
         {14, 15.12, 15.12},
         u"2.63 %",  // of 15.125, not of the rounded 15.12 (2.625)
         u"CRITICAL (in\u00B2)"},
        {"cm\xC2\xB2, mm sections",
         {AreaUnit::SquareCentimetre, LengthUnit::Millimetre},
         exactGroup(u"C1", u"300X600", {{u"Story2", 19.634}, {u"Story1", 28.27}}),
         {19.63, 28.27, 28.27},
         u"1.57 %",
         u"CRITICAL (cm\u00B2)"},
        {"cm\xC2\xB2, cm sections",
         {AreaUnit::SquareCentimetre, LengthUnit::Centimetre},
         exactGroup(u"C1", u"30X60", {{u"Story1", 28.27}}),
         {0, 28.27, 28.27},
         u"1.57 %",
         u"CRITICAL (cm\u00B2)"},
        {"m\xC2\xB2, mm sections",
         {AreaUnit::SquareMetre, LengthUnit::Millimetre},
         exactGroup(u"C1", u"300X600", {{u"Story2", 0.0012345678}, {u"Story1", 0.002827}}),
         {0.001235, 0.002827, 0.002827},
         u"1.57 %",
         u"CRITICAL (m\u00B2)"},
        {"mm\xC2\xB2",
         {AreaUnit::SquareMillimetre, LengthUnit::Millimetre},
         exactGroup(u"C1", u"300X600", {{u"Story2", 250.5}, {u"Story1", 2827.5}}),
         {250, 2828, 2828},
         u"1.57 %",
         u"CRITICAL (mm\u00B2)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::MemoryHost host;
        SummaryOptions options;
        options.units = c.units;
        writeSummary(host, levelsOf({u"Story2", u"Story1"}), groupsOf({c.group}), NumberLocale{},
                     options);
        Cells cells = host.summary();
        EXPECT_EQ(cells.at({1, 7}).text, c.heading);
        if (c.values[0] != 0) {
            EXPECT_EQ(cells.at({2, 4}).number, c.values[0]);
        }
        EXPECT_EQ(cells.at({2, 5}).number, c.values[1]);
        EXPECT_EQ(cells.at({2, 7}).kind, CellValue::Kind::Number);
        EXPECT_EQ(cells.at({2, 7}).number, c.values[2]);
        EXPECT_EQ(cells.at({2, 8}).text, c.percentage);
    }
}

TEST(WriteSummary, UnitsKeepOverstressedAndTheZeroAreaFailure) {
    SummaryOptions options;
    options.units = SummaryUnits{AreaUnit::SquareCentimetre, LengthUnit::Millimetre};
    GroupRecord overstressed = exactGroup(u"C1", u"300X600", {{u"S", 12.5}, {u"S", 0}});
    overstressed.memberOverstressed[2] = true;
    overstressed.overstressed = true;
    test::MemoryHost host;
    writeSummary(host, levelsOf({u"S"}), groupsOf({overstressed}), NumberLocale{}, options);
    EXPECT_EQ(host.summary().at({2, 4}).text, u"O/S");
    EXPECT_EQ(host.summary().at({2, 6}).text, u"O/S");
    EXPECT_EQ(host.summary().at({2, 7}).text, u"O/S");

    test::MemoryHost failing;
    try {
        writeSummary(failing, levelsOf({u"S"}),
                     groupsOf({exactGroup(u"C1", u"C300X600", {{u"S", 12.5}})}), NumberLocale{},
                     options);
        FAIL() << "written";
    } catch (const Failure& f) {
        EXPECT_EQ(f.number(), ErrorNumber::DivisionByZero);
        EXPECT_EQ(f.remedies(), (std::vector<Remedy>{{"dimensions-anywhere", ""}}));
    }
}

}  // namespace
}  // namespace cs

namespace cs {
namespace {

// The export's rectangular section table on sheet 2, defining COL-A as 300 by 500 mm.
test::MemoryHost hostWithSectionTable() {
    test::MemoryHost host;
    host.sheetList = {{u"Columns", true}, {u"Rect", true}};
    host.otherSheets[2] = {
        {{1, 1}, test::txt(u"TABLE:  Frame Section Property Definitions - Concrete Rectangular")},
        {{2, 1}, test::txt(u"Name")},
        {{2, 2}, test::txt(u"Depth")},
        {{2, 3}, test::txt(u"Width")},
        {{3, 2}, test::txt(u"mm")},
        {{3, 3}, test::txt(u"mm")},
        {{4, 1}, test::txt(u"COL-A")},
        {{4, 2}, test::num(300)},
        {{4, 3}, test::num(500)},
    };
    return host;
}

// A circular column among rectangular ones: each section block's shape from the options, each
// percentage of its own area (π d² / 4 for a circle, 282743.3 mm² for 600).
TEST(WriteSummary, CirclesAndWorkbookSectionsBesideRectangles) {
    test::MemoryHost host = hostWithSectionTable();
    const GroupTable groups = groupsOf({
        group(u"C1", u"300X600", {{u"S", 900}}),    // 900 / 180000 = 0.5 %
        group(u"P1", u"C600", {{u"S", 3000}}),      // 3000 / 282743.3 = 1.061 %
        group(u"P2", u"C600", {{u"S", 5655}}),      // 2.00005 %
        group(u"P3", u"D500 M35", {{u"S", 1963}}),  // 1963 / 196349.5 = 0.99975 %
        group(u"A1", u"COL-A", {{u"S", 1500}}),     // 1500 / 150000 = 1 %
        group(u"C2", u"400X400", {{u"S", 1111}}),   // 0.694 %
    });
    SummaryOptions options;
    options.circlePrefixes = {u"C", u"D"};
    options.sections = readSectionTables(host, NumberLocale{});
    writeSummary(host, levelsOf({u"S"}), groups, NumberLocale{}, options);
    const Cells cells = host.summary();
    struct Row {
        std::int32_t row;
        const char16_t* section;
        const char16_t* percentage;
    };
    const Row rows[] = {{2, u"300X600", u"0.5 %"}, {4, u"C600", u"1.06 %"},
                        {5, u"C600", u"2 %"},      {7, u"D500 M35", u"1 %"},
                        {9, u"COL-A", u"1 %"},     {11, u"400X400", u"0.69 %"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.row);
        EXPECT_EQ(cells.at({r.row, 3}).text, r.section);
        EXPECT_EQ(cells.at({r.row, 7}).text, r.percentage);
    }
    EXPECT_EQ(cells.count({3, 1}) + cells.count({6, 1}) + cells.count({8, 1}), 0u);
}

TEST(WriteSummary, AFailedPercentageHintsAtCirclesAndTheWorkbooksSections) {
    struct Case {
        const char* name;
        const char16_t* section;
        std::vector<Text> circles;
        bool sections;  // --sections workbook given
        std::vector<std::string> hints;
        std::vector<Remedy> remedies;
    };
    const Case cases[] = {
        {"one number after letters",
         u"C600",
         {},
         false,
         {"hint: section \"C600\" holds one number after its letters: --circles C reads it as a "
          "circle of diameter 600 mm"},
         {{"circles", "C"}}},
        {"other prefixes given",
         u"CIR750-M40",
         {u"D"},
         false,
         {"hint: section \"CIR750-M40\" holds one number after its letters: --circles D,CIR "
          "reads it as a circle of diameter 750 mm"},
         {{"circles", "D,CIR"}}},
        {"a section the workbook defines",
         u"COL-A",
         {},
         false,
         {"hint: sheet 2 \"Rect\" row 4 defines section \"COL-A\": --sections workbook takes its "
          "dimensions from there"},
         {{"sections", "workbook"}}},
        {"a section the workbook does not define", u"COL-B", {}, false, {}, {}},
        {"not after letters only", u"C 600", {}, false, {}, {}},
        {"the option already given", u"COL-B", {}, true, {}, {}},
        {"a circle of diameter 0, read by the option already", u"C0", {u"C"}, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::MemoryHost host = hostWithSectionTable();
        SummaryOptions options;
        options.circlePrefixes = c.circles;
        if (c.sections) options.sections = readSectionTables(host, NumberLocale{});
        try {
            writeSummary(host, levelsOf({u"S"}), groupsOf({group(u"K1", c.section, {{u"S", 9}})}),
                         NumberLocale{}, options);
            ADD_FAILURE() << "written";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.number(), ErrorNumber::DivisionByZero);
            EXPECT_EQ(failure.hints(), c.hints);
            EXPECT_EQ(failure.remedies(), c.remedies);
        }
    }
}

// A definition the run needs whose dimension is no length fails, naming its cell and group.
TEST(WriteSummary, AWorkbookSectionWithoutItsDimensionFailsNamingTheCell) {
    test::MemoryHost host = hostWithSectionTable();
    host.otherSheets[2][{4, 3}] = test::txt(u"wide");
    SummaryOptions options;
    options.sections = readSectionTables(host, NumberLocale{});
    try {
        writeSummary(host, levelsOf({u"S"}), groupsOf({group(u"K1", u"COL-A", {{u"S", 9}})}),
                     NumberLocale{}, options);
        ADD_FAILURE() << "written";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.number(), ErrorNumber::TypeMismatch);
        EXPECT_EQ(failure.context(),
                  "group \"K1\" with section \"COL-A\": sheet \"Rect\" cell C4, the width of "
                  "section \"COL-A\", holds \"wide\", which is not a length");
    }
}

}  // namespace
}  // namespace cs
