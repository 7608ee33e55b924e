#include "schedule/label_demands.h"

#include <gtest/gtest.h>

#include "base/failure.h"
#include "grouping/ordering.h"
#include "run/options/schedule_rules.h"

namespace cs {
namespace {

ElementRecord element(const char16_t* storey, const char16_t* label, const char16_t* section,
                      std::int32_t value, double exact = 0) {
    ElementRecord record;
    record.levelKey = storey;
    record.label = label;
    record.section = section;
    record.value = value;
    record.exactValue = exact;
    return record;
}

// The elements, with their details where given (one for each).
ElementTable tableOf(std::vector<ElementRecord> records, std::vector<ElementDetail> details = {}) {
    ElementTable table;
    for (ElementRecord& record : records) table.slots.push_back(std::move(record));
    table.count = static_cast<std::int32_t>(table.slots.size() - 1);
    if (details.empty()) details.resize(records.size());
    table.details.resize(1);
    for (ElementDetail& detail : details) table.details.push_back(detail);
    return table;
}

// A label whose section steps in up the building: each storey in its own section, bottom storey
// first, its height and shear reinforcement converted from the export's units.
TEST(LabelDemands, EachStoreyInItsOwnSectionBottomFirst) {
    std::vector<ElementRecord> records = {
        element(u"Story3", u"C1", u"300X300", 900),
        element(u"Story2", u"C1", u"400X400", 1600),
        element(u"Story1", u"C1", u"400X400", 2500),
    };
    std::vector<ElementDetail> details(3);
    details[0].lastStation = 3.5;
    details[1].lastStation = 3;
    details[2].lastStation = 0;  // no height to weigh by
    details[0].shearMajor = 400;
    details[2].shearMinor = -1;  // asks nothing
    records[2].overstressed = true;
    ElementTable elements = tableOf(records, details);
    const LevelList levels = buildLevelList(elements);
    GroupTable groups = orderAndGroup(elements);
    ASSERT_EQ(groups.count, 1);

    ScheduleFieldUnits units;
    units.mmPerStation = 1000;
    units.shearMajorMm2PerMm = 0.001;
    units.shearMinorMm2PerMm = 0.001;
    const std::vector<LabelDemand> labels =
        buildLabelDemands(levels, groups, elements, SummaryOptions(), units);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].label, u"C1");
    const std::vector<StoreyDemand>& storeys = labels[0].storeys;
    ASSERT_EQ(storeys.size(), 3u);
    struct Expected {
        const char16_t* storey;
        const char16_t* section;
        double b;
        double required;
        std::int32_t column;
        std::optional<double> height;
    };
    const Expected expected[] = {
        {u"Story1", u"400X400", 400, 2500, 4, std::nullopt},
        {u"Story2", u"400X400", 400, 1600, 5, 3000},
        {u"Story3", u"300X300", 300, 900, 6, 3500},
    };
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(storeys[i].storey, expected[i].storey);
        EXPECT_EQ(storeys[i].section, expected[i].section);
        EXPECT_EQ(storeys[i].shape.kind, ColumnShape::Kind::Rectangle);
        EXPECT_EQ(storeys[i].shape.b, expected[i].b);
        EXPECT_EQ(storeys[i].shape.h, expected[i].b);
        EXPECT_EQ(storeys[i].requiredMm2, expected[i].required);
        EXPECT_EQ(storeys[i].column, expected[i].column);
        EXPECT_EQ(storeys[i].heightMm, expected[i].height);
    }
    EXPECT_TRUE(storeys[0].overstressed);
    EXPECT_FALSE(storeys[0].shearMinorMm2PerMm);
    EXPECT_DOUBLE_EQ(storeys[2].shearMajorMm2PerMm.value_or(0), 0.4);
    EXPECT_FALSE(storeys[1].shearMajorMm2PerMm);

    // Without the members' details (no --bars reads none) every storey stands in the group's
    // section.
    ElementTable again = tableOf(records, details);
    again.details.clear();
    GroupTable plain = orderAndGroup(again, RunLimits::standard());
    const std::vector<LabelDemand> grouped =
        buildLabelDemands(levels, plain, again, SummaryOptions(), {});
    for (const StoreyDemand& storey : grouped[0].storeys) {
        EXPECT_EQ(storey.section, u"400X400");
        EXPECT_FALSE(storey.heightMm);
    }
}

