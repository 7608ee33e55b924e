#include "run/ratio_judgement.h"

#include <gtest/gtest.h>

namespace cs {
namespace {

// Groups of (label, section, critical value in whole mm²), one member each.
GroupTable groupsOf(const std::vector<std::tuple<Text, Text, std::int32_t>>& rows) {
    GroupTable groups;
    for (const auto& [label, section, value] : rows) {
        GroupRecord group;
        group.label = label;
        group.section = section;
        group.memberValues[0] = 1;
        group.memberValues[1] = value;
        group.critical = value;
        group.exactCritical = value;
        groups.slots.push_back(group);
    }
    groups.count = static_cast<std::int32_t>(rows.size());
    return groups;
}

struct Judged {
    std::vector<Notice> warnings;
    Notices told;
};

Judged judged(const GroupTable& groups, const CommandLine& options, const SectionTable& table,
              Notices told = Notices()) {
    const CellValue unit = CellValue::makeText(u"mm\u00B2");
    const std::function<const SectionTable&()> workbook = [&]() -> const SectionTable& {
        return table;
    };
    Judged out;
    out.warnings = judgeRatios(groups, options, unit, workbook, told);
    out.told = told;
    return out;
}

TEST(JudgeRatios, AnImpossibleOrImplausibleRatioIsAWarningNamingWhatExplainsIt) {
    SectionTable none;
    SectionTable defined;
    SectionDefinition square;
    square.depth = 300;
    square.width = 300;
    defined.definitions[u"30X30"] = square;
    // 2000 of 30X30 read as 900 mm² is 222.22 %; the workbook's 300X300 gives 2.22 %.
    const GroupTable misread = groupsOf({{u"C1", u"30X30", 2000}});
    Judged withTable = judged(misread, CommandLine(), defined);
    ASSERT_EQ(withTable.warnings.size(), 1u);
    EXPECT_EQ(withTable.warnings[0].text,
              "group \"C1\" (222.22 %) is above 100 % of the section's area, which no column "
              "holds: with --sections workbook it is 2.22 %");
    EXPECT_EQ(withTable.warnings[0].remedy, (Remedy{"sections", "workbook"}));
    // The desktop's paragraph says the same without the options, naming the remedy's button.
    EXPECT_EQ(withTable.warnings[0].plain,
              "The steel of group \"C1\" (222.22 %) would be more than the section\u2019s whole "
              "area: the sizes or the values\u2019 unit are likely read wrongly. \u201CTake the "
              "sizes from the workbook\u2019s section tables\u201D gives plausible percentages "
              "(2.22 %).");
    // Without the table, the sections read in cm explain it: 2000 of 90000 mm² = 2.22 %, 1200
    // of 160000 mm² = 0.75 %.
    const GroupTable inCentimetres = groupsOf({{u"C1", u"30X30", 2000}, {u"C2", u"40X40", 1200}});
    Judged inCm = judged(inCentimetres, CommandLine(), none);
    ASSERT_EQ(inCm.warnings.size(), 1u);
    EXPECT_EQ(inCm.warnings[0].text,
              "groups \"C1\" (222.22 %), \"C2\" (75 %) are above 10 %, more steel than a design "
              "code allows, and 1 above 100 % of the section's area, which no column holds: with "
              "--units --section-unit cm they are 0.75 % to 2.22 %");
    EXPECT_EQ(inCm.warnings[0].remedy, (Remedy{"units", ""}.alongside("section-unit", "cm")));
    EXPECT_EQ(inCm.warnings[0].plain,
              "The steel of groups \"C1\" (222.22 %), \"C2\" (75 %) would be more than a design "
              "code allows: the sizes or the values\u2019 unit are likely read wrongly. \u201CRead "
              "the values in their unit\u201D gives plausible percentages (0.75 % to 2.22 %).");

    // Above the code's greatest ratio, with nothing to explain it: 9 % under ACI 318's 8 %.
    CommandLine aci;
    aci.code = DesignCode::Aci318;
    const GroupTable dense = groupsOf({{u"C1", u"400X400", 14400}, {u"C2", u"400X400", 3200}});
    Judged coded = judged(dense, aci, none);
    ASSERT_EQ(coded.warnings.size(), 1u);
    EXPECT_EQ(coded.warnings[0].text,
              "group \"C1\" (9 %) is above 8 %, the greatest steel ratio of ACI 318: no reading "
              "the program knows explains it; check the sections' dimensions and the values' "
              "unit");
    EXPECT_FALSE(coded.warnings[0].remedy);
    EXPECT_EQ(coded.warnings[0].plain,
              "The steel of group \"C1\" (9 %) would be more than ACI 318 allows. No reading the "
              "program knows explains it: check the sections\u2019 sizes and the values\u2019 "
              "unit.");
    // Without a code 9 % is within the 10 % taken as plausible, and nothing is said.
    EXPECT_TRUE(judged(dense, CommandLine(), none).warnings.empty());

    // A circle read from a name whose number is no diameter: C40 as 40 mm across, 238.73 %.
    CommandLine circles;
    circles.circlePrefixes = {"C"};
    const GroupTable named = groupsOf({{u"A1", u"C40", 3000}, {u"A2", u"400X400", 1600}});
    Judged asCircles = judged(named, circles, none);
    ASSERT_EQ(asCircles.warnings.size(), 1u);
    EXPECT_EQ(asCircles.warnings[0].text,
              "group \"A1\" (238.73 %) is above 100 % of the section's area, which no column "
              "holds: read as circles from their names (--circles), whose numbers are not "
              "diameters; without --circles the ratios are plausible");
    EXPECT_FALSE(asCircles.warnings[0].remedy);
    EXPECT_EQ(asCircles.warnings[0].plain,
              "The steel of group \"A1\" (238.73 %) would be more than the section\u2019s whole "
              "area: the sections read as circles are likely not circles; read as they are "
              "named otherwise, the percentages are plausible.");

    // Four groups above: three named, the rest counted.
    const GroupTable many = groupsOf({{u"A", u"10X10", 500},
                                      {u"B", u"10X10", 600},
                                      {u"C", u"10X10", 700},
                                      {u"D", u"10X10", 800}});
    Judged counted = judged(many, CommandLine(), none);
    ASSERT_EQ(counted.warnings.size(), 1u);
    EXPECT_EQ(
        counted.warnings[0].text.rfind(
            "groups \"A\" (500 %), \"B\" (600 %), \"C\" (700 %) and 1 more are above 100 %", 0),
        0u)
        << counted.warnings[0].text;
}

// A remedy whose result would hold such ratios, where the run has none, is no longer offered.
TEST(JudgeRatios, ARemedyThatWouldGiveAnImplausibleRatioIsNotOffered) {
    // C40 reads as a zero area by default; as a circle 40 mm across, 3000 mm² is 238.73 %.
    const GroupTable groups = groupsOf({{u"A1", u"C40", 3000}, {u"A2", u"400X400", 1600}});
    Notices told;
    told.hint("a hint whose remedy reads C40 as a circle", Remedy{"circles", "C"});
    told.warning("a warning whose remedy is harmless", Remedy{"fields", "auto"});
    Judged after = judged(groups, CommandLine(), SectionTable(), told);
    EXPECT_TRUE(after.warnings.empty());
    ASSERT_EQ(after.told.items.size(), 2u);
    EXPECT_FALSE(after.told.items[0].remedy);
    EXPECT_EQ(after.told.items[0].text,
              "a hint whose remedy reads C40 as a circle (not offered: it would give group "
              "\"A1\" (238.73 %))");
    EXPECT_EQ(after.told.items[1].remedy, (Remedy{"fields", "auto"}));
}

}  // namespace
}  // namespace cs
