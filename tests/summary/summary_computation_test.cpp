#include "summary/summary_computation.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "base/failure.h"
#include "intake/section_tables.h"
#include "support/memory_host.h"

namespace cs {
namespace {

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

SummaryModel summaryOf(const LevelList& levels, const GroupTable& groups,
                       const SummaryOptions& options = {},
                       const NumberLocale& locale = NumberLocale{}) {
    const test::MemoryHost host{};
    return computeSummary(host, levels, groups, locale, options);
}

std::string valueText(const SummaryValue& value) {
    switch (value.kind) {
        case SummaryValue::Kind::Whole:
            return std::to_string(static_cast<long long>(value.number));
        case SummaryValue::Kind::Decimal: {
            char text[32];
            std::snprintf(text, sizeof text, "%g.", value.number);
            return text;
        }
        case SummaryValue::Kind::Overstressed:
            return "O/S";
    }
    return "?";
}

// A row as one line: "row 2: 1 C1 300X600; 4=900 5=450; critical 900 at Story2; 0.5 %", a
// decimal value with a period after it ("19.63.").
std::string describe(const SummaryRow& row) {
    std::string out = "row " + std::to_string(row.sheetRow) + ": " + std::to_string(row.number) +
                      " " + textToUtf8(row.label) + " " + textToUtf8(row.section) + ";";
    for (const StoreyValue& storey : row.storeys)
        out += " " + std::to_string(storey.column) + "=" + valueText(storey.value());
    out += "; critical " + valueText(row.critical);
    if (row.criticalStorey) out += " at " + textToUtf8(*row.criticalStorey);
    return out + "; " + textToUtf8(row.percentage);
}

std::vector<std::string> describe(const SummaryModel& summary) {
    std::vector<std::string> rows;
    for (const SummaryRow& row : summary.rows) rows.push_back(describe(row));
    return rows;
}

TEST(ComputeSummary, PlacesRowsWithAnEmptyRowBetweenSectionsAndValuesInStoreyColumns) {
    const SummaryModel summary =
        summaryOf(levelsOf({u"Story2", u"Story1"}),
                  groupsOf({
                      group(u"C1", u"300X600", {{u"Story2", 900}, {u"Story1", 450}}),
                      group(u"C2", u"300X600", {{u"Story1", 100}, {u"Roof", 7}}),
                      group(u"C3", u"400X400", {{u"Story2", 800}, {u"Story2", 1600}}),
                      group(u"C4", u"500X500", {{u"Story1", 2500}}),
                  }));
    EXPECT_EQ(summary.storeyHeadings, (std::vector<Text>{u"Story2", u"Story1"}));
    EXPECT_EQ(summary.criticalHeading, u"CRITICAL");
    EXPECT_EQ(summary.criticalColumn, 7);
    EXPECT_EQ(summary.percentageColumn, 8);
    // A storey not listed goes to the column after the storeys'; two members in one column keep
    // their order, the later taking the cell.
    EXPECT_EQ(describe(summary),
              (std::vector<std::string>{
                  "row 2: 1 C1 300X600; 4=900 5=450; critical 900 at Story2; 0.5 %",
                  "row 3: 2 C2 300X600; 5=100 6=7; critical 100 at Story1; 0.06 %",
                  "row 5: 3 C3 400X400; 4=800 4=1600; critical 1600 at Story2; 1 %",
                  "row 7: 4 C4 500X500; 5=2500; critical 2500 at Story1; 1 %",
              }));
    EXPECT_EQ(summary.lastRow, 7);
    EXPECT_FALSE(summary.valueUnit);
    EXPECT_FALSE(summary.limitsRemark);
}

TEST(ComputeSummary, NoLevelsNoGroupsAndARepeatedLevelKey) {
    // With no levels every member value goes to column 4 and CRITICAL stands in column 5.
    SummaryModel summary =
        summaryOf(levelsOf({}), groupsOf({group(u"C1", u"300X600", {{u"S", 9}})}));
    EXPECT_EQ(summary.criticalColumn, 5);
    EXPECT_EQ(summary.percentageColumn, 6);
    EXPECT_EQ(describe(summary),
              std::vector<std::string>{"row 2: 1 C1 300X600; 4=9; critical 9 at S; 0 %"});

    summary = summaryOf(levelsOf({u"A"}), groupsOf({}));
    EXPECT_TRUE(summary.rows.empty());
    EXPECT_EQ(summary.lastRow, 1);

    // A key listed twice fills the first of its columns.
    summary = summaryOf(levelsOf({u"A", u"B", u"A"}),
                        groupsOf({group(u"C1", u"300X600", {{u"A", 5}, {u"B", 6}})}));
    EXPECT_EQ(describe(summary),
              std::vector<std::string>{"row 2: 1 C1 300X600; 4=5 5=6; critical 6 at B; 0 %"});
}

// The storey of the critical value, where the schedule reads its bars: the first member with
// the largest value, the exact value with --units.
TEST(ComputeSummary, TheCriticalStoreyIsTheFirstMemberWithTheLargestValue) {
    GroupRecord tied = group(u"C1", u"300X600", {{u"S3", 500}, {u"S2", 900}, {u"S1", 900}});
    GroupRecord exact = group(u"C2", u"300X600", {{u"S2", 10}, {u"S1", 10}});
    exact.memberExactValues[1] = 9.6;
    exact.memberExactValues[2] = 10.4;
    exact.exactCritical = 10.4;
    const GroupRecord empty = group(u"C3", u"300X600", {});
    const GroupTable groups = groupsOf({tied, exact, empty});
    const LevelList levels = levelsOf({u"S3", u"S2", u"S1"});

    const SummaryModel whole = summaryOf(levels, groups);
    EXPECT_EQ(whole.rows[0].criticalStorey, Text(u"S2"));
    EXPECT_EQ(whole.rows[1].criticalStorey, Text(u"S2"));
    EXPECT_FALSE(whole.rows[2].criticalStorey);

    SummaryOptions units;
    units.units = SummaryUnits{AreaUnit::SquareCentimetre, LengthUnit::Millimetre};
    const SummaryModel decimal = summaryOf(levels, groups, units);
    EXPECT_EQ(decimal.rows[1].criticalStorey, Text(u"S1"));
}

// An overstressed member's cell, and its group's critical value and percentage, hold O/S.
TEST(ComputeSummary, OverstressedValuesAreTheTextOS) {
    GroupRecord stressed = group(u"C1", u"300X600", {{u"S2", 900}, {u"S1", 0}});
    stressed.memberOverstressed[2] = true;
    stressed.overstressed = true;
    const SummaryModel summary = summaryOf(
        levelsOf({u"S2", u"S1"}), groupsOf({group(u"C2", u"300X600", {{u"S1", 100}}), stressed}));
    EXPECT_EQ(describe(summary), (std::vector<std::string>{
                                     "row 2: 1 C2 300X600; 5=100; critical 100 at S1; 0.06 %",
                                     "row 3: 2 C1 300X600; 4=900 5=O/S; critical O/S at S2; O/S",
                                 }));
}

// Past 32767 in the wide range: values, section dimensions and the percentage.
TEST(ComputeSummary, TheWideRangeTakesValuesAndDimensionsPast16Bits) {
    GroupTable groups = groupsOf({group(u"C1", u"50000X900", {{u"S", 0}})});
    groups.slots[1].memberValues[1] = 45000;
    groups.slots[1].critical = 45000;
    SummaryOptions wide;
    wide.range = k32BitRange;
    EXPECT_EQ(
        describe(summaryOf(levelsOf({u"S"}), groups, wide)),
        std::vector<std::string>{"row 2: 1 C1 50000X900; 4=45000; critical 45000 at S; 0.1 %"});
    try {
        summaryOf(levelsOf({u"S"}), groups);
        FAIL() << "computed";
    } catch (const Failure& f) {
        EXPECT_EQ(f.number(), ErrorNumber::Overflow);
        EXPECT_TRUE(f.isLimit());
    }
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

// "row,column=colour" a line, for each percentage filled.
std::string fillsOf(const SummaryModel& summary) {
    std::string fills;
    for (const SummaryRow& row : summary.rows) {
        if (!row.percentageFill) continue;
        char colour[16];
        std::snprintf(colour, sizeof colour, "%06x", static_cast<unsigned>(*row.percentageFill));
        fills += std::to_string(row.sheetRow) + "," + std::to_string(summary.percentageColumn) +
                 "=" + colour + "\n";
    }
    return fills;
}

TEST(ComputeSummary, LimitsMarkThePercentagesOutsideThemAndCountThem) {
    struct Case {
        ReinforcementLimits limits;
        char decimalSeparator;
        std::string fills;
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
        SummaryOptions options;
        options.limits = c.limits;
        const SummaryModel summary =
            summaryOf(levelsOf({u"S"}), limitGroups(), options, NumberLocale{c.decimalSeparator});
        EXPECT_EQ(fillsOf(summary), c.fills);
        EXPECT_EQ(summary.limitsRemark, c.remark);
    }

    // Without limits: no fill and nothing to say; the cells are the same either way.
    const SummaryModel plain = summaryOf(levelsOf({u"S"}), limitGroups());
    EXPECT_EQ(fillsOf(plain), "");
    EXPECT_FALSE(plain.limitsRemark);
    SummaryOptions options;
    options.limits = ReinforcementLimits{1, 2};
    EXPECT_EQ(describe(summaryOf(levelsOf({u"S"}), limitGroups(), options)), describe(plain));

    // An overstressed group's O/S is above any limit.
    GroupRecord stressed = group(u"C9", u"300X600", {{u"S", 0}});
    stressed.memberOverstressed[1] = true;
    stressed.overstressed = true;
    const SummaryModel overstressed = summaryOf(levelsOf({u"S"}), groupsOf({stressed}), options);
    EXPECT_EQ(fillsOf(overstressed), "2,7=ff5050\n");
    EXPECT_EQ(overstressed.limitsRemark, "limits 1 % to 2 %: none below, 1 group above (C9)");
}

TEST(ComputeSummary, ManyGroupsOutsideNameTheFirstFive) {
    std::vector<GroupRecord> records;
    for (char16_t c = u'A'; c <= u'H'; ++c) {
        records.push_back(group(Text(1, c).c_str(), u"100X100", {{u"S", 1}}));
    }
    SummaryOptions options;
    options.limits = ReinforcementLimits{1, 2};
    EXPECT_EQ(summaryOf(levelsOf({u"S"}), groupsOf(records), options).limitsRemark,
              "limits 1 % to 2 %: 8 groups below (A, B, C, D, E and 3 more), none above");
}

TEST(ComputeSummary, APercentageFailureNamesTheGroup) {
    try {
        summaryOf(levelsOf({}), groupsOf({group(u"C9", u"450", {{u"S", 3}})}));
        FAIL() << "computed";
    } catch (const Failure& f) {
        EXPECT_EQ(f.number(), ErrorNumber::DivisionByZero);
        EXPECT_NE(f.context().find("group \"C9\" with section \"450\""), std::string::npos);
    }
}

TEST(ComputeSummary, DimensionsAnywhereReadsPrefixedSectionsAndTheDefaultHintsAtIt) {
    const GroupTable groups = groupsOf({group(u"C1", u"C300X600", {{u"S", 900}})});
    SummaryOptions options;
    options.dimensionsAnywhere = true;
    EXPECT_EQ(summaryOf(levelsOf({u"S"}), groups, options).rows.at(0).percentage, u"0.5 %");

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
        SummaryOptions given;
        given.dimensionsAnywhere = c.dimensionsAnywhere;
        try {
            summaryOf(levelsOf({u"S"}), c.groups, given);
            ADD_FAILURE() << "computed";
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
// exact critical value over the section area in the values' unit; the unit in the heading, and
// for the schedule.
TEST(ComputeSummary, UnitsGiveExactValuesInTheirUnit) {
    struct Case {
        const char* name;
        SummaryUnits units;
        GroupRecord group;
        std::string row;
        const char16_t* heading;
        SummaryValueUnit unit;
    };
    const Case cases[] = {
        {"in\xC2\xB2, inch sections",
         {AreaUnit::SquareInch, LengthUnit::Inch},
         exactGroup(u"C1", u"24X24", {{u"Story2", 12}, {u"Story1", 13.43}}),
         "row 2: 1 C1 24X24; 4=12. 5=13.43.; critical 13.43. at Story1; 2.33 %",
         u"CRITICAL (in\u00B2)",
         {"in\xC2\xB2", 645.16, 2}},
        {"in\xC2\xB2, halfway to two places",
         {AreaUnit::SquareInch, LengthUnit::Inch},
         exactGroup(u"C3", u"24X24", {{u"Story2", 14}, {u"Story1", 15.125}}),
         // of 15.125, not of the rounded 15.12 (2.625)
         "row 2: 1 C3 24X24; 4=14. 5=15.12.; critical 15.12. at Story1; 2.63 %",
         u"CRITICAL (in\u00B2)",
         {"in\xC2\xB2", 645.16, 2}},
        {"cm\xC2\xB2, mm sections",
         {AreaUnit::SquareCentimetre, LengthUnit::Millimetre},
         exactGroup(u"C1", u"300X600", {{u"Story2", 19.634}, {u"Story1", 28.27}}),
         "row 2: 1 C1 300X600; 4=19.63. 5=28.27.; critical 28.27. at Story1; 1.57 %",
         u"CRITICAL (cm\u00B2)",
         {"cm\xC2\xB2", 100, 2}},
        {"cm\xC2\xB2, cm sections",
         {AreaUnit::SquareCentimetre, LengthUnit::Centimetre},
         exactGroup(u"C1", u"30X60", {{u"Story1", 28.27}}),
         "row 2: 1 C1 30X60; 5=28.27.; critical 28.27. at Story1; 1.57 %",
         u"CRITICAL (cm\u00B2)",
         {"cm\xC2\xB2", 100, 2}},
        {"m\xC2\xB2, mm sections",
         {AreaUnit::SquareMetre, LengthUnit::Millimetre},
         exactGroup(u"C1", u"300X600", {{u"Story2", 0.0012345678}, {u"Story1", 0.002827}}),
         "row 2: 1 C1 300X600; 4=0.001235. 5=0.002827.; critical 0.002827. at Story1; 1.57 %",
         u"CRITICAL (m\u00B2)",
         {"m\xC2\xB2", 1e6, 6}},
        {"mm\xC2\xB2",
         {AreaUnit::SquareMillimetre, LengthUnit::Millimetre},
         exactGroup(u"C1", u"300X600", {{u"Story2", 250.5}, {u"Story1", 2827.5}}),
         "row 2: 1 C1 300X600; 4=250. 5=2828.; critical 2828. at Story1; 1.57 %",
         u"CRITICAL (mm\u00B2)",
         {"mm\xC2\xB2", 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SummaryOptions options;
        options.units = c.units;
        const SummaryModel summary =
            summaryOf(levelsOf({u"Story2", u"Story1"}), groupsOf({c.group}), options);
        EXPECT_EQ(summary.criticalHeading, c.heading);
        EXPECT_EQ(describe(summary), std::vector<std::string>{c.row});
        ASSERT_TRUE(summary.valueUnit);
        EXPECT_EQ(summary.valueUnit->name, c.unit.name);
        EXPECT_DOUBLE_EQ(summary.valueUnit->squareMillimetres, c.unit.squareMillimetres);
        EXPECT_EQ(summary.valueUnit->places, c.unit.places);
    }
}

TEST(ComputeSummary, UnitsKeepOverstressedAndTheZeroAreaFailure) {
    SummaryOptions options;
    options.units = SummaryUnits{AreaUnit::SquareCentimetre, LengthUnit::Millimetre};
    GroupRecord overstressed = exactGroup(u"C1", u"300X600", {{u"S", 12.5}, {u"S", 0}});
    overstressed.memberOverstressed[2] = true;
    overstressed.overstressed = true;
    EXPECT_EQ(
        describe(summaryOf(levelsOf({u"S"}), groupsOf({overstressed}), options)),
        std::vector<std::string>{"row 2: 1 C1 300X600; 4=12.5. 4=O/S; critical O/S at S; O/S"});

    try {
        summaryOf(levelsOf({u"S"}), groupsOf({exactGroup(u"C1", u"C300X600", {{u"S", 12.5}})}),
                  options);
        FAIL() << "computed";
    } catch (const Failure& f) {
        EXPECT_EQ(f.number(), ErrorNumber::DivisionByZero);
        EXPECT_EQ(f.remedies(), (std::vector<Remedy>{{"dimensions-anywhere", ""}}));
    }
}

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
TEST(ComputeSummary, CirclesAndWorkbookSectionsBesideRectangles) {
    const test::MemoryHost host = hostWithSectionTable();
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
    const SummaryModel summary =
        computeSummary(host, levelsOf({u"S"}), groups, NumberLocale{}, options);
    EXPECT_EQ(describe(summary), (std::vector<std::string>{
                                     "row 2: 1 C1 300X600; 4=900; critical 900 at S; 0.5 %",
                                     "row 4: 2 P1 C600; 4=3000; critical 3000 at S; 1.06 %",
                                     "row 5: 3 P2 C600; 4=5655; critical 5655 at S; 2 %",
                                     "row 7: 4 P3 D500 M35; 4=1963; critical 1963 at S; 1 %",
                                     "row 9: 5 A1 COL-A; 4=1500; critical 1500 at S; 1 %",
                                     "row 11: 6 C2 400X400; 4=1111; critical 1111 at S; 0.69 %",
                                 }));
}

// The hints are decided with the failure, the best evidence first: the workbook's definition,
// the units the run's warnings name, a circle.
TEST(ComputeSummary, AFailedPercentageHintsAtCirclesTheWorkbooksSectionsAndTheUnits) {
    const std::pair<std::string, Remedy> unitsHint = {
        "--units --section-unit m reads the values and the sections in their units, as the "
        "warning says",
        Remedy{"units", ""}.alongside("section-unit", "m")};
    const std::string unitsLine = "hint: " + unitsHint.first;
    struct Case {
        const char* name;
        const char16_t* section;
        std::vector<Text> circles;
        bool sections;  // --sections workbook given
        bool units;     // the run's warnings name the units
        std::vector<std::string> hints;
        std::vector<Remedy> remedies;
    };
    const Case cases[] = {
        {"one number after letters",
         u"C600",
         {},
         false,
         false,
         {"hint: section \"C600\" holds one number after its letters: --circles C reads it as a "
          "circle of diameter 600 mm"},
         {{"circles", "C"}}},
        {"other prefixes given",
         u"CIR750-M40",
         {u"D"},
         false,
         false,
         {"hint: section \"CIR750-M40\" holds one number after its letters: --circles D,CIR "
          "reads it as a circle of diameter 750 mm"},
         {{"circles", "D,CIR"}}},
        {"a section the workbook defines",
         u"COL-A",
         {},
         false,
         false,
         {"hint: sheet 2 \"Rect\" row 4 defines section \"COL-A\": --sections workbook takes its "
          "dimensions from there"},
         {{"sections", "workbook"}}},
        {"a section the workbook defines, and the units",
         u"COL-A",
         {},
         false,
         true,
         {"hint: sheet 2 \"Rect\" row 4 defines section \"COL-A\": --sections workbook takes its "
          "dimensions from there",
          unitsLine},
         {{"sections", "workbook"}, unitsHint.second}},
        {"a circle, and the units",
         u"C600",
         {},
         false,
         true,
         {unitsLine,
          "hint: section \"C600\" holds one number after its letters: --circles C reads it as a "
          "circle of diameter 600 mm"},
         {unitsHint.second, {"circles", "C"}}},
        {"a section the workbook does not define", u"COL-B", {}, false, false, {}, {}},
        {"not after letters only", u"C 600", {}, false, false, {}, {}},
        {"the option already given", u"COL-B", {}, true, false, {}, {}},
        {"a circle of diameter 0, read by the option already", u"C0", {u"C"}, false, false, {}, {}},
        {"read by an option already, and the units",
         u"C0",
         {u"C"},
         false,
         true,
         {unitsLine},
         {unitsHint.second}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const test::MemoryHost host = hostWithSectionTable();
        SummaryOptions options;
        options.circlePrefixes = c.circles;
        if (c.sections) options.sections = readSectionTables(host, NumberLocale{});
        if (c.units) options.unitsHint = unitsHint;
        try {
            computeSummary(host, levelsOf({u"S"}), groupsOf({group(u"K1", c.section, {{u"S", 9}})}),
                           NumberLocale{}, options);
            ADD_FAILURE() << "computed";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.number(), ErrorNumber::DivisionByZero);
            EXPECT_EQ(failure.hints(), c.hints);
            EXPECT_EQ(failure.remedies(), c.remedies);
        }
    }
}

// A definition the run needs whose dimension is no length fails, naming its cell and group.
TEST(ComputeSummary, AWorkbookSectionWithoutItsDimensionFailsNamingTheCell) {
    test::MemoryHost host = hostWithSectionTable();
    host.otherSheets[2][{4, 3}] = test::txt(u"wide");
    SummaryOptions options;
    options.sections = readSectionTables(host, NumberLocale{});
    try {
        computeSummary(host, levelsOf({u"S"}), groupsOf({group(u"K1", u"COL-A", {{u"S", 9}})}),
                       NumberLocale{}, options);
        ADD_FAILURE() << "computed";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.number(), ErrorNumber::TypeMismatch);
        EXPECT_EQ(failure.context(),
                  "group \"K1\" with section \"COL-A\": sheet \"Rect\" cell C4, the width of "
                  "section \"COL-A\", holds \"wide\", which is not a length");
    }
}

}  // namespace
}  // namespace cs