// With --units the exact values in cm² and the sections in cm; a circle by its prefix; a
// section that cannot be read names the group.
TEST(LabelDemands, ConvertsUnitsAndReadsSectionsAsTheSummaryDoes) {
    ElementTable elements = tableOf(
        {element(u"Story1", u"P1", u"C60", 0, 31.4), element(u"Story1", u"P2", u"40X60", 0, 12.5)});
    const LevelList levels = buildLevelList(elements);
    GroupTable groups = orderAndGroup(elements, RunLimits::standard(), {true});
    SummaryOptions summary;
    summary.units = SummaryUnits{AreaUnit::SquareCentimetre, LengthUnit::Centimetre};
    summary.circlePrefixes = {u"C"};
    const std::vector<LabelDemand> labels =
        buildLabelDemands(levels, groups, elements, summary, {});
    ASSERT_EQ(labels.size(), 2u);
    const StoreyDemand& rectangle =
        labels[0].label == u"P2" ? labels[0].storeys[0] : labels[1].storeys[0];
    const StoreyDemand& circle =
        labels[0].label == u"P1" ? labels[0].storeys[0] : labels[1].storeys[0];
    EXPECT_EQ(circle.shape.kind, ColumnShape::Kind::Circle);
    EXPECT_DOUBLE_EQ(circle.shape.d, 600);
    EXPECT_DOUBLE_EQ(circle.requiredMm2, 3140);
    EXPECT_DOUBLE_EQ(rectangle.shape.b, 400);
    EXPECT_DOUBLE_EQ(rectangle.shape.h, 600);
    EXPECT_DOUBLE_EQ(rectangle.requiredMm2, 1250);

    ElementTable bad = tableOf({element(u"Story1", u"B1", u"99999X300", 10)});
    GroupTable badGroups = orderAndGroup(bad);
    try {
        buildLabelDemands(buildLevelList(bad), badGroups, bad, SummaryOptions(), {});
        FAIL() << "a section outside the range was read";
    } catch (const Failure& failure) {
        EXPECT_NE(failure.context().find("group \"B1\""), std::string::npos) << failure.report();
    }
}

// Sections named in metres with --section-unit m: the storey's section read as the summary
// reads it, as decimals, not rounded to whole metres.
TEST(LabelDemands, SectionsInMetresAreReadAsDecimals) {
    ElementTable elements = tableOf({element(u"Story1", u"C1", u"0.45X0.9", 0, 1200)});
    const LevelList levels = buildLevelList(elements);
    GroupTable groups = orderAndGroup(elements, RunLimits::standard(), {true});
    SummaryOptions summary;
    summary.units = SummaryUnits{AreaUnit::SquareMillimetre, LengthUnit::Metre};
    summary.units->decimalSections = true;
    const std::vector<LabelDemand> labels =
        buildLabelDemands(levels, groups, elements, summary, {});
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_DOUBLE_EQ(labels[0].storeys[0].shape.b, 450);
    EXPECT_DOUBLE_EQ(labels[0].storeys[0].shape.h, 900);
}

// The options become the rules; a --bars with no size of the least bar is an error naming it.
TEST(ScheduleRules, TakeTheOptionsAndRefuseBarsBelowTheLeastBar) {
    struct Case {
        const char* bars;
        DesignCode code;
        std::optional<double> leastBar;
        const char* refusal;  // nullptr: taken
    };
    const Case cases[] = {
        {"8,10", DesignCode::Aci318, std::nullopt, nullptr},
        {"8,10", DesignCode::None, std::nullopt, nullptr},
        {"8", DesignCode::Ec2, std::nullopt, nullptr},
        {"6", DesignCode::Ec2, std::nullopt, "no bar of 8 mm or more (EC2's least bar)"},
        {"8,10", DesignCode::Is456, std::nullopt, "no bar of 12 mm or more (IS 456's"},
        {"10,12", DesignCode::Bs8110, std::nullopt, nullptr},
        {"#3", DesignCode::Is456, std::nullopt, "--bars #3 has no bar of 12 mm"},
        {"#4", DesignCode::Is456, std::nullopt, nullptr},
        {"12,16", DesignCode::Aci318, 16, nullptr},
        {"12", DesignCode::Aci318, 16, "no bar of 16 mm or more (--least-bar)"},
        {"12", DesignCode::None, 16, "(--least-bar)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.bars) + " " + codeTitle(c.code));
        CommandLine options;
        std::string problem;
        options.bars = parseBarSizes(c.bars, problem);
        ASSERT_TRUE(options.bars) << problem;
        options.leastBarMm = c.leastBar;
        options.aggregateMm = 25;
        options.maxSpacingMm = 250;
        options.lapMultiple = 40;
        options.coverMm = 30;
        options.tieMm = 8;
        try {
            const ScheduleRules rules = scheduleRules(options, c.code);
            EXPECT_EQ(c.refusal, nullptr);
            EXPECT_EQ(rules.code, c.code);
            EXPECT_EQ(barSizesText(rules.bars), c.bars);
            EXPECT_EQ(rules.aggregateMm, 25);
            EXPECT_EQ(rules.officeMaxSpacingMm, 250);
            EXPECT_EQ(rules.lapMultiple, 40);
            EXPECT_EQ(rules.detailing.coverMm, 30);
            EXPECT_EQ(rules.detailing.tieMm, 8);
            EXPECT_EQ(rules.leastBarMm, c.leastBar);
        } catch (const Failure& failure) {
            ASSERT_NE(c.refusal, nullptr) << failure.report();
            EXPECT_NE(failure.context().find("option --bars"), std::string::npos);
            EXPECT_NE(failure.context().find(c.refusal), std::string::npos) << failure.report();
        }
    }
}

}  // namespace
}  // namespace cs
