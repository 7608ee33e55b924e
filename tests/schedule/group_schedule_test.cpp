#include "schedule/group_schedule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "base/failure.h"
#include "grouping/ordering.h"
#include "schedule/label_demands.h"
#include "schedule/schedule_computation.h"

namespace cs {
namespace {

ElementTable tableOf(const std::vector<ElementRecord>& records) {
    ElementTable table;
    for (const ElementRecord& record : records) table.slots.push_back(record);
    table.count = static_cast<std::int32_t>(table.slots.size() - 1);
    table.details.resize(table.slots.size());
    for (std::size_t i = 1; i < table.details.size(); ++i) {
        table.details[i].lastStation = 2800 + 100 * static_cast<double>(i % 5);
        if (i % 3 == 0) table.details[i].shearMajor = 0.1 * static_cast<double>(i % 11);
    }
    return table;
}

// 900 labels on four storeys, listed storey by storey from the top, their sections changing up
// the building; the labels in `bad` have a section outside the range at Story2 (one that sorts
// first below label 450, one that sorts last from it).
std::vector<ElementRecord> exportRecords(const std::vector<int>& bad = {}) {
    const char16_t* sections[] = {u"300X600", u"500X500", u"C600", u"600X1200"};
    std::vector<ElementRecord> records;
    for (int s = 4; s >= 1; --s) {
        for (int k = 1; k <= 900; ++k) {
            ElementRecord record;
            record.levelKey = asciiText("Story" + std::to_string(s));
            record.label = asciiText("C" + std::to_string(k));
            const bool faulty = s == 2 && std::find(bad.begin(), bad.end(), k) != bad.end();
            record.section =
                faulty ? (k < 450 ? u"200X99999" : u"X99999") : sections[(k + (s > 2 ? 1 : 0)) % 4];
            record.value = (k * 131 + s * 977) % 6001;
            record.overstressed = k % 211 == 7 && s == 3;
            records.push_back(record);
        }
    }
    return records;
}

ScheduleRules aciRules() {
    std::string problem;
    ScheduleRules rules;
    rules.code = DesignCode::Aci318;
    rules.bars = *parseBarSizes("12,16,20,25,32", problem);
    return rules;
}

// The groups' schedule, computed in parts with each demand built in turn, is the schedule of
// all the demands built first, label by label and field by field.
TEST(GroupSchedule, IsTheScheduleOfTheDemandsBuiltFirst) {
    ElementTable elements = tableOf(exportRecords());
    const LevelList levels = buildLevelList(elements);
    SummaryOptions summary;
    summary.circlePrefixes = {u"C"};
    GroupTable groups = orderAndGroup(elements);
    ScheduleFieldUnits units;
    units.mmPerStation = 1;
    units.shearMajorMm2PerMm = 1;
    const ScheduleRules rules = aciRules();
    const ColumnSchedule got =
        computeGroupSchedule(levels, groups, elements, summary, units, rules);
    const ColumnSchedule want =
        computeSchedule(buildLabelDemands(levels, groups, elements, summary, units), rules);
    EXPECT_EQ(got.rules.code, want.rules.code);
    ASSERT_EQ(got.labels.size(), static_cast<std::size_t>(groups.count));
    ASSERT_EQ(got.labels.size(), want.labels.size());
    for (std::size_t k = 0; k < got.labels.size(); ++k) {
        const LabelSchedule& a = got.labels[k];
        const LabelSchedule& b = want.labels[k];
        SCOPED_TRACE(textToUtf8(b.label));
        EXPECT_EQ(a.label, b.label);
        ASSERT_EQ(a.storeys.size(), b.storeys.size());
        for (std::size_t s = 0; s < a.storeys.size(); ++s) {
            const StoreyBars& x = a.storeys[s];
            const StoreyBars& y = b.storeys[s];
            EXPECT_EQ(x.status, y.status);
            EXPECT_EQ(x.storey, y.storey);
            EXPECT_EQ(x.section, y.section);
            EXPECT_EQ(x.column, y.column);
            EXPECT_EQ(x.arrangement.bar, y.arrangement.bar);
            EXPECT_EQ(x.arrangement.count, y.arrangement.count);
            EXPECT_EQ(x.arrangement.alongB, y.arrangement.alongB);
            EXPECT_EQ(x.requiredMm2, y.requiredMm2);
            EXPECT_EQ(x.ties.spacingMm, y.ties.spacingMm);
            EXPECT_EQ(x.ties.shearLimited, y.ties.shearLimited);
            EXPECT_EQ(x.step, y.step);
            EXPECT_EQ(x.note, y.note);
        }
        ASSERT_EQ(a.stacks.size(), b.stacks.size());
        for (std::size_t i = 0; i < a.stacks.size(); ++i) {
            EXPECT_EQ(a.stacks[i].first, b.stacks[i].first);
            EXPECT_EQ(a.stacks[i].last, b.stacks[i].last);
            EXPECT_EQ(a.stacks[i].lapMm, b.stacks[i].lapMm);
        }
        ASSERT_EQ(a.bands.size(), b.bands.size());
        for (std::size_t i = 0; i < a.bands.size(); ++i) {
            EXPECT_EQ(a.bands[i].first, b.bands[i].first);
            EXPECT_EQ(a.bands[i].last, b.bands[i].last);
        }
    }
}

// Faulty groups near the start and near the end, so in different parts: the failure reported
// is the first one's in the summary's order, as building the demands one after the other gives.
TEST(GroupSchedule, TheFirstGroupsFailureIsReported) {
    ElementTable elements = tableOf(exportRecords({850, 20}));
    const LevelList levels = buildLevelList(elements);
    SummaryOptions summary;
    summary.circlePrefixes = {u"C"};
    GroupTable groups = orderAndGroup(elements);
    std::vector<std::int32_t> badAt;
    for (std::int32_t w = 1; w <= groups.count; ++w) {
        const GroupRecord& group = groups.slots[static_cast<std::size_t>(w)];
        if (group.section == u"200X99999" || group.section == u"X99999") badAt.push_back(w);
    }
    ASSERT_EQ(badAt.size(), 2u);
    EXPECT_LE(badAt[0], groups.count / 4);
    EXPECT_GT(badAt[1], groups.count / 2);
    const std::string first = textToUtf8(groups.slots[static_cast<std::size_t>(badAt[0])].label);
    try {
        computeGroupSchedule(levels, groups, elements, summary, {}, aciRules());
        FAIL() << "a section outside the range was read";
    } catch (const Failure& failure) {
        EXPECT_NE(failure.context().find("group \"" + first + "\""), std::string::npos)
            << failure.report();
    }
}

}  // namespace
}  // namespace cs
